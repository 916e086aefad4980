#pragma once
// What the bot's games say about a level, read from the simulator's summary of many games
// (lumarids-sim --runs), and the tuning the level takes from them: the smallest Limit at
// which the bot wins a given share of its games, and star thresholds a little under the
// lowest tenth of its winning scores, at their median and at their top tenth (the rules
// the shipped levels are tuned by).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace editor {

struct EstimateFigures {
  int limit = 0;  // the Limit the games were played at
  int runs = 0;
  int won = 0;
  double winRate = 0;
  double medianShots = 0;      // shots fired, every game
  double medianMovesLeft = 0;  // moves left at the win, won games
  double winScoreP10 = 0, winScoreMedian = 0, winScoreP90 = 0;
  std::vector<int> winShots;  // shots fired by each won game, in seed order
};

// The figures of a summary as lumarids-sim --runs prints it (JSON); empty when it cannot
// be read.
std::optional<EstimateFigures> readSummary(const std::string& json, int limit);

// The smallest Limit within which `share` of the games (of `runs`) were won; 0 when fewer
// were won at all.
int limitForShare(std::vector<int> winShots, int runs, double share);
// One star at nine tenths of the lowest tenth of the winning scores, two at their median,
// three at their top tenth, each to the hundred and each above the one before.
std::array<int32_t, 3> starThresholds(const EstimateFigures& figures);

}  // namespace editor
