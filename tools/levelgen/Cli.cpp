/*
 * Turns the command line into an Options value and carries it out: level files, a catalogue, a
 * difficulty plan and a heuristic tuning table, in that order, each only if its path was given.
 * parseOptions comes first, since runLevelgen relies on the range and option checks made there.
 * Levels are generated, read back and checked in memory, and the outputs are written after that
 * loop. The first failure ends the run with its reason in the error string.
 */
#include "Cli.h"

#include <charconv>
#include <map>

#include "Curve.h"
#include "Generator.h"
#include "Plan.h"
#include "engine/io/AtomicFile.h"
#include "game/data/LevelFile.h"
#include "levelrules/LevelRules.h"

namespace levelgen {

namespace {

// The number must fill the whole text, so "12a" fails because parsing stops before the end, and a
// value too big for an int fails through ec. A minus sign would pass here; parseRange deals with
// it.
bool parseLevel(const std::string& text, int& level) {
  const char* end = text.data() + text.size();
  auto [at, ec] = std::from_chars(text.data(), end, level);
  return ec == std::errc() && at == end && !text.empty();
}

// Splits at the first dash, so "5-10" gives 5 and 10, while "-5" has an empty first half and
// fails. "3--5" reads as 3 and -5 and is turned away because the first exceeds the last.
bool parseRange(const std::string& text, Options& options, std::string& error) {
  const size_t dash = text.find('-');
  int first = 0;
  int last = 0;
  // Without a dash the same text is read into both ends, so "7" becomes the range 7 to 7.
  const bool read = dash == std::string::npos ? parseLevel(text, first) && parseLevel(text, last)
                                              : parseLevel(text.substr(0, dash), first) &&
                                                    parseLevel(text.substr(dash + 1), last);
  // With first <= last established, testing the low limit on first and the high limit on last
  // covers both ends.
  if (!read || first > last || first < kFirstCurveLevel || last > kLastLevel) {
    error = "--levels \"" + text + "\": give N or A-B with " + std::to_string(kFirstCurveLevel) +
            " <= A <= B <= " + std::to_string(kLastLevel);
    return false;
  }
  options.first = first;
  options.last = last;
  return true;
}

}  // namespace

// The option list and the default range are literal text here, so a change in parseOptions or in
// the defaults of Options has to be repeated by hand.
const char* usageText() {
  return "usage: levelgen --out DIR [--levels A-B] [--tuning FILE] [--catalogue FILE]\n"
         "       levelgen --write-tuning FILE [--levels A-B]\n"
         "       levelgen --write-plan FILE [--levels A-B]\n"
         "  --out DIR           write level<N>.txt files into DIR\n"
         "  --levels A-B        the levels to make (default 1-1400; one number for one level)\n"
         "  --tuning FILE       take Limit, Score and the board step from this table\n"
         "                      (default: heuristic); it must list every level from 1 up to\n"
         "                      its last one, later levels keep the estimate\n"
         "  --catalogue FILE    write the table of the levels' game types, tuning sources\n"
         "                      and kinds to FILE\n"
         "  --write-tuning FILE write the heuristic table for the levels to FILE\n"
         "  --write-plan FILE   write the difficulty plan (the bot's target win rates)\n";
}

// Works on a local copy and assigns it at the end, so the caller's options stay untouched on
// failure. An option given twice keeps its last value.
bool parseOptions(const std::vector<std::string>& args, Options& options, std::string& error) {
  Options read;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const bool known = arg == "--out" || arg == "--levels" || arg == "--tuning" ||
                       arg == "--write-tuning" || arg == "--catalogue" || arg == "--write-plan";
    if (!known) {
      error = "unknown argument \"" + arg + "\"";
      return false;
    }
    if (i + 1 >= args.size() || args[i + 1].empty()) {
      error = arg + " needs a value";
      return false;
    }
    // Steps over the value, so the loop's own increment lands on the next option: with "--out" at
    // 0 and its value at 1, the next pass starts at 2.
    const std::string& value = args[++i];
    if (arg == "--out") {
      read.outDir = value;
    } else if (arg == "--levels") {
      if (!parseRange(value, read, error)) return false;
    } else if (arg == "--tuning") {
      read.tuningPath = value;
    } else if (arg == "--catalogue") {
      read.cataloguePath = value;
    } else if (arg == "--write-plan") {
      read.writePlanPath = value;
    } else {
      // Only --write-tuning gets this far, thanks to the check for known names above. An option
      // added there without its own branch would end up setting this path.
      read.writeTuningPath = value;
    }
  }
  // --levels and --tuning only shape other outputs, so they don't count as something to do.
  if (read.outDir.empty() && read.writeTuningPath.empty() && read.cataloguePath.empty() &&
      read.writePlanPath.empty()) {
    error =
        "nothing to do: give --out DIR, --catalogue FILE, --write-tuning FILE or --write-plan FILE";
    return false;
  }
  if (!read.tuningPath.empty() && !read.writeTuningPath.empty()) {
    error = "--write-tuning writes the heuristic table; it cannot start from --tuning";
    return false;
  }
  options = read;
  return true;
}

bool runLevelgen(const Options& options, std::string& report, std::string& error) {
  TuningTable table;
  if (!options.tuningPath.empty() && !loadTuningTable(options.tuningPath, table, error)) {
    return false;
  }
  // Every level up to the table's last must have a row: a gap is a level left out.
  const int lastRow = table.levels.empty() ? 0 : table.levels.rbegin()->first;
  // With rows 1, 2 and 4 the last is 4 and the run stops at 3. An empty table gives 0 and skips
  // the loop.
  for (int level = kFirstCurveLevel; level <= lastRow; ++level) {
    if (!table.levels.count(level)) {
      error = options.tuningPath + ": no row for level " + std::to_string(level) +
              " (the table goes on to level " + std::to_string(lastRow) + ")";
      return false;
    }
  }

  std::map<std::string, std::string> files;  // file name -> text
  std::vector<GeneratedLevel> levels;
  size_t bytes = 0;
  // The catalogue is built from generated levels, so it needs them even when no files are written.
  // The plan and the heuristic table work from the range alone and skip the loop.
  const bool making = !options.outDir.empty() || !options.cataloguePath.empty();
  for (int level = options.first; making && level <= options.last; ++level) {
    GeneratedLevel made;
    if (options.tuningPath.empty()) {
      made = generateLevel(level);
    } else {
      auto row = table.levels.find(level);
      if (row != table.levels.end()) {
        made = generateLevel(level, row->second);
      } else if (level > kLastCurveLevel) {
        // The gap check has passed, so a level without a row lies beyond the table's end. Only
        // levels after the curve may fall back to the estimate; a curve level without a row is an
        // error.
        made = generateLevel(level);  // not played by the bot yet: the estimate
      } else {
        error = options.tuningPath + ": no row for level " + std::to_string(level);
        return false;
      }
    }
    std::string text = levelFileText(made);
    const std::string name = game::levelFileName(level);
    // The game's own reader must take the file.
    const game::LevelLoad check = game::parseLevelFile(text, name);
    if (!check.config) {
      error = check.error;
      return false;
    }
    // Campaign boards keep the board rules; a level that breaks one is not written.
    if (level >= kFirstCampaignLevel || guideLevelAt(level)) {
      const levelrules::LevelSheet sheet = levelrules::sheetOf(*check.config);
      for (const levelrules::Rule& rule : levelrules::boardRules()) {
        const levelrules::Finding found = rule.check(sheet);
        if (!found.broken()) continue;
        error = name + ": " + rule.name + ": " + found.problem;
        return false;
      }
    }
    // The size has to be taken before the text is moved into files below.
    bytes += text.size();
    // Kept for the catalogue; the move is fine here because the file text has already been made
    // from it.
    levels.push_back(std::move(made));
    if (!options.outDir.empty()) files.emplace(name, std::move(text));
  }

  if (!options.outDir.empty()) {
    // The directory has to exist before the first file goes in. A failed write returns at once and
    // leaves the files already written in place.
    if (!eng::atomic_file::ensureDirectory(options.outDir, error)) return false;
    for (const auto& [name, text] : files) {
      if (!eng::atomic_file::write(options.outDir + "/" + name, text, error)) return false;
    }
    report += "wrote " + std::to_string(files.size()) + " levels (" +
              std::to_string(options.first) + "-" + std::to_string(options.last) + ", " +
              std::to_string(bytes) + " bytes) into " + options.outDir +
              (options.tuningPath.empty() ? " with heuristic tuning\n"
                                          : " tuned by " + options.tuningPath + "\n");
  }
  if (!options.cataloguePath.empty()) {
    // Without --tuning the table passed here is empty.
    const std::string text = catalogueText(table, levels);
    if (!eng::atomic_file::write(options.cataloguePath, text, error)) return false;
    report += "wrote the catalogue of levels " + std::to_string(options.first) + "-" +
              std::to_string(options.last) + " to " + options.cataloguePath + "\n";
  }
  if (!options.writePlanPath.empty()) {
    const std::string text = planTableText(options.first, options.last);
    if (!eng::atomic_file::write(options.writePlanPath, text, error)) return false;
    report += "wrote the plan of levels " + std::to_string(options.first) + "-" +
              std::to_string(options.last) + " to " + options.writePlanPath + "\n";
  }
  if (!options.writeTuningPath.empty()) {
    const std::string text = formatTuningTable(heuristicTuningTable(options.first, options.last));
    if (!eng::atomic_file::write(options.writeTuningPath, text, error)) return false;
    report += "wrote the heuristic tuning of levels " + std::to_string(options.first) + "-" +
              std::to_string(options.last) + " to " + options.writeTuningPath + "\n";
  }
  return true;
}

}  // namespace levelgen
