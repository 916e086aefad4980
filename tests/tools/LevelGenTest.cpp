// The generated curve levels: the game reads every one, the boards keep the curve's rules,
// the levels with a tutorial clip hold what it teaches, the output repeats byte for byte,
// and the shipped files are the generator's.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "Cli.h"
#include "Curve.h"
#include "Estimate.h"
#include "Generator.h"
#include "Tuning.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "game/GameTestSupport.h"
#include "game/board/GameRuler.h"
#include "game/data/DataManager.h"
#include "game/ui/GuideLayer.h"

namespace levelgen {
namespace {

namespace fs = std::filesystem;
using game::BallType;

// The level folder in the source tree, its path set by the build. The copy the game reads from the
// build's resources is looked up separately through FileUtils.
const fs::path kShippedLevels = LUM_LEVELS_SOURCE_DIR;

// The column comes first here, while the grids are indexed by row first, so a cell is written {c,
// r} but read as grid[r][c].
struct GridCell {
  int col, row;
};

// Rows count from 0: even rows hold 11 cells and odd rows 10, which sit in the gaps between them.
int widthOf(int row) {
  return row % 2 == 0 ? 11 : 10;
}

// The board's neighbours of a cell, written out again here so the checks do not lean on
// the generator's own grid.
std::vector<GridCell> around(GridCell c, const std::vector<std::vector<int32_t>>& grid) {
  // The shift depends on the row's parity. The cell at column 4 of row 2 touches columns 3 and 4
  // in the rows above and below, while the one at column 4 of row 1 touches columns 4 and 5.
  const int s = c.row % 2 == 0 ? -1 : 0;
  const GridCell all[6] = {{c.col - 1, c.row},         {c.col + s, c.row - 1},
                           {c.col + s + 1, c.row - 1}, {c.col + 1, c.row},
                           {c.col + s + 1, c.row + 1}, {c.col + s, c.row + 1}};
  std::vector<GridCell> out;
  for (const GridCell& n : all) {
    // Cells off the board are dropped, so an edge cell has fewer than six neighbours. The top left
    // corner keeps two: the cell to its right and column 0 of row 1.
    if (n.row >= 0 && n.row < static_cast<int>(grid.size()) && n.col >= 0 &&
        n.col < static_cast<int>(grid[static_cast<size_t>(n.row)].size())) {
      out.push_back(n);
    }
  }
  return out;
}

// There is no bounds check: the cell must lie on the board. The callers take theirs from around()
// or from loops over the row widths.
int32_t numberAt(const std::vector<std::vector<int32_t>>& grid, GridCell c) {
  return grid[static_cast<size_t>(c.row)][static_cast<size_t>(c.col)];
}

// Brings the parsed config into the same shape as the generator's rowsOfNumbers(), so the two can
// be compared directly.
std::vector<std::vector<int32_t>> gridOf(const eng::Value& config) {
  std::vector<std::vector<int32_t>> grid;
  for (const eng::Value& row : config["tile_grid"].asVector()) {
    grid.emplace_back();
    for (const eng::Value& n : row.asVector()) grid.back().push_back(n.asInt());
  }
  return grid;
}

// Loads levels through the game's store from a folder, as the game does.
class StoreFixture : public testing::Test {
 protected:
  // The stores are singletons that outlive a test. Settings therefore go to the scratch folder,
  // and the search paths are saved here so that TearDown can put them back.
  void SetUp() override {
    auto& settings = eng::SettingsStore::getInstance();
    settings.reset();
    settings.setDirectory((dir_.path() / "settings").string());
    savedPaths_ = eng::FileUtils::getInstance().getSearchPaths();
    data().init();
    data().releaseLevelConfig();
  }
  void TearDown() override {
    data().releaseLevelConfig();
    eng::FileUtils::getInstance().setSearchPaths(savedPaths_);
    eng::SettingsStore::getInstance().reset();
  }
  static game::DataManager& data() { return game::DataManager::getInstance(); }
  // Picks the level first and then asks for its config, as the second call takes no level number.
  // A level that cannot be loaded gives null, and getLevelLoadError() has the reason.
  const eng::Value* load(int level) {
    data().setCurLevel(level);
    return data().getCurLevelConfig();
  }
  // Runs the tool through its own option parser, as the command line would. The result is empty on
  // success and the error text otherwise, so comparing it with "" prints the reason when a run
  // fails.
  std::string generateInto(const fs::path& out, const std::string& tuning = "",
                           const std::string& levels = "1-60") {
    Options options;
    std::vector<std::string> args = {"--out", out.string(), "--levels", levels};
    // Without a tuning path the option is left out altogether, because an empty value is not the
    // same as no option.
    if (!tuning.empty()) args.insert(args.end(), {"--tuning", tuning});
    std::string error;
    if (!parseOptions(args, options, error)) return error;
    std::string report;
    if (!runLevelgen(options, report, error)) return error;
    return {};
  }

  gametest::ScratchDir dir_;
  std::vector<std::string> savedPaths_;
};

using GeneratedLevels = StoreFixture;

TEST_F(GeneratedLevels, EveryLevelLoadsAndKeepsTheRulesOfItsPlaceInTheCurve) {
  const fs::path out = dir_.path() / "levels";
  ASSERT_EQ(generateInto(out), "");
  // The output folder is the sole search path, so a level missing there cannot be quietly replaced
  // by one from the game's resources.
  eng::FileUtils::getInstance().setSearchPaths({out.string()});

  for (int level = kFirstCurveLevel; level <= kLastCurveLevel; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const eng::Value* config = load(level);
    ASSERT_NE(config, nullptr) << data().getLevelLoadError();
    EXPECT_EQ(data().getGameType(), planFor(level).mode);
    const int colours = planFor(level).colours;
    // A level that gives a first look at the campaign's animals or a special kind holds it
    // too, below the top two rows.
    const GuideLevel* guide = guideLevelAt(level);
    // On a level that is no first look this is false for each number, so anything but plain balls
    // and 101 fails further down. A guide entry without a kind stands for the animals.
    auto guideThing = [guide](int32_t n) {
      if (guide == nullptr) return false;
      if (guide->kind) return n == infoOf(*guide->kind).number;
      return game::GameRuler::getBallTypeWithNumber(n) == BallType::Animal3;
    };
    EXPECT_EQ((*config)["WitchColor"].asInt(), colours);

    const auto grid = gridOf(*config);
    ASSERT_FALSE(grid.empty());
    std::set<int> coloursSeen;
    for (size_t r = 0; r < grid.size(); ++r) {
      // This has to be fatal: the neighbour search below walks the rows by widthOf() and would
      // read past the end of a shorter row.
      ASSERT_EQ(static_cast<int>(grid[r].size()), widthOf(static_cast<int>(r))) << "row " << r;
      for (int32_t n : grid[r]) {
        if (n == 0) continue;
        if (guideThing(n)) {
          EXPECT_GE(r, 2u) << "the top two rows stay plain";
          continue;
        }
        if (game::GameRuler::getBallTypeWithNumber(n) != BallType::Normal) {
          EXPECT_EQ(game::GameRuler::getBallTypeWithNumber(n), BallType::Blocker) << n;
          EXPECT_EQ(n, 101);
          EXPECT_GE(r, 2u) << "a blocker in the top rows can never be cleared";
          continue;
        }
        // A plain ball of one fixed colour (several digits would draw one at random).
        EXPECT_EQ(n % 10, 0) << n;
        // The colour is the tens part: with 3 colours, 10, 20 and 30 pass and 40 does not.
        EXPECT_TRUE(n / 10 >= 1 && n / 10 <= colours) << n;
        coloursSeen.insert(n / 10);
      }
    }
    // The colours seen lie between 1 and the size of the set, so an equal count means none of them
    // is missing.
    EXPECT_EQ(static_cast<int>(coloursSeen.size()), colours) << "every colour of the set is used";

    int topRow = 0;
    // Counts the filled cells of row 0, whatever they hold.
    for (int32_t n : grid[0]) topRow += n != 0 ? 1 : 0;
    EXPECT_GE(topRow, 1) << "a top row without balls is won before the first shot";
    EXPECT_NE(grid.back(), std::vector<int32_t>(grid.back().size(), 0)) << "trailing empty row";

    const eng::Value& score = (*config)["Score"];
    ASSERT_EQ(score.size(), 3u);
    EXPECT_GT(score.at(0).asInt(), 0);
    EXPECT_LT(score.at(0).asInt(), score.at(1).asInt());
    EXPECT_LT(score.at(1).asInt(), score.at(2).asInt());
    EXPECT_GE((*config)["Limit"].asInt(), 2) << "the launcher makes an opening pair";

    // The opening pair is set exactly where the curve teaches with it, and its first shot
    // finds at least two balls of its colour side by side, one of them open to a shot.
    ASSERT_EQ(config->has("Bubbles"), planFor(level).openingPair);
    if (!config->has("Bubbles")) continue;
    const eng::Value& bubbles = (*config)["Bubbles"];
    ASSERT_EQ(bubbles.size(), 2u);
    const int32_t first = bubbles.at(0).asInt();
    ASSERT_GT(first, 0);
    EXPECT_TRUE(coloursSeen.count(first / 10) && first % 10 == 0) << first;
    const int32_t second = bubbles.at(1).asInt();
    // The second ball may be 0, unlike the first. If it is given, it must be a plain ball of a
    // colour already on the board.
    EXPECT_TRUE(second == 0 || (coloursSeen.count(second / 10) && second % 10 == 0)) << second;
    bool pairFound = false;
    for (int r = 0; r < static_cast<int>(grid.size()); ++r) {
      for (int c = 0; c < widthOf(r); ++c) {
        if (numberAt(grid, {c, r}) != first) continue;
        // A ball in the last row has nothing beneath it and is open at once. Elsewhere one empty
        // neighbour is enough, on whichever side it lies.
        bool open = r + 1 == static_cast<int>(grid.size());
        bool twin = false;
        for (const GridCell& n : around({c, r}, grid)) {
          open = open || numberAt(grid, n) == 0;
          twin = twin || numberAt(grid, n) == first;
        }
        // Both must be true of the same ball: one open ball here and a pair buried elsewhere do
        // not add up to a target for the shot.
        pairFound = pairFound || (open && twin);
      }
    }
    EXPECT_TRUE(pairFound) << "no group for the first opening shot";
  }
}

TEST_F(GeneratedLevels, EveryBallHangsFromTheTopRowAndBlockersStandApart) {
  for (int level = kFirstCurveLevel; level <= kLastCurveLevel; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    // Takes the board straight from the generator, without files or the game's loader.
    const auto grid = generateLevel(level).grid.rowsOfNumbers();
    std::vector<std::vector<bool>> held;
    std::vector<GridCell> stack;
    // One flag for each cell, row by row in the grid's own widths, so the flags can be indexed
    // with the same cells.
    for (size_t r = 0; r < grid.size(); ++r) held.emplace_back(grid[r].size(), false);
    // The search starts from the filled cells of row 0 and spreads through filled neighbours. What
    // it never reaches is hanging from nothing.
    for (int c = 0; c < widthOf(0); ++c) {
      if (numberAt(grid, {c, 0}) != 0) {
        held[0][static_cast<size_t>(c)] = true;
        stack.push_back({c, 0});
      }
    }
    while (!stack.empty()) {
      const GridCell at = stack.back();
      stack.pop_back();
      for (const GridCell& n : around(at, grid)) {
        // A vector of bool hands out a temporary proxy instead of a reference, which auto& could
        // not bind to. Writing through the proxy still changes the flag.
        auto&& mark = held[static_cast<size_t>(n.row)][static_cast<size_t>(n.col)];
        // The flag is set before the cell is pushed, so no cell is stacked twice and the search
        // comes to an end.
        if (!mark && numberAt(grid, n) != 0) {
          mark = true;
          stack.push_back(n);
        }
      }
    }
    for (int r = 0; r < static_cast<int>(grid.size()); ++r) {
      for (int c = 0; c < widthOf(r); ++c) {
        if (numberAt(grid, {c, r}) == 0) continue;
        EXPECT_TRUE(held[static_cast<size_t>(r)][static_cast<size_t>(c)])
            << "loose ball at column " << c << ", row " << r;
        if (numberAt(grid, {c, r}) != 101) continue;
        // Two touching blockers are reported twice, once from each side.
        for (const GridCell& n : around({c, r}, grid)) {
          EXPECT_NE(numberAt(grid, n), 101) << "blockers touch at column " << c << ", row " << r;
        }
      }
    }
  }
}

TEST_F(GeneratedLevels, CurveStartsWithThreeColoursAndGrows) {
  const LevelPlan first = planFor(kFirstCurveLevel);
  const LevelPlan last = planFor(kLastCurveLevel);
  EXPECT_EQ(first.colours, 3);
  EXPECT_EQ(first.blockers, 0);
  EXPECT_EQ(last.colours, 5);
  EXPECT_GT(last.blockers, 0);
  // Starts at the second level because each one is compared with the level before it. The number
  // of colours may stay the same but never falls.
  for (int level = kFirstCurveLevel + 1; level <= kLastCurveLevel; ++level) {
    EXPECT_GE(planFor(level).colours, planFor(level - 1).colours) << level;
  }
  // Boards grow: the last ten levels hold clearly more than the first ten, and reach past
  // the ten rows in view.
  auto balls = [](int from, int to, size_t* deepest) {
    // Returns the total number of balls and raises *deepest to the tallest board met. It never
    // lowers that value, so the caller has to start it at 0.
    int sum = 0;
    for (int level = from; level <= to; ++level) {
      const HexGrid grid = generateLevel(level).grid;
      sum += grid.ballCount();
      *deepest = std::max(*deepest, static_cast<size_t>(grid.rows()));
    }
    return sum;
  };
  size_t earlyDepth = 0;
  size_t lateDepth = 0;
  const int early = balls(1, 10, &earlyDepth);
  const int late = balls(51, 60, &lateDepth);
  // Both ranges span ten levels, so the totals can be compared without taking averages.
  EXPECT_GT(late, 2 * early);
  EXPECT_LE(earlyDepth, 10u);
  // One late board deeper than ten rows is enough here, while the check above holds each of the
  // first ten levels to ten rows at most.
  EXPECT_GT(lateDepth, 10u);
}

// Where the guide plays the clip of a game type or a kind that the campaign brings in later,
// the level holds it: alone, a few of it, on a board smaller than its neighbours'.
TEST_F(GeneratedLevels, LevelsWithAClipHoldWhatTheClipTeaches) {
  // What one first look must hold. The count is of the new thing itself, not of the balls on the
  // board.
  struct Case {
    int level;
    int clip;
    game::GameType mode;
    std::optional<Kind> kind;  // on a top-stars board; none for the animals
    int count;
  };
  const Case cases[] = {
      {13, 3, game::GameType::Animals, std::nullopt, 3},
      {44, 4, game::GameType::TopStars, Kind::LineClearer, 4},
      {47, 5, game::GameType::TopStars, Kind::RectBomb, 4},
  };
  // A guide level added to the generator without a case here fails at this point instead of going
  // unchecked.
  ASSERT_EQ(guideLevels().size(), std::size(cases));
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    EXPECT_EQ(game::GuideLayer::clipOfLevel(c.level), c.clip);
    ASSERT_NE(guideLevelAt(c.level), nullptr);
    const GeneratedLevel made = generateLevel(c.level);
    EXPECT_EQ(made.plan.mode, c.mode);
    int things = 0;
    int others = 0;
    for (const auto& row : made.grid.rowsOfNumbers()) {
      for (int32_t n : row) {
        // Passes over empty cells, plain balls, whose numbers are multiples of ten, and blockers.
        // What remains is either the thing being taught or something that does not belong on the
        // board.
        if (n == 0 || n % 10 == 0 || n == 101) continue;
        const bool wanted = c.kind ? n == infoOf(*c.kind).number
                                   : game::GameRuler::getBallTypeWithNumber(n) == BallType::Animal3;
        (wanted ? things : others) += 1;
      }
    }
    EXPECT_EQ(things, c.count);
    EXPECT_EQ(others, 0) << "a first look shows one new thing";
    // On the top-stars boards the kinds do not change the target count, while on the animals board
    // the animals themselves are the target, 3 of them.
    EXPECT_EQ(targetCount(c.mode, made.grid), c.kind ? 11 : c.count);
    EXPECT_LE(made.grid.blockerCount(), c.kind ? 2 : 0);
    // Whole-number division rounds the mean down, which makes the check slightly stricter:
    // neighbours with 41 and 44 balls give 42, so this board may hold 41 at most.
    const int around = (generateLevel(c.level - 1).grid.ballCount() +
                        generateLevel(c.level + 1).grid.ballCount()) /
                       2;
    EXPECT_LT(made.grid.ballCount(), around) << "a gentler board than its neighbours'";
  }
  // Level 12 sits right before the first look at 13 and shows that the special treatment does not
  // spill over to a neighbour.
  EXPECT_EQ(guideLevelAt(12), nullptr);
  EXPECT_EQ(planFor(12).mode, game::GameType::TopStars);
  EXPECT_FALSE(planFor(12).spotlight.has_value());
}

TEST_F(GeneratedLevels, SameCommandWritesTheSameBytes) {
  // The global generator is stirred between runs: the levels draw from their own.
  eng::Random::global().seed(11);
  ASSERT_EQ(generateInto(dir_.path() / "a"), "");
  eng::Random::global().seed(999);
  (void)eng::Random::global().next();
  ASSERT_EQ(generateInto(dir_.path() / "b"), "");
  std::set<std::string> distinct;
  for (int level = kFirstCurveLevel; level <= kLastCurveLevel; ++level) {
    const std::string name = "level" + std::to_string(level) + ".txt";
    const std::string a = gametest::readFileBytes(dir_.path() / "a" / name);
    // Two empty results would compare as equal, so the first file must be shown to have content
    // before the bytes are compared.
    ASSERT_FALSE(a.empty()) << name;
    EXPECT_EQ(a, gametest::readFileBytes(dir_.path() / "b" / name)) << name;
    distinct.insert(a);
  }
  EXPECT_EQ(distinct.size(), 60u) << "every level has its own board";
}

TEST_F(GeneratedLevels, ShippedLevelsAreTheGeneratorsOutputAndTheBuildCopiesThem) {
  TuningTable table;
  std::string error;
  // Fatal, since the rest of the test takes its rows from this table.
  ASSERT_TRUE(loadTuningTable((kShippedLevels / "tuning.tsv").string(), table, error)) << error;
  // Until a bot has played them the header says the numbers are guesses.
  bool marked = false;
  for (const std::string& line : table.comments) {
    const bool heuristic = line.find("heuristic") != std::string::npos;
    marked = marked || heuristic;
  }
  // A single row with a bot's win rate is enough to mark the table, even when no comment in its
  // header says heuristic.
  for (const auto& [level, row] : table.levels) {
    if (row.botWinRate) marked = true;
  }
  EXPECT_TRUE(marked) << "the table says neither that it is heuristic nor what the bot found";

  // The game's resource tree, searched the way the game searches it.
  auto& files = eng::FileUtils::getInstance();
  // From here on a bare file name is looked up in the resource folder, and load() below goes
  // through the same paths.
  files.setSearchPaths({"levels"});
  std::vector<GeneratedLevel> made;
  for (int level = kFirstCurveLevel; level <= kLastLevel; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const std::string name = "level" + std::to_string(level) + ".txt";
    auto row = table.levels.find(level);
    // The curve's levels carry the table's numbers; the campaign's the estimate until the
    // bot can play them.
    if (level <= kLastCurveLevel) {
      ASSERT_NE(row, table.levels.end());
    }
    // A row brings its own numbers and board step into the level. Without one, which the check
    // above allows for campaign levels alone, the generator uses its estimate.
    made.push_back(row != table.levels.end() ? generateLevel(level, row->second)
                                             : generateLevel(level));
    const std::string shipped = gametest::readFileBytes(kShippedLevels / name);
    // Stops at the first file that differs, because one stale file usually means the whole set
    // needs writing again.
    ASSERT_EQ(shipped, levelFileText(made.back()))
        << "rerun: levelgen --out assets/levels --tuning assets/levels/tuning.tsv "
           "--catalogue assets/levels/catalogue.tsv";

    // The copy is compared with the source file byte for byte, so a build that has not picked up
    // changed levels fails here.
    const std::string copied = files.fullPathForFilename(name);
    ASSERT_FALSE(copied.empty()) << "not in the build's res/levels";
    EXPECT_EQ(gametest::readFileBytes(copied), shipped);
    const eng::Value* config = load(level);
    ASSERT_NE(config, nullptr) << data().getLevelLoadError();
    EXPECT_EQ(static_cast<int>(data().getGameType()), static_cast<int>(made.back().plan.mode));
    EXPECT_EQ((*config)["Limit"].asInt(), made.back().tuning.limit);
    // Index 2 is the third and highest score threshold.
    EXPECT_EQ((*config)["Score"].at(2).asInt(), made.back().tuning.score[2]);
  }
  // A file left over from a longer campaign would be found under the next number.
  EXPECT_FALSE(fs::exists(kShippedLevels / ("level" + std::to_string(kLastLevel + 1) + ".txt")));
  // The catalogue says of every level where its numbers come from.
  const std::string catalogue = gametest::readFileBytes(kShippedLevels / "catalogue.tsv");
  // Compared as a whole, so the list must hold each level from the first curve level to the last,
  // in the order the loop above made them.
  EXPECT_EQ(catalogue, catalogueText(table, made)) << "rerun levelgen with --catalogue";
  // The line break in front and the tabs between pin the match to the start of a row, so the 1
  // cannot be found inside 11 or 21.
  EXPECT_NE(catalogue.find("\n1\t1\tbot\t"), std::string::npos);
  EXPECT_NE(catalogue.find(table.levels.count(61) ? "\n61\t2\tbot\t" : "\n61\t2\testimate\t"),
            std::string::npos);
}

TEST_F(GeneratedLevels, TunedNumbersGoIntoTheFilesAndAMissingRowWritesNothing) {
  const fs::path out = dir_.path() / "out";
  const fs::path tuning = dir_.path() / "tuning.tsv";
  TuningTable table;
  table.comments = {" source: bot, 200 seeds"};
  // The fields follow the table's columns: level, limit, three scores, planned and measured win
  // rate, seeds, bot and board step. This row has a measured rate and the next has none, which
  // decides their source below.
  table.levels[1] = {1, 12, {500, 900, 1300}, 0.85, 0.9, 200, "casual", 0};
  table.levels[2] = {2, 40, {100, 200, 300}, std::nullopt, std::nullopt, 0, "", 0};
  gametest::ScratchDir::writeTo(tuning, formatTuningTable(table));

  // A campaign level past the table's last row keeps the estimate.
  ASSERT_EQ(generateInto(out, tuning.string(), "61-62"), "");
  eng::FileUtils::getInstance().setSearchPaths({out.string()});
  EXPECT_EQ((*load(61))["Limit"].asInt(), generateLevel(61).tuning.limit);
  // The three possible answers: a row with a measured rate, a row without one, and no row at all.
  EXPECT_EQ(tuningSourceOf(table, 1), TuningSource::Bot);
  EXPECT_EQ(tuningSourceOf(table, 2), TuningSource::Table);
  EXPECT_EQ(tuningSourceOf(table, 61), TuningSource::Estimate);

  ASSERT_EQ(generateInto(out, tuning.string(), "1-2"), "");
  eng::FileUtils::getInstance().setSearchPaths({out.string()});
  // Uses the table in memory as the expectation, so the numbers have made the full trip through
  // the written table, the tool and the level file.
  for (int level : {1, 2}) {
    const eng::Value* config = load(level);
    ASSERT_NE(config, nullptr) << data().getLevelLoadError();
    const Tuning& row = table.levels[level];
    EXPECT_EQ((*config)["Limit"].asInt(), row.limit);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ((*config)["Score"].at(i).asInt(), row.score[i]);
  }
  // The board does not depend on the tuning.
  EXPECT_EQ(gridOf(*load(2)), generateLevel(2).grid.rowsOfNumbers());

  const std::string before = gametest::readFileBytes(out / "level1.txt");
  // Level 3 is past the last row as well, but it belongs to the curve, where the estimate does not
  // stand in for a missing row as it did for 61.
  const std::string error = generateInto(out, tuning.string(), "1-3");
  EXPECT_NE(error.find("no row for level 3"), std::string::npos) << error;
  EXPECT_EQ(gametest::readFileBytes(out / "level1.txt"), before);
  EXPECT_FALSE(fs::exists(out / "level3.txt"));
}

TEST_F(GeneratedLevels, ACampaignRowSetsTheBoardStepAndAGapInTheTableWritesNothing) {
  const fs::path out = dir_.path() / "out";
  const fs::path tuning = dir_.path() / "tuning.tsv";
  // Starts from a table without gaps, running past the curve into the campaign, so that one
  // changed row and later one missing row are the only differences.
  TuningTable table = heuristicTuningTable(1, 63);
  // The last field is the board step, here 2. It is the part of a row that changes the board
  // itself and not just its limit and scores.
  table.levels[62] = {62, 33, {700, 800, 900}, 0.5, 0.55, 100, "casual", 2};
  gametest::ScratchDir::writeTo(tuning, formatTuningTable(table));
  ASSERT_EQ(generateInto(out, tuning.string(), "62"), "");
  eng::FileUtils::getInstance().setSearchPaths({out.string()});
  EXPECT_EQ((*load(62))["Limit"].asInt(), 33);
  // Two notches harder than the generator's own board, and not the same board.
  EXPECT_EQ(gridOf(*load(62)), generateLevel(62, 2).grid.rowsOfNumbers());
  EXPECT_NE(generateLevel(62, 2).grid.rowsOfNumbers(), generateLevel(62).grid.rowsOfNumbers());
  EXPECT_GT(planFor(62, 2).difficulty, planFor(62).difficulty);

  // Level 40 is not among the levels asked for below, yet the run is refused: a hole before the
  // table's last row counts as a damaged table, unlike levels that come after its end.
  table.levels.erase(40);
  gametest::ScratchDir::writeTo(tuning, formatTuningTable(table));
  const std::string before = gametest::readFileBytes(out / "level62.txt");
  const std::string error = generateInto(out, tuning.string(), "61-63");
  EXPECT_NE(error.find("no row for level 40 (the table goes on to level 63)"), std::string::npos)
      << error;
  EXPECT_EQ(gametest::readFileBytes(out / "level62.txt"), before);
  EXPECT_FALSE(fs::exists(out / "level61.txt"));
}

TEST(LevelTuningTable, HeuristicTableReadsBackAsWritten) {
  const TuningTable table = heuristicTuningTable(1, 60);
  ASSERT_EQ(table.levels.size(), 60u);
  const std::string text = formatTuningTable(table);
  EXPECT_NE(text.find("heuristic"), std::string::npos);
  TuningTable read;
  std::string error;
  ASSERT_TRUE(parseTuningTable(text, read, error)) << error;
  EXPECT_EQ(read.levels, table.levels);
  // Writing the table that was read gives the same text again, so nothing is lost or reordered on
  // the way through the file.
  EXPECT_EQ(formatTuningTable(read), text);
  for (const auto& [level, row] : table.levels) {
    EXPECT_EQ(checkTuning(row), "") << level;
    EXPECT_FALSE(row.botWinRate.has_value());
    // The heuristic table and a level generated without a table must agree, since both stand for
    // the same estimate.
    EXPECT_EQ(row, generateLevel(level).tuning);
  }
}

// The name shown for the case, the table's full text, and a piece of the error message it must
// produce.
struct BadTable {
  const char* what;
  const char* text;
  const char* problem;
};

// Lets the test framework print a failing case by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const BadTable& c) {
  return os << c.what;
}

class LevelTuningRefusal : public testing::TestWithParam<BadTable> {};

TEST_P(LevelTuningRefusal, BadTableIsRefusedWithItsLineAndLeavesTheTableAlone) {
  const BadTable& c = GetParam();
  TuningTable table;
  // A row that is there before the parse. A refused table must neither remove it nor add rows of
  // its own.
  table.levels[7] = {7, 30, {1, 2, 3}, std::nullopt, std::nullopt, 0, "", 0};
  std::string error;
  EXPECT_FALSE(parseTuningTable(c.text, table, error));
  EXPECT_NE(error.find(c.problem), std::string::npos) << error;
  // Fatal, because at() on the next line throws if level 7 is gone.
  ASSERT_EQ(table.levels.size(), 1u);
  EXPECT_EQ(table.levels.at(7).limit, 30);
}

#define HEAD \
  "# source: test\nlevel\tLimit\tscore1\tscore2\tscore3\tplanned\tmeasured\tseeds\tbot\tboard\n"
// The last five columns of a row nobody has played: no planned or measured rate, 0 seeds, no bot
// and board step 0, with the line's end included.
#define NOBOT "\t-\t-\t0\t-\t0\n"
// Apart from the cases about the header itself, each table has a sound header and one fault in its
// rows, so the message can be traced to that fault.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelTuningRefusal,
    testing::Values(
        BadTable{"no column names", "1\t20\t1\t2\t3" NOBOT, "line 1: expected the column names"},
        BadTable{"old columns", "level\tLimit\tscore1\tscore2\tscore3\tbot_win_rate\n",
                 "line 1: expected the column names"},
        BadTable{"empty", "# only a comment\n", "no column names"},
        BadTable{"short row", HEAD "1\t20\t1\t2\t3\t-\n", "line 3: needs 10 tab-separated columns"},
        BadTable{"spaces", HEAD "1 20 1 2 3 - - 0 - 0\n", "line 3: needs 10"},
        BadTable{"word", HEAD "1\tmany\t1\t2\t3" NOBOT, "Limit \"many\" is not a whole number"},
        BadTable{"fraction", HEAD "1\t20\t1.5\t2\t3" NOBOT, "score1 \"1.5\" is not a whole number"},
        BadTable{"no shots", HEAD "1\t0\t1\t2\t3" NOBOT, "Limit 0 gives no shot"},
        BadTable{"falling", HEAD "1\t20\t100\t300\t200" NOBOT,
                 "thresholds 100, 300, 200 do not rise"},
        BadTable{"equal", HEAD "1\t20\t100\t100\t200" NOBOT, "do not rise"},
        BadTable{"zero", HEAD "1\t20\t0\t100\t200" NOBOT, "score1 0 is not positive"},
        BadTable{"level 0", HEAD "0\t20\t1\t2\t3" NOBOT, "level 0 is outside 1 to 1400"},
        BadTable{"level 1401", HEAD "1401\t20\t1\t2\t3" NOBOT, "line 3: level 1401 is outside"},
        BadTable{"rate", HEAD "1\t20\t1\t2\t3\t-\t1.5\t100\tcasual\t0\n", "measured \"1.5\""},
        BadTable{"plan", HEAD "1\t20\t1\t2\t3\t-0.1\t-\t0\t-\t0\n", "planned \"-0.1\""},
        BadTable{"empty rate", HEAD "1\t20\t1\t2\t3\t-\t\t0\t-\t0\n", "measured \"\""},
        BadTable{"rate without seeds", HEAD "1\t20\t1\t2\t3\t-\t0.5\t0\tcasual\t0\n",
                 "measured, seeds and bot go together"},
        BadTable{"rate without bot", HEAD "1\t20\t1\t2\t3\t-\t0.5\t100\t-\t0\n",
                 "measured, seeds and bot go together"},
        BadTable{"board", HEAD "1\t20\t1\t2\t3\t-\t-\t0\t-\t11\n", "board 11 is outside -10 to 10"},
        BadTable{"twice", HEAD "4\t20\t1\t2\t3" NOBOT "4\t21\t1\t2\t3" NOBOT,
                 "line 4: level 4 is listed twice"}));
#undef NOBOT
#undef HEAD

TEST(LevelgenCommandLine, ReadsItsOptionsAndRefusesTheRest) {
  Options options;
  std::string error;
  ASSERT_TRUE(parseOptions({"--out", "d"}, options, error)) << error;
  EXPECT_EQ(options.outDir, "d");
  // Without --levels the range covers the curve and the campaign together.
  EXPECT_EQ(options.first, 1);
  EXPECT_EQ(options.last, 1400);
  EXPECT_TRUE(options.tuningPath.empty());
  ASSERT_TRUE(parseOptions({"--levels", "7", "--out", "d", "--tuning", "t.tsv"}, options, error));
  // A single number stands for a range of one level.
  EXPECT_EQ(options.first, 7);
  EXPECT_EQ(options.last, 7);
  EXPECT_EQ(options.tuningPath, "t.tsv");
  // The same options object was just filled with --tuning, which must not be combined with
  // --write-tuning. A path left from the call before may not count against this one.
  ASSERT_TRUE(parseOptions({"--write-tuning", "t.tsv", "--levels", "3-9"}, options, error));
  EXPECT_EQ(options.writeTuningPath, "t.tsv");
  EXPECT_EQ(options.first, 3);
  EXPECT_EQ(options.last, 9);

  // Arguments and a piece of the message expected for them. The ranges fail in different ways:
  // below 1, reversed, above 1400, not a number, and without an end.
  const struct {
    std::vector<std::string> args;
    const char* problem;
  } bad[] = {
      {{}, "nothing to do"},
      {{"--levels", "1-5"}, "nothing to do"},
      {{"--out"}, "--out needs a value"},
      {{"--out", "d", "--levels", "0-3"}, "--levels \"0-3\""},
      {{"--out", "d", "--levels", "9-3"}, "--levels \"9-3\""},
      {{"--out", "d", "--levels", "1-1401"}, "<= 1400"},
      {{"--out", "d", "--levels", "one"}, "--levels \"one\""},
      {{"--out", "d", "--levels", "1-"}, "--levels \"1-\""},
      {{"--out", "d", "extra"}, "unknown argument \"extra\""},
      {{"--write-tuning", "a", "--tuning", "b"}, "cannot start from --tuning"},
  };
  for (const auto& c : bad) {
    options.outDir = "kept";
    // Cleared for each case, so a message left by the one before cannot pass for this one's.
    error.clear();
    EXPECT_FALSE(parseOptions(c.args, options, error)) << c.problem;
    EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    // Several of these argument lists give a valid --out before the part that is refused, and even
    // then the caller's options must stay as they were.
    EXPECT_EQ(options.outDir, "kept");
  }
}

TEST(LevelgenCommandLine, UnreadableTuningFileIsNamed) {
  gametest::ScratchDir dir;
  Options options;
  // The options are filled in by hand, as the parser is not under test here.
  options.outDir = (dir.path() / "out").string();
  options.tuningPath = (dir.path() / "missing.tsv").string();
  std::string report;
  std::string error;
  EXPECT_FALSE(runLevelgen(options, report, error));
  EXPECT_NE(error.find("missing.tsv: cannot be read"), std::string::npos) << error;
  // The table has to be read before the output folder is made, so a failed read leaves nothing
  // behind.
  EXPECT_FALSE(fs::exists(dir.path() / "out"));
}

}  // namespace
}  // namespace levelgen
