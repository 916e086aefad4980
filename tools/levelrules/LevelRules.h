#pragma once
// The board rules every campaign level keeps (docs/levels.md, "Campaign board rules"), each
// checked on a level as the game reads it. A broken rule says what breaks it first and
// where it breaks, so a tool can show every cell it fails on.

#include <span>
#include <string>
#include <vector>

#include "levelrules/LevelSheet.h"

namespace levelrules {

struct Finding {
  std::string problem;    // empty when the level keeps the rule; else the first break
  std::vector<At> cells;  // every cell the rule fails on (none for a rule of the keys)
  bool broken() const { return !problem.empty(); }
};

// Faults make a level misplay (balls drop at once, a target cannot be had, the board does
// not group what was placed); the campaign's style keeps its boards fair and readable.
enum class Weight { Fault, Style };

struct Rule {
  const char* name;
  Weight weight;
  Finding (*check)(const LevelSheet&);
};

// Every rule, in the order a report lists them.
std::span<const Rule> boardRules();
// The rule of that name, or null.
const Rule* findRule(const std::string& name);

// " at column C, row R", as the rules' messages say where.
std::string where(At c);

}  // namespace levelrules
