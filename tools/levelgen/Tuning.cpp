/*
 * Turns the tuning table's text into a TuningTable and back. loadTuningTable reads the whole file
 * and hands it to parseTuningTable, which goes line by line and gives each data row to parseRow;
 * that ends in checkTuning, so a table that loads holds only rows that passed it. An error message
 * grows on its way out: the column's problem, then the line number, then the path.
 * formatTuningTable checks nothing, so rows built elsewhere need checkTuning first if the text is
 * to load again.
 */
#include "Tuning.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace levelgen {

namespace {

// Gives one field more than there are tabs: an empty line yields one empty field, and a trailing
// tab an empty last one, so the column count in parseRow stays exact.
std::vector<std::string> splitTabs(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (true) {
    const size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string::npos ? tab : tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

// The number must fill the whole field: "12x", " 12" and "+12" are refused, and so is a value too
// large for T, which from_chars reports through ec.
template <typename T>
bool parseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [at, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && at == end && !text.empty();
}

// Three decimals, so a rate of 0.61849 is written as 0.618 and does not compare equal to the
// original once read back.
std::string formatRate(double rate) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", rate);
  return text;
}

bool parseRate(const std::string& text, const char* name, std::optional<double>& out,
               std::string& problem) {
  out.reset();
  if (text == "-") return true;
  double rate = 0;
  // The range is tested in the negative so that "nan", which from_chars accepts, is refused too:
  // each comparison with it is false.
  if (!parseNumber(text, rate) || !(rate >= 0.0 && rate <= 1.0)) {
    problem = std::string(name) + " \"" + text + "\" is neither \"-\" nor a fraction from 0 to 1";
    return false;
  }
  out = rate;
  return true;
}

// On failure `row` may be partly filled, so the caller must drop it.
bool parseRow(const std::string& line, Tuning& row, std::string& problem) {
  const std::vector<std::string> f = splitTabs(line);
  // The exact count also guards the fixed indexes f[0] to f[9] below.
  if (f.size() != 10) {
    problem = "needs 10 tab-separated columns (" + std::string(kTuningColumns) + "), has " +
              std::to_string(f.size());
    return false;
  }
  static const char* const kNames[] = {"level", "Limit", "score1", "score2", "score3"};
  int32_t numbers[5];
  for (size_t i = 0; i < 5; ++i) {
    if (!parseNumber(f[i], numbers[i])) {
      problem = std::string(kNames[i]) + " \"" + f[i] + "\" is not a whole number";
      return false;
    }
  }
  row.level = numbers[0];
  row.limit = numbers[1];
  row.score = {numbers[2], numbers[3], numbers[4]};
  if (!parseRate(f[5], "planned", row.planned, problem) ||
      !parseRate(f[6], "measured", row.botWinRate, problem)) {
    return false;
  }
  if (!parseNumber(f[7], row.seeds)) {
    problem = "seeds \"" + f[7] + "\" is not a whole number";
    return false;
  }
  // An empty name stands for "-" in memory; checkTuning tests for it and formatTuningTable writes
  // the "-" back.
  row.bot = f[8] == "-" ? "" : f[8];
  if (!parseNumber(f[9], row.board)) {
    problem = "board \"" + f[9] + "\" is not a whole number";
    return false;
  }
  problem = checkTuning(row);
  return problem.empty();
}

}  // namespace

// Reports only the first problem found, in the order of the tests.
std::string checkTuning(const Tuning& row) {
  if (row.level < 1 || row.level > 1400)
    return "level " + std::to_string(row.level) + " is outside 1 to 1400";
  if (row.limit < 1) return "Limit " + std::to_string(row.limit) + " gives no shot";
  if (row.score[0] <= 0) return "score1 " + std::to_string(row.score[0]) + " is not positive";
  // Strictly rising from a positive first value makes all three positive; 100, 100, 200 is
  // refused.
  if (!(row.score[0] < row.score[1] && row.score[1] < row.score[2])) {
    return "thresholds " + std::to_string(row.score[0]) + ", " + std::to_string(row.score[1]) +
           ", " + std::to_string(row.score[2]) + " do not rise";
  }
  if (row.board < -kMaxBoardStep || row.board > kMaxBoardStep) {
    return "board " + std::to_string(row.board) + " is outside -" + std::to_string(kMaxBoardStep) +
           " to " + std::to_string(kMaxBoardStep);
  }
  if (row.seeds < 0) return "seeds " + std::to_string(row.seeds) + " is negative";
  // All three are present or all absent. A rate of 0.620 over 200 seeds by a named bot passes, as
  // does no rate with 0 seeds and no name; a rate with 0 seeds fails the first test, one without a
  // name the second. `planned` is not part of this.
  if (row.botWinRate.has_value() != (row.seeds > 0) ||
      row.botWinRate.has_value() == row.bot.empty()) {
    return "measured, seeds and bot go together: a rate over a number of seeds by a named bot, "
           "or \"-\", 0 and \"-\"";
  }
  return {};
}

bool parseTuningTable(const std::string& text, TuningTable& table, std::string& error) {
  // Rows gather in a local table that is moved out only at the end, which keeps the caller's table
  // untouched on any error.
  TuningTable read;
  std::istringstream in(text);
  std::string line;
  bool named = false;
  for (int number = 1; std::getline(in, line); ++number) {
    // Drops the carriage return of Windows line ends, which the binary read in loadTuningTable
    // leaves in place.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string where = "line " + std::to_string(number) + ": ";
    if (line.empty()) continue;
    if (line[0] == '#') {
      // Comments after the column names are skipped, so they are gone when the table is written
      // again.
      if (!named) read.comments.push_back(line.substr(1));
      continue;
    }
    if (!named) {
      if (line != kTuningColumns) {
        error = where + "expected the column names \"" + std::string(kTuningColumns) + "\"";
        return false;
      }
      named = true;
      continue;
    }
    Tuning row;
    std::string problem;
    if (!parseRow(line, row, problem)) {
      error = where + problem;
      return false;
    }
    if (!read.levels.emplace(row.level, row).second) {
      error = where + "level " + std::to_string(row.level) + " is listed twice";
      return false;
    }
  }
  // Reached with empty text or with nothing but comments and blank lines.
  if (!named) {
    error = "no column names (\"" + std::string(kTuningColumns) + "\")";
    return false;
  }
  table = std::move(read);
  return true;
}

bool loadTuningTable(const std::string& path, TuningTable& table, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  if (!parseTuningTable(text.str(), table, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

std::string formatTuningTable(const TuningTable& table) {
  std::string out;
  for (const std::string& c : table.comments) out += "#" + c + "\n";
  out += std::string(kTuningColumns) + "\n";
  // The map is ordered by level, so rows come out ascending whatever order they were read in.
  for (const auto& [level, row] : table.levels) {
    out += std::to_string(level) + "\t" + std::to_string(row.limit);
    for (int32_t s : row.score) out += "\t" + std::to_string(s);
    out += "\t" + (row.planned ? formatRate(*row.planned) : std::string("-"));
    out += "\t" + (row.botWinRate ? formatRate(*row.botWinRate) : std::string("-"));
    out += "\t" + std::to_string(row.seeds) + "\t" + (row.bot.empty() ? "-" : row.bot) + "\t" +
           std::to_string(row.board) + "\n";
  }
  return out;
}

}  // namespace levelgen
