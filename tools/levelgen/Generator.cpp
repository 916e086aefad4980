#include "Generator.h"

#include <cstdio>

#include "Estimate.h"
#include "Layout.h"
#include "Opening.h"
#include "game/data/GameTypes.h"

namespace levelgen {

GeneratedLevel generateLevel(int level) {
  GeneratedLevel out;
  out.plan = planFor(level);
  out.grid = buildLayout(out.plan);
  if (out.plan.openingPair) out.openingPair = chooseOpeningPair(out.grid);
  out.tuning = heuristicTuning(out.plan, out.grid);
  return out;
}

GeneratedLevel generateLevel(int level, const Tuning& tuning) {
  GeneratedLevel out = generateLevel(level);
  out.tuning = tuning;
  out.tuning.level = out.plan.level;
  return out;
}

std::string levelFileText(const GeneratedLevel& level) {
  auto list = [](const auto& numbers, int width) {
    std::string text = "[";
    for (size_t i = 0; i < numbers.size(); ++i) {
      char item[24];
      std::snprintf(item, sizeof item, "%s%*d", i ? ", " : "", width, static_cast<int>(numbers[i]));
      text += item;
    }
    return text + "]";
  };
  std::string out = "{\n";
  out += "  \"gamemode\": " + std::to_string(static_cast<int>(game::GameType::TopStars)) + ",\n";
  out += "  \"WitchColor\": " + std::to_string(level.plan.colours) + ",\n";
  out += "  \"Limit\": " + std::to_string(level.tuning.limit) + ",\n";
  out += "  \"Score\": " + list(level.tuning.score, 0) + ",\n";
  if (level.plan.openingPair) out += "  \"Bubbles\": " + list(level.openingPair, 0) + ",\n";
  out += "  \"tile_grid\": [\n";
  const auto& rows = level.grid.rowsOfNumbers();
  for (size_t r = 0; r < rows.size(); ++r) {
    out += "    " + list(rows[r], 3) + (r + 1 < rows.size() ? ",\n" : "\n");
  }
  out += "  ]\n}\n";
  return out;
}

TuningTable heuristicTuningTable(int first, int last) {
  TuningTable table;
  table.comments = {
      " Shot limit and star thresholds of the top-stars levels; levelgen --tuning writes them",
      " into the level files (see docs/levels.md).",
      " source: heuristic - no bot results yet. Limit comes from the ball and colour counts,",
      " the thresholds from a score estimate (10 a cleared ball, bucket bonuses for dropped",
      " ones, 3000 and a bucket for each shot left at the win).",
      " Once the bot has played a level over many seeds, its row holds the bot's numbers and",
      " its win rate, and this header says so.",
  };
  for (int level = first; level <= last; ++level) {
    table.levels.emplace(level, generateLevel(level).tuning);
  }
  return table;
}

}  // namespace levelgen
