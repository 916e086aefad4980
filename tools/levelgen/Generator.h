#pragma once
// One level from start to finish: plan, board, opening pair, tuning, and the file text.

#include <array>
#include <string>
#include <vector>

#include "Curve.h"
#include "HexGrid.h"
#include "Tuning.h"

namespace levelgen {

struct GeneratedLevel {
  LevelPlan plan;
  HexGrid grid{0};
  HexGrid buffs{0};                             // campaign levels with overlays; no rows otherwise
  std::array<int32_t, 2> openingPair = {0, 0};  // written only when the plan asks for one
  Tuning tuning;
};

// The level with the heuristic Limit and thresholds (the estimate, on campaign levels).
GeneratedLevel generateLevel(int level, int boardStep = 0);
// The same board with the given Limit and thresholds.
GeneratedLevel generateLevel(int level, const Tuning& tuning);

// The level file: one JSON object with its keys in a fixed order, one board row per line.
// The curve's levels line their numbers up; the campaign's are written without padding.
std::string levelFileText(const GeneratedLevel& level);

// Where a level's Limit and thresholds come from.
enum class TuningSource { Bot, Table, Estimate };
const char* tuningSourceName(TuningSource source);
// A row with a bot win rate is the bot's; a row without one a hand-made table's; no row
// leaves the estimate.
TuningSource tuningSourceOf(const TuningTable& table, int level);

// The catalogue of levels A to B: one row per level with its game type, where its numbers
// come from, its colours, what it brings in and the special kinds on its board.
std::string catalogueText(const TuningTable& table, const std::vector<GeneratedLevel>& levels);
// The special kinds on a level's board (blockers as "blocker"), in the order they come in.
std::vector<std::string> kindsOnBoard(const GeneratedLevel& level);
inline constexpr const char* kCatalogueColumns = "level\tgamemode\tsource\tcolours\tnew\tkinds";

// The heuristic rows for a range of levels, with a header that says so.
TuningTable heuristicTuningTable(int first, int last);

}  // namespace levelgen
