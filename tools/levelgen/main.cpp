// levelgen: writes the top-stars levels of the difficulty curve (see docs/levels.md).
#include <cstdio>
#include <string>
#include <vector>

#include "Cli.h"

// Exit status 0 is success, 1 a failed run and 2 unusable arguments. A bare call counts as a
// mistake, so its usage text goes to stderr with status 2, while a leading --help prints to stdout
// and succeeds.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    std::fputs(levelgen::usageText(), args.empty() ? stderr : stdout);
    return args.empty() ? 2 : 0;
  }
  levelgen::Options options;
  std::string error;
  if (!levelgen::parseOptions(args, options, error)) {
    std::fprintf(stderr, "levelgen: %s\n%s", error.c_str(), levelgen::usageText());
    return 2;
  }
  std::string report;
  if (!levelgen::runLevelgen(options, report, error)) {
    std::fprintf(stderr, "levelgen: %s\n", error.c_str());
    return 1;
  }
  std::fputs(report.c_str(), stdout);
  return 0;
}
