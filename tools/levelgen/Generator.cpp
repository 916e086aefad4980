/*
 * Turns a level number into a finished level and its text. The plan picks one of two routes: a
 * campaign board with its own tuning, or a plain layout with an optional opening pair and
 * heuristic tuning. A second overload builds the same way, then puts stored numbers in place of
 * the estimate. The resulting GeneratedLevel feeds the level file writer and the catalogue, which
 * looks up its source labels in a separate tuning table.
 */
#include "Generator.h"

#include <cstdio>
#include <set>

#include "BoardRules.h"
#include "Campaign.h"
#include "CampaignBoard.h"
#include "Estimate.h"
#include "Layout.h"
#include "Opening.h"
#include "game/data/GameTypes.h"
#include "levelrules/LevelText.h"

namespace levelgen {

// The board has to exist before the tuning, since the shot estimate counts its balls and targets.
// On the plain route the opening pair is also chosen from the finished grid.
GeneratedLevel generateLevel(int level, int boardStep) {
  GeneratedLevel out;
  out.plan = planFor(level, boardStep);
  // The campaign's levels, and the curve's first looks at what the campaign brings later.
  if (out.plan.level >= kFirstCampaignLevel || guideLevelAt(out.plan.level)) {
    Board board = buildCampaignBoard(out.plan);
    out.tuning = campaignTuning(out.plan, board);
    // The tuning has already read the board, so its parts can be moved out. Without overlays,
    // `buffs` keeps its zero rows.
    out.grid = std::move(board.grid);
    if (board.hasBuffs()) out.buffs = std::move(board.buffs);
    // The opening pair stays {0, 0} here. Guide levels 13, 44 and 47 are not among the
    // opening-pair levels, so their files get no "Bubbles" key.
    return out;
  }
  out.grid = buildLayout(out.plan);
  if (out.plan.openingPair) out.openingPair = chooseOpeningPair(out.grid);
  out.tuning = heuristicTuning(out.plan, out.grid);
  return out;
}

GeneratedLevel generateLevel(int level, const Tuning& tuning) {
  GeneratedLevel out = generateLevel(level, tuning.board);
  // Replaces the whole estimate, then restores the plan's level, so that a row stored under
  // another number cannot mislabel the result.
  out.tuning = tuning;
  out.tuning.level = out.plan.level;
  return out;
}

namespace {

// A campaign level: the same keys in the same order, one board row per line, no padding.
std::string compactLevelFileText(const GeneratedLevel& level) {
  const Tuning& t = level.tuning;
  levelrules::LevelKeys keys;
  keys.mode = level.plan.mode;
  keys.colours = level.plan.colours;
  keys.limit = t.limit;
  keys.score = t.score;
  return levelrules::compactLevelText(keys, level.grid.rowsOfNumbers(),
                                      level.buffs.rowsOfNumbers());
}

}  // namespace

std::string levelFileText(const GeneratedLevel& level) {
  // The level number decides the format, not the route that built the board: guide level 13 has a
  // campaign board but still gets the padded form.
  if (level.plan.level >= kFirstCampaignLevel) return compactLevelFileText(level);
  auto list = [](const auto& numbers, int width) {
    std::string text = "[";
    for (size_t i = 0; i < numbers.size(); ++i) {
      char item[24];
      // Width 3 right-aligns board numbers, so 10 takes the same room as 101; width 0 adds no
      // padding. A separator, a 32-bit number and the terminator fit well within 24 bytes.
      std::snprintf(item, sizeof item, "%s%*d", i ? ", " : "", width, static_cast<int>(numbers[i]));
      text += item;
    }
    return text + "]";
  };
  std::string out = "{\n";
  out += "  \"gamemode\": " + std::to_string(static_cast<int>(level.plan.mode)) + ",\n";
  out += "  \"WitchColor\": " + std::to_string(level.plan.colours) + ",\n";
  out += "  \"Limit\": " + std::to_string(level.tuning.limit) + ",\n";
  out += "  \"Score\": " + list(level.tuning.score, 0) + ",\n";
  if (level.plan.openingPair) out += "  \"Bubbles\": " + list(level.openingPair, 0) + ",\n";
  out += "  \"tile_grid\": [\n";
  const auto& rows = level.grid.rowsOfNumbers();
  for (size_t r = 0; r < rows.size(); ++r) {
    // JSON allows no comma after the last element, so the final row ends with a bare newline.
    out += "    " + list(rows[r], 3) + (r + 1 < rows.size() ? ",\n" : "\n");
  }
  out += "  ]\n}\n";
  return out;
}

const char* tuningSourceName(TuningSource source) {
  switch (source) {
    case TuningSource::Bot:
      return "bot";
    case TuningSource::Table:
      return "table";
    case TuningSource::Estimate:
      return "estimate";
  }
  return "?";
}

TuningSource tuningSourceOf(const TuningTable& table, int level) {
  auto row = table.levels.find(level);
  if (row == table.levels.end()) return TuningSource::Estimate;
  return row->second.botWinRate ? TuningSource::Bot : TuningSource::Table;
}

std::vector<std::string> kindsOnBoard(const GeneratedLevel& made) {
  std::vector<std::string> kinds;
  // Blockers have no entry in the kind table, so the loop over it below would miss them.
  if (made.grid.blockerCount() > 0) kinds.push_back("blocker");
  std::set<int32_t> numbers;
  std::set<int32_t> buffs;
  for (const auto& row : made.grid.rowsOfNumbers()) {
    // The table lists one vortex number, but a vortex's count varies per ball. Each number ending
    // in 3 is folded into that entry, so 43 and 53 yield a single "vortex".
    for (int32_t n : row) numbers.insert(n > 0 && n % 10 == 3 ? vortexNumber(3) : n);
  }
  for (const auto& row : made.buffs.rowsOfNumbers()) buffs.insert(row.begin(), row.end());
  for (const KindInfo& k : allKinds()) {
    // Overlay numbers and ball numbers are separate codes, so each kind is looked up only in the
    // set for its placement.
    if ((k.placement == Placement::Overlay ? buffs : numbers).count(k.number)) {
      kinds.push_back(k.name);
    }
  }
  return kinds;
}

std::string catalogueText(const TuningTable& table, const std::vector<GeneratedLevel>& levels) {
  std::string out =
      "# Every level: its game type (1 top stars, 2 animals, 3 rescue, 4 witches, 5 machines),\n"
      "# where its Limit and Score come from (bot: tuned by the bot, see tuning.tsv; table: a\n"
      "# tuning row without a bot; estimate: levelgen's estimate from the board, until the bot\n"
      "# can play the level), its colours, what it brings in and the special kinds on its\n"
      "# board. Written by levelgen --catalogue.\n";
  out += std::string(kCatalogueColumns) + "\n";
  auto joined = [](const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& n : names) text += (text.empty() ? "" : ",") + n;
    // The dash keeps an empty list from leaving a blank column between two tabs.
    return text.empty() ? std::string("-") : text;
  };
  for (const GeneratedLevel& made : levels) {
    const int level = made.plan.level;
    std::vector<std::string> brings;
    for (const ModeDebut& d : modeDebuts()) {
      if (d.level == level)
        brings.push_back("gamemode " + std::to_string(static_cast<int>(d.mode)));
    }
    for (const KindInfo& k : allKinds()) {
      if (k.debut == level) brings.push_back(k.name);
    }
    // A guide level shows its kind ahead of the debut, so line_clearer is listed as new at both 44
    // and 64. Level 13 names no kind and lists its game type instead.
    if (const GuideLevel* guide = guideLevelAt(level)) {
      brings.push_back(guide->kind ? infoOf(*guide->kind).name
                                   : "gamemode " + std::to_string(static_cast<int>(guide->mode)));
    }
    // The fields must stay in the order of kCatalogueColumns.
    out += std::to_string(level) + "\t" + std::to_string(static_cast<int>(made.plan.mode)) + "\t" +
           tuningSourceName(tuningSourceOf(table, level)) + "\t" +
           std::to_string(made.plan.colours) + "\t" + joined(brings) + "\t" +
           joined(kindsOnBoard(made)) + "\n";
  }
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
  // Both ends are included, and a `first` above `last` leaves only the header. Boards are built at
  // step 0.
  for (int level = first; level <= last; ++level) {
    table.levels.emplace(level, generateLevel(level).tuning);
  }
  return table;
}

}  // namespace levelgen
