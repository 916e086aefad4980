#pragma once
// One level from start to finish: plan, board, opening pair, tuning, and the file text.

#include <array>
#include <string>

#include "Curve.h"
#include "HexGrid.h"
#include "Tuning.h"

namespace levelgen {

struct GeneratedLevel {
  LevelPlan plan;
  HexGrid grid{0};
  std::array<int32_t, 2> openingPair = {0, 0};  // written only when the plan asks for one
  Tuning tuning;
};

// The level with the heuristic Limit and thresholds.
GeneratedLevel generateLevel(int level);
// The same board with the given Limit and thresholds.
GeneratedLevel generateLevel(int level, const Tuning& tuning);

// The level file: one JSON object with its keys in a fixed order, one board row per line.
std::string levelFileText(const GeneratedLevel& level);

// The heuristic rows for a range of levels, with a header that says so.
TuningTable heuristicTuningTable(int first, int last);

}  // namespace levelgen
