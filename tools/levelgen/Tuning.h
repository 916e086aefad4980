#pragma once
// The tuning table: for each level its shot limit ("Limit"), its three star thresholds
// ("Score"), the board step its board is made with and, once a bot has played it, the win
// rate the plan asked for, the one the bot measured, over how many seeds and which bot.
//
// A text file of tab-separated columns: level, Limit, score1, score2, score3, planned,
// measured, seeds, bot, board. Lines starting with '#' are comments (the header says where
// the numbers come from); the first other line names the columns. A win rate is a fraction
// from 0 to 1, or "-" when no bot has played the level yet (then seeds is 0 and bot "-").

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace levelgen {

struct Tuning {
  int level = 0;
  int32_t limit = 0;
  std::array<int32_t, 3> score = {0, 0, 0};
  std::optional<double> botWinRate;  // "measured"
  std::optional<double> planned;
  int seeds = 0;
  std::string bot;  // empty for "-"
  // Steps of the board's difficulty away from the generator's own (negative: easier).
  int board = 0;

  bool operator==(const Tuning&) const = default;
};

inline constexpr const char* kTuningColumns =
    "level\tLimit\tscore1\tscore2\tscore3\tplanned\tmeasured\tseeds\tbot\tboard";
inline constexpr int kMaxBoardStep = 10;

struct TuningTable {
  std::vector<std::string> comments;  // header comment lines, without the '#'
  std::map<int, Tuning> levels;
};

// What is wrong with a row, or "" when it can be written into a level: a level of the map, a
// Limit of at least 1, three positive thresholds that rise, a board step within
// kMaxBoardStep, and a measured rate with its seeds and bot.
std::string checkTuning(const Tuning& row);

// Reads a table; on a bad line `error` names the line and what is wrong with it and the
// table is left as it was.
bool parseTuningTable(const std::string& text, TuningTable& table, std::string& error);
bool loadTuningTable(const std::string& path, TuningTable& table, std::string& error);

// The table as text: the comment lines, the column names, then one row per level.
std::string formatTuningTable(const TuningTable& table);

}  // namespace levelgen
