#pragma once
// The levelgen command line:
//   levelgen --out DIR [--levels A-B] [--tuning FILE] [--catalogue FILE]
//   levelgen --write-tuning FILE [--levels A-B]
//   levelgen --write-plan FILE [--levels A-B]

#include <string>
#include <vector>

namespace levelgen {

struct Options {
  std::string outDir;           // where level%d.txt go
  int first = 1, last = 1400;   // the levels to make
  std::string tuningPath;       // Limit and thresholds from this table; heuristic without
  std::string cataloguePath;    // write the catalogue of the levels here
  std::string writeTuningPath;  // write the heuristic table here
  std::string writePlanPath;    // write the difficulty plan here
};

const char* usageText();

// False with the reason in `error` for an unknown option, a missing value, a bad level
// range or a combination that makes no sense.
bool parseOptions(const std::vector<std::string>& args, Options& options, std::string& error);

// Makes every level (and reads the whole table) before it writes anything, so a bad table
// or level leaves the output as it was. `report` says what was written.
bool runLevelgen(const Options& options, std::string& report, std::string& error);

}  // namespace levelgen
