#pragma once
// Many games at once. The engine is one per process, so every game runs in a process of
// its own, forked from a parent that never starts the engine; up to `jobs` run at a time and
// each hands its report back through a pipe.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sim/SimReport.h"

namespace sim {

struct BatchResult {
  std::vector<GameReport> reports;  // in seed order
  std::vector<std::string> errors;  // one line for each game that gave no report
  std::string error;                // the batch could not start at all
  int jobs = 0;
  long long wallMs = 0;
};

// Runs `play` for seeds first .. first + count - 1, each in a forked child process;
// jobs = 0 uses one process per core. `play` runs only in the children.
// `ended`, when given, is told in the parent how many games have ended, as each one ends.
using SeedGame = std::function<GameOutcome(uint64_t seed)>;
using GamesEnded = std::function<void(int ended, int count)>;
BatchResult runSeeds(uint64_t first, int count, int jobs, const SeedGame& play,
                     const GamesEnded& ended = {});

// The number of cores this process may run on (at least 1).
int availableCores();

}  // namespace sim
