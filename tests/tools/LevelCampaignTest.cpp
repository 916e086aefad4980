// The campaign levels (61 to 1400, and the curve levels that give a first look at what the
// campaign brings): every board keeps the board rules (levelrules, docs/levels.md), checked
// rule by rule on every level from the level file as the game reads it; the game types and
// special kinds come in at their levels; the difficulty climbs with breathers; the output
// repeats byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "Campaign.h"
#include "Generator.h"
#include "Kinds.h"
#include "engine/base/Random.h"
#include "game/data/LevelFile.h"
#include "levelrules/LevelRules.h"

namespace levelgen {
namespace {

using game::GameType;

using View = levelrules::LevelSheet;
using levelrules::Rule;

// What breaks the rule first, or "" when the level keeps it.
std::string problemOf(const Rule& rule, const View& v) {
  return rule.check(v).problem;
}

// Every campaign level and the curve's first looks, generated once for the whole suite and
// read back by the game.
const std::vector<std::tuple<int, std::string, View>>& campaign() {
  // Built once, on the first call, and then shared by reference, so the tests that walk the levels
  // pay for generating them a single time. The text is kept beside the sheet because the byte
  // comparison further down needs the original output.
  static const auto levels = [] {
    std::vector<std::tuple<int, std::string, View>> out;
    // The curve's first looks at animals and kinds are laid out as campaign boards.
    std::vector<int> levels;
    // The guide levels go in first, then the campaign's own range with both ends included, so the
    // list is not one unbroken run of numbers.
    for (const GuideLevel& g : guideLevels()) levels.push_back(g.level);
    for (int level = kFirstCampaignLevel; level <= kLastLevel; ++level) levels.push_back(level);
    for (int level : levels) {
      std::string text = levelFileText(generateLevel(level));
      const game::LevelLoad load = game::parseLevelFile(text, game::levelFileName(level));
      // A fatal assertion cannot be used in a lambda that returns a value, so a failed read is
      // recorded and an empty sheet takes the level's place. The failure shows up under whichever
      // test calls campaign() first.
      EXPECT_TRUE(load.config) << level << ": " << load.error;
      View v = load.config ? levelrules::sheetOf(*load.config) : View{};
      out.emplace_back(level, std::move(text), std::move(v));
    }
    return out;
  }();
  return levels;
}

TEST(CampaignLevels, EveryLevelIsReadByTheGameAndKeepsEveryRule) {
  std::map<std::string, int> broken;
  for (const auto& [level, text, v] : campaign()) {
    // Parsed a second time so that a level the game cannot read stops this test here, before its
    // empty sheet is held against the rules.
    const game::LevelLoad load = game::parseLevelFile(text, game::levelFileName(level));
    ASSERT_TRUE(load.config.has_value()) << load.error;
    ASSERT_EQ(v.mode, planFor(level).mode) << level;
    ASSERT_EQ(v.colours, planFor(level).colours) << level;
    for (const Rule& rule : levelrules::boardRules()) {
      const std::string problem = problemOf(rule, v);
      if (problem.empty()) continue;
      // The first three levels that break a rule are reported one by one. Later ones just raise
      // the count, which the loop after this one prints, so a rule broken on hundreds of levels
      // does not flood the log.
      if (++broken[rule.name] <= 3)
        ADD_FAILURE() << "level " << level << ": " << rule.name << ": " << problem;
    }
  }
  for (const auto& [rule, count] : broken)
    ADD_FAILURE() << rule << ": broken on " << count << " levels";
}

// The rules catch what they are there for: each broken board below fails its rule.
TEST(CampaignLevels, RulesRefuseBrokenBoards) {
  // Turns a rule's name into a checker. A name that is not found is reported at once, and the
  // checker then answers "no rule" instead of following a null pointer.
  auto find = [](const char* name) {
    const Rule* rule = levelrules::findRule(name);
    EXPECT_NE(rule, nullptr) << name;
    return [rule](const View& v) { return rule ? problemOf(*rule, v) : std::string("no rule"); };
  };
  // The sound board from which the cases below start. Its seven cells of 71 form one object: the
  // centre at column 1 of row 3 and the six neighbours around it.
  View row;
  row.mode = GameType::Witches;
  row.colours = 2;
  row.grid = {{10, 20, 10, 20, 10, 20, 10, 20, 10, 20, 10},
              {10, 10, 20, 20, 10, 10, 20, 20, 10, 10},
              {10, 71, 71, 20, 10, 20, 10, 20, 10, 20, 10},
              {71, 71, 71, 10, 10, 10, 20, 20, 10, 10},
              {10, 71, 71, 10, 20, 10, 10, 10, 20, 20, 10}};
  row.limit = 20;
  row.score = {100, 200, 300};
  // The board must pass the full set of rules first, otherwise a failure after spoiling would
  // prove nothing about the one change made.
  for (const Rule& r : levelrules::boardRules()) EXPECT_EQ(problemOf(r, row), "") << r.name;

  // Pairs a rule's name with a change that breaks it. The changes are lambdas without captures,
  // which is what lets them be stored as plain function pointers.
  struct Case {
    const char* rule;
    void (*spoil)(View&);
  } cases[] = {
      {"nothing drops on the first shot", [](View& v) { v.grid[1] = std::vector<int32_t>(10, 0); }},
      {"the top two rows, or a root's ring, hold plain balls only",
       [](View& v) { v.grid[1][5] = 101; }},
      {"special balls and objects stand apart", [](View& v) { v.grid[2][3] = 101; }},
      {"objects are whole and count as the target", [](View& v) { v.grid[4][2] = 10; }},
      {"every target can be reached",
       [](View& v) {
         // A closed row of ten 101s goes under the board, and the line after this one also puts
         // 101s on either side of the object's lowest cells.
         v.grid.push_back(std::vector<int32_t>(10, 101));
         v.grid[4] = {101, 71, 71, 101, 20, 101, 10, 101, 20, 101, 10};
       }},
      {"every number decodes to a kind the game type may hold",
       [](View& v) { v.grid[4][10] = 31; }},
      {"buffs sit on plain balls",
       [](View& v) {
         // The 1 in the third list falls on column 1 of row 2, where the board holds 71 and not a
         // plain ball.
         v.buffs = {{0}, {0}, {0, 1}};
       }},
      {"every colour of the set appears", [](View& v) { v.colours = 3; }},
  };
  for (const Case& c : cases) {
    // Each case spoils a fresh copy, so the damage of one case never carries over into the next.
    View spoilt = row;
    c.spoil(spoilt);
    EXPECT_NE(find(c.rule)(spoilt), "") << c.rule;
  }

  View round;
  round.mode = GameType::Rescue;
  round.colours = 1;
  // The 11 at column 5 of row 2 is the root, and the plain balls around and above it are its
  // cluster.
  round.grid = {{0, 0, 0, 0, 10, 10, 0, 0, 0, 0, 0},
                {0, 0, 0, 0, 10, 10, 0, 0, 0, 0},
                {0, 0, 0, 0, 10, 11, 10, 0, 0, 0, 0}};
  const auto clusters = find("each cluster hangs from one root in its room");
  EXPECT_EQ(clusters(round), "");
  EXPECT_EQ(find("nothing drops on the first shot")(round), "");
  View odd = round;
  // An empty row on top pushes the root from row 2 down to row 3, which is odd.
  odd.grid.insert(odd.grid.begin(), std::vector<int32_t>(10, 0));
  EXPECT_EQ(clusters(odd), "root on an odd row at column 5, row 3");
  View twoRoots = round;
  twoRoots.grid[0][4] = 11;
  EXPECT_EQ(clusters(twoRoots), "2 roots in rows from 0");
  View wide = round;
  // The row now fills columns 0 to 10, and the mode changes with it because the sliding core
  // belongs to the machines boards.
  wide.grid[2] = {10, 10, 10, 10, 10, 11, 10, 10, 10, 10, 10};
  wide.mode = GameType::Machines;
  EXPECT_NE(clusters(wide), "") << "column 0 lies outside the sliding core";
}

TEST(CampaignLevels, GameTypesAndKindsComeInAtTheirLevelsAndStay) {
  // The levels whose tutorial clip teaches a game type or a kind.
  const std::map<int, GameType> modes = {{61, GameType::Animals},
                                         {145, GameType::Witches},
                                         {160, GameType::Rescue},
                                         {301, GameType::Machines}};
  const std::map<std::string, int> clips = {
      {"black_hole", 77},       {"ice", 102},    {"wood", 102}, {"vortex", 201},
      {"wheel_clockwise", 250}, {"dragon", 391}, {"bat", 391}};
  // These maps are filled with emplace, which leaves an existing entry alone. As the levels run
  // upwards, the value kept is the first level where the type or kind appears.
  std::map<GameType, int> firstMode;
  std::map<std::string, int> firstKind;
  std::map<std::string, int> uses;
  for (int level = kFirstCampaignLevel; level <= kLastLevel; ++level) {
    const GeneratedLevel made = generateLevel(level);
    firstMode.emplace(made.plan.mode, level);
    for (const std::string& k : kindsOnBoard(made)) {
      firstKind.emplace(k, level);
      ++uses[k];
    }
  }
  // Indexing a map with a missing key gives 0, so a type or kind that never turned up fails here
  // as level 0.
  for (const auto& [level, mode] : modes) EXPECT_EQ(firstMode[mode], level) << level;
  for (const auto& [kind, level] : clips) EXPECT_EQ(firstKind[kind], level) << kind;
  for (const KindInfo& k : allKinds()) {
    EXPECT_EQ(firstKind[k.name], k.debut) << k.name;
    EXPECT_GE(uses[k.name], 20) << k.name << " is mixed into the later levels";
  }
}

TEST(CampaignLevels, DifficultyClimbsWithBreathersAndTheTypesTakeTurns) {
  auto average = [](int from, int to, auto value) {
    double sum = 0;
    for (int level = from; level <= to; ++level) sum += value(generateLevel(level));
    // Both ends count: 1301 to 1400 is 100 levels, hence the + 1.
    return sum / (to - from + 1);
  };
  auto balls = [](const GeneratedLevel& m) { return double(m.grid.ballCount()); };
  auto colours = [](const GeneratedLevel& m) { return double(m.plan.colours); };
  auto kinds = [](const GeneratedLevel& m) { return double(kindsOnBoard(m).size()); };
  EXPECT_GT(average(1301, 1400, colours), average(61, 160, colours));
  EXPECT_GT(average(1301, 1400, kinds), average(61, 160, kinds) + 1);
  // Row boards hold more balls later on.
  auto rowBalls = [&](int from, int to) {
    double sum = 0;
    int n = 0;
    for (int level = from; level <= to; ++level) {
      const GeneratedLevel m = generateLevel(level);
      if (m.plan.mode == GameType::TopStars) sum += balls(m), ++n;
    }
    // Divides by the number of top-stars boards and not by the length of the range. A range
    // without one gives 0/0, which is not a number, and the comparison below then fails.
    return sum / n;
  };
  EXPECT_GT(rowBalls(1201, 1400), rowBalls(61, 260) * 1.2);

  // Blocks of ten: 61 to 70, 71 to 80 and so on, the last being 1391 to 1400.
  for (int from = kFirstCampaignLevel; from + 9 <= kLastLevel; from += 10) {
    SCOPED_TRACE("levels from " + std::to_string(from));
    int hardest = from;
    std::set<GameType> types;
    for (int level = from; level < from + 10; ++level) {
      // The strict comparison keeps the earliest of equally hard levels. If the hardest is the
      // last of its ten, its breather is the first level of the next block.
      if (planFor(level).difficulty > planFor(hardest).difficulty) hardest = level;
      types.insert(planFor(level).mode);
    }
    // The next level after the hardest is a breather, clearly easier.
    EXPECT_TRUE(planFor(hardest + 1).breather);
    EXPECT_LT(planFor(hardest + 1).difficulty, planFor(hardest).difficulty - 0.1);
    // The first block checked is 311 to 320, by which time the last game type, brought in at 301,
    // has joined.
    if (from > 310) {
      EXPECT_GE(types.size(), 4u);
    }
  }
}

TEST(CampaignLevels, SameLevelSameBytesWhateverTheGlobalGeneratorDid) {
  std::set<std::string> distinct;
  // Together with the draw inside the loop, this puts the global generator in a different state
  // for each level. A board that drew from it would no longer match its stored text.
  eng::Random::global().seed(4242);
  for (const auto& [level, text, v] : campaign()) {
    (void)eng::Random::global().next();
    EXPECT_EQ(levelFileText(generateLevel(level)), text) << level;
    distinct.insert(text);
  }
  EXPECT_EQ(distinct.size(), campaign().size()) << "every level has its own board";
}

}  // namespace
}  // namespace levelgen
