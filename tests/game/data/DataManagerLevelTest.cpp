/*
 * Checks how the data manager picks, loads, keeps and refuses levels, and how it builds the colour
 * map of a level. The fixture makes a scratch folder the search path, so a test writes levelN.txt
 * there, chooses N and asks for its config. The colour tests load a level with a "WitchColor"
 * value, seed the global random generator, shuffle, and read the map back. Manager, settings and
 * generator are shared by the whole process, so the fixture resets the first two and the tests
 * seed the third where the order matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "GameTestSupport.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "game/data/DataManager.h"

namespace game {
namespace {

const std::string kLevels = std::string(LUM_TEST_DATA_DIR) + "/game/levels/";

// A level whose "gamemode" tells the files apart, with extra keys spliced in.
std::string levelText(int gamemode, const std::string& extra = "") {
  // The extra text goes in before the closing brace, so it has to start with its own comma.
  return "{\"gamemode\": " + std::to_string(gamemode) +
         ", \"tile_grid\": [[10, 20]], \"Limit\": 20, \"Score\": [10, 20, 30]" + extra + "}";
}

class DataManagerLevel : public testing::Test {
 protected:
  // init() reads the stored level, so the settings are emptied and pointed at the scratch folder
  // first. Releasing the config then drops a level kept from an earlier test, which would
  // otherwise be served from memory.
  void SetUp() override {
    auto& settings = eng::SettingsStore::getInstance();
    settings.reset();
    settings.setDirectory((dir_.path() / "settings").string());
    levels_ = dir_.path() / "levels";
    std::filesystem::create_directories(levels_);
    eng::FileUtils::getInstance().setSearchPaths({levels_.string()});
    data().init();
    data().releaseLevelConfig();
  }
  void TearDown() override {
    data().releaseLevelConfig();
    eng::SettingsStore::getInstance().reset();
  }

  static DataManager& data() { return DataManager::getInstance(); }
  void writeLevel(int level, const std::string& bytes) const {
    gametest::ScratchDir::writeTo(levels_ / ("level" + std::to_string(level) + ".txt"), bytes);
  }
  // The level is clamped to 1..1400 on the way, so a number outside that range loads another file.
  // The manager owns the returned config; do not use the pointer once another level has been
  // loaded.
  const eng::Value* load(int level) {
    data().setCurLevel(level);
    return data().getCurLevelConfig();
  }

  gametest::ScratchDir dir_;
  std::filesystem::path levels_;
};

TEST_F(DataManagerLevel, SameLevelIsServedFromMemory) {
  writeLevel(7, levelText(1));
  writeLevel(8, levelText(3));

  const eng::Value* first = load(7);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(data().getGameType(), GameType::TopStars);

  // Changed and even removed on disk: asking again for level 7 does not read the file.
  writeLevel(7, levelText(4));
  const eng::Value* again = load(7);
  EXPECT_EQ(again, first);
  // Still 1, although the file now says 4.
  EXPECT_EQ((*again)["gamemode"].asInt(), 1);
  std::filesystem::remove(levels_ / "level7.txt");
  EXPECT_EQ(load(7), first);

  // 7, 8, 7 reads level 7 a second time.
  writeLevel(7, levelText(4));
  // One level is kept at a time, so loading 8 gives up 7. The old pointers are not used from here
  // on.
  const eng::Value* eight = load(8);
  ASSERT_NE(eight, nullptr);
  EXPECT_EQ((*eight)["gamemode"].asInt(), 3);
  EXPECT_EQ(data().getGameType(), GameType::Rescue);
  const eng::Value* reread = load(7);
  ASSERT_NE(reread, nullptr);
  EXPECT_EQ((*reread)["gamemode"].asInt(), 4);
  EXPECT_EQ(data().getGameType(), GameType::Witches);
}

TEST_F(DataManagerLevel, ByteOrderMarkedFileLoadsLikeAPlainOne) {
  const std::string plain = gametest::readFileBytes(kLevels + "valid.txt");
  writeLevel(3, "\xEF\xBB\xBF" + plain);
  writeLevel(4, plain);
  const eng::Value* marked = load(3);
  ASSERT_NE(marked, nullptr) << data().getLevelLoadError();
  // Copied because loading level 4 replaces the config that the pointer refers to.
  const eng::Value markedCopy = *marked;
  const eng::Value* unmarked = load(4);
  ASSERT_NE(unmarked, nullptr);
  EXPECT_EQ(markedCopy, *unmarked);
}

TEST_F(DataManagerLevel, FractionalGamemodeIsTruncated) {
  writeLevel(9, gametest::readFileBytes(kLevels + "numbers.txt"));
  ASSERT_NE(load(9), nullptr) << data().getLevelLoadError();
  // The fixture's fractional game mode is cut to 2, which is Animals.
  EXPECT_EQ(data().getGameType(), GameType::Animals);
}

struct BadLevel {
  const char* what;
  const char* fixture;  // copied in as the level file; null leaves the file missing
  // Text that the error message must contain.
  const char* problem;
};

// Lets GoogleTest print a failing case by its description.
std::ostream& operator<<(std::ostream& os, const BadLevel& c) {
  return os << c.what;
}

class DataManagerRefusal : public DataManagerLevel, public testing::WithParamInterface<BadLevel> {};

TEST_P(DataManagerRefusal, RefusedLevelIsNoLevelWithOneLogLine) {
  const BadLevel& c = GetParam();
  // A good level goes first, so that a game type left over from it would show up in the checks
  // after the refusal.
  writeLevel(7, levelText(2));
  ASSERT_NE(load(7), nullptr);
  if (c.fixture) writeLevel(12, gametest::readFileBytes(kLevels + c.fixture));

  // Capturing starts after the good load, so the lines counted belong to the refused one.
  gametest::LogCapture log;
  EXPECT_EQ(load(12), nullptr);
  const std::string& error = data().getLevelLoadError();
  EXPECT_NE(error.find("level12.txt"), std::string::npos) << error;
  EXPECT_NE(error.find(c.problem), std::string::npos) << error;
  // Nothing of the level before stays behind as if it were this one.
  EXPECT_EQ(static_cast<int>(data().getGameType()), 0);
  auto lines = log.withTag("DataManager");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].message.find(error), std::string::npos);

  // Asking again gives the same answer without another try or line.
  EXPECT_EQ(data().getCurLevelConfig(), nullptr);
  // The refusal is remembered like a loaded level: still one line, so the file was not tried
  // again.
  EXPECT_EQ(log.withTag("DataManager").size(), 1u);

  // Another level still loads, and clears the message.
  ASSERT_NE(load(7), nullptr);
  EXPECT_TRUE(data().getLevelLoadError().empty());
}

INSTANTIATE_TEST_SUITE_P(
    BadFiles, DataManagerRefusal,
    testing::Values(BadLevel{"missing", nullptr, "not found"},
                    BadLevel{"invalid JSON", "unterminated.txt", "not valid JSON"},
                    BadLevel{"missing key", "missing_limit.txt", "\"Limit\""},
                    BadLevel{"short score", "short_score.txt", "\"Score\""},
                    BadLevel{"bad game type", "bad_gamemode.txt", "\"gamemode\""},
                    BadLevel{"huge limit", "huge_limit.txt", "\"Limit\""}));

TEST_F(DataManagerLevel, FolderUnderTheLevelNameIsRefused) {
  // A folder is no level file: the search passes it over.
  std::filesystem::create_directories(levels_ / "level5.txt");
  EXPECT_EQ(load(5), nullptr);
  EXPECT_NE(data().getLevelLoadError().find("level5.txt"), std::string::npos);
}

TEST_F(DataManagerLevel, CurrentLevelIsClampedAndStored) {
  const std::pair<int, int> cases[] = {
      {0, 1},       {-5, 1},           {1, 1},        {700, 700}, {1400, 1400},
      {1401, 1400}, {INT32_MAX, 1400}, {INT32_MIN, 1}};
  for (auto [asked, chosen] : cases) {
    data().setCurLevel(asked);
    EXPECT_EQ(data().getCurLevel(), chosen) << asked;
    // The default of -1 is outside the level range, so it cannot pass for a stored level.
    EXPECT_EQ(eng::SettingsStore::getInstance().getIntegerForKey("CurLevel", -1), chosen);
  }
  // The stored level is what the next start begins with.
  data().setCurLevel(33);
  data().init();
  EXPECT_EQ(data().getCurLevel(), 33);
}

// --- The colour set ---

struct WitchColorCase {
  const char* witchColor;  // the JSON text of the value, or null for no key
  // How many numbers, counted from 1, the map must hold.
  int colours;
  // Whether getPossibleColors() lists the colours or stays empty.
  bool possible;
};

std::ostream& operator<<(std::ostream& os, const WitchColorCase& c) {
  return os << (c.witchColor ? c.witchColor : "absent");
}

class ColourSet : public DataManagerLevel, public testing::WithParamInterface<WitchColorCase> {};

TEST_P(ColourSet, ColourCountAndPossibleColours) {
  const WitchColorCase& c = GetParam();
  writeLevel(2, levelText(1, c.witchColor ? std::string(", \"WitchColor\": ") + c.witchColor : ""));
  ASSERT_NE(load(2), nullptr);

  // Several seeds, because one shuffle could give the right answer by chance.
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    eng::Random::global().seed(seed);
    data().randomChangeColorArray();
    std::vector<ColorType> map;
    for (int k = 1; k <= c.colours; ++k) map.push_back(data().changeNumberToColor(k));
    std::vector<ColorType> sorted = map;
    std::sort(sorted.begin(), sorted.end());
    // The sorted map must be exactly 1, 2, ... up to the count, so the shuffle neither lost nor
    // doubled a colour.
    for (int k = 0; k < c.colours; ++k) ASSERT_EQ(sorted[static_cast<size_t>(k)], k + 1);
    EXPECT_EQ(data().changeNumberToColor(c.colours + 1), 0);  // the map is no longer

    std::vector<ColorType> expectedPossible;
    // The possible colours are the map read backwards: a map of 2, 3, 1 gives 1, 3, 2.
    if (c.possible) expectedPossible.assign(map.rbegin(), map.rend());
    EXPECT_EQ(data().getPossibleColors(), expectedPossible);
  }
}

// 1 to 5 are taken as the count, and 3.7 is cut to 3. The values with several digits give their
// largest digit: 135 gives 5, 21 and 102 give 2, 10 gives 1, and 19 gives 9, which is not held to
// five. 6, 8 and -4 fall back to five colours. So do 0 and an absent key, but these two leave the
// possible colours empty.
INSTANTIATE_TEST_SUITE_P(
    WitchColor, ColourSet,
    testing::Values(WitchColorCase{nullptr, 5, false}, WitchColorCase{"3", 3, true},
                    WitchColorCase{"1", 1, true}, WitchColorCase{"5", 5, true},
                    WitchColorCase{"8", 5, true}, WitchColorCase{"6", 5, true},
                    WitchColorCase{"0", 5, false}, WitchColorCase{"-4", 5, true},
                    WitchColorCase{"135", 5, true}, WitchColorCase{"21", 2, true},
                    WitchColorCase{"102", 2, true}, WitchColorCase{"10", 1, true},
                    WitchColorCase{"19", 9, true}, WitchColorCase{"3.7", 3, true}));

TEST_F(DataManagerLevel, ColourMapIsShuffledWithNPairsOfDraws) {
  writeLevel(2, levelText(1, ", \"WitchColor\": 4"));
  ASSERT_NE(load(2), nullptr);
  eng::Random::global().seed(2024);
  data().randomChangeColorArray();

  // A second generator with the same seed repeats the draws. The order counts: a is drawn before
  // b, and both are used up even when they are equal and the swap changes nothing.
  eng::Random replay(2024);
  std::vector<ColorType> expected{1, 2, 3, 4};
  for (int i = 0; i < 4; ++i) {
    const auto a = replay.next() % 4;
    const auto b = replay.next() % 4;
    std::swap(expected[a], expected[b]);
  }
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(data().changeNumberToColor(k), expected[k - 1]);
  // Nothing else drew from the generator.
  EXPECT_EQ(eng::Random::global().next(), replay.next());
}

TEST_F(DataManagerLevel, ColourSetMixesOverSeeds) {
  writeLevel(2, levelText(1, ", \"WitchColor\": 5"));
  ASSERT_NE(load(2), nullptr);
  std::set<std::vector<ColorType>> orders;
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    eng::Random::global().seed(seed);
    data().randomChangeColorArray();
    orders.insert(data().getPossibleColors());
  }
  // Five colours have 120 orders, so more than 30 different ones in 200 seeds is a loose bound
  // that still catches a poor shuffle.
  EXPECT_GT(orders.size(), 30u);
}

TEST_F(DataManagerLevel, NumbersAndColoursMapBothWays) {
  EXPECT_EQ(data().changeNumberToColor(0), 0);
  // Before any level: the start-up map 1..5 in order.
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(data().changeNumberToColor(k), k);
  // The start-up map ends at colour 5. Zero is the answer for "not in the map" in both directions.
  EXPECT_EQ(data().changeColorToNumber(6), 0);

  writeLevel(2, levelText(1, ", \"WitchColor\": 3"));
  ASSERT_NE(load(2), nullptr);
  eng::Random::global().seed(9);
  data().randomChangeColorArray();
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(data().changeColorToNumber(data().changeNumberToColor(k)), k);
  }
  // A map of three holds the colours 1 to 3, whatever their order, so 4 has no number.
  EXPECT_EQ(data().changeColorToNumber(4), 0);
  EXPECT_EQ(data().changeColorToNumber(0), 0);
  EXPECT_EQ(data().changeNumberToColor(-1), 0);
}

TEST_F(DataManagerLevel, ColourSetWithoutALoadedLevelUsesFiveColours) {
  data().randomChangeColorArray();
  std::vector<ColorType> map;
  for (int k = 1; k <= 5; ++k) map.push_back(data().changeNumberToColor(k));
  // No seed is set here, so the colours are compared sorted.
  std::sort(map.begin(), map.end());
  EXPECT_EQ(map, (std::vector<ColorType>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(data().getPossibleColors().empty());
}

}  // namespace
}  // namespace game
