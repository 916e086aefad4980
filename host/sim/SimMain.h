#pragma once
// The simulator's program: reads the command line, plays one game or a batch, prints the
// report on standard output and any problem on standard error.

#include <string>
#include <vector>

namespace sim {

// Exit codes: 0 played, 1 a game could not be played (bad level file, a failed batch game),
// 2 a bad command line.
int simMain(const std::string& program, const std::vector<std::string>& args);

}  // namespace sim
