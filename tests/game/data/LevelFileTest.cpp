/*
 * Feeds level texts straight to the parser and checks what comes back: a config with an empty
 * error, or no config and a message saying why. The parser gets its text and the file name as
 * arguments, so no level files have to be written. Good texts come from fixtures; most bad ones
 * are built by levelWith(), which puts one faulty key into an otherwise whole level, so that the
 * refusal can be traced to that key.
 */
#include "game/data/LevelFile.h"

#include <gtest/gtest.h>

#include "GameTestSupport.h"

namespace game {
namespace {

const std::string kLevels = std::string(LUM_TEST_DATA_DIR) + "/game/levels/";

std::string fixture(const std::string& name) {
  return gametest::readFileBytes(kLevels + name);
}

TEST(LevelFile, NameCarriesTheLevelNumber) {
  EXPECT_EQ(levelFileName(7), "level7.txt");
  EXPECT_EQ(levelFileName(1400), "level1400.txt");
}

TEST(LevelFile, ReadsEveryKeyOfAPlayableLevel) {
  // The second argument just names the level in messages; the text comes from the fixture.
  LevelLoad load = parseLevelFile(fixture("valid.txt"), "level7.txt");
  ASSERT_TRUE(load.config) << load.error;
  EXPECT_TRUE(load.error.empty());
  const eng::Value& c = *load.config;
  EXPECT_EQ(c["gamemode"].asInt(), 2);
  EXPECT_EQ(c["Limit"].asInt(), 25);
  EXPECT_EQ(c["WitchColor"].asInt(), 3);
  ASSERT_EQ(c["tile_grid"].size(), 2u);
  EXPECT_EQ(c["tile_grid"].at(0).size(), 11u);
  EXPECT_EQ(c["tile_grid"].at(1).at(9).asInt(), 73);
  EXPECT_EQ(c["tile_buff"].at(0).at(0).asInt(), 1);
  EXPECT_EQ(c["Bubbles"].at(1).asInt(), 30);
  EXPECT_EQ(c["Score"].at(2).asInt(), 3000);
}

TEST(LevelFile, ByteOrderMarkIsSkipped) {
  const std::string plain = fixture("valid.txt");
  LevelLoad withMark = parseLevelFile("\xEF\xBB\xBF" + plain, "level7.txt");
  LevelLoad without = parseLevelFile(plain, "level7.txt");
  ASSERT_TRUE(withMark.config) << withMark.error;
  ASSERT_TRUE(without.config);
  EXPECT_EQ(*withMark.config, *without.config);

  // Only the whole three-byte mark at the very start is skipped.
  EXPECT_FALSE(parseLevelFile("\xEF\xBB" + plain, "level7.txt").config);
  EXPECT_FALSE(parseLevelFile(" \xEF\xBB\xBF" + plain, "level7.txt").config);
}

TEST(LevelFile, NumbersAreTruncatedTowardZeroAndBooleansBecomeNumbers) {
  LevelLoad load = parseLevelFile(fixture("numbers.txt"), "level9.txt");
  ASSERT_TRUE(load.config) << load.error;
  const eng::Value& c = *load.config;
  // The type is checked along with the value, so a fraction that asInt() merely converted on
  // reading would not pass.
  EXPECT_EQ(c["gamemode"].getType(), eng::Value::Type::Int);
  EXPECT_EQ(c["gamemode"].asInt(), 2);
  const eng::Value& row = c["tile_grid"].at(0);
  EXPECT_EQ(row.at(0).asInt(), -10);
  EXPECT_EQ(row.at(1).asInt(), INT32_MAX);
  EXPECT_EQ(row.at(2).asInt(), INT32_MIN);
  EXPECT_EQ(c["Limit"].getType(), eng::Value::Type::Int);
  EXPECT_EQ(c["Limit"].asInt(), 1);
  EXPECT_EQ(c["Score"].at(0).asInt(), 100);
  EXPECT_EQ(c["Score"].at(1).getType(), eng::Value::Type::Int);
  EXPECT_EQ(c["Score"].at(1).asInt(), 0);
  // A null entry stays null and still counts towards the three scores the level needs.
  EXPECT_TRUE(c["Score"].at(2).isNull());
  EXPECT_EQ(c["name"].asString(), "seven");
  // Keys the level does not require are kept, and numbers deep inside them can be read as well.
  EXPECT_EQ(c["nested"]["deeper"].at(0).at(0).asInt(), 1);
}

struct RefusalCase {
  const char* what;
  // A std::string rather than a char pointer, because one case has a zero byte inside.
  std::string bytes;
  const char* problem;  // part of the message
};

std::ostream& operator<<(std::ostream& os, const RefusalCase& c) {
  return os << c.what;
}

class LevelFileRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(LevelFileRefusal, GivesNoLevelAndSaysWhy) {
  const RefusalCase& c = GetParam();
  LevelLoad load = parseLevelFile(c.bytes, "level12.txt");
  EXPECT_FALSE(load.config);
  // rfind with position 0 looks at the start alone, so this checks that the message begins with
  // the file name.
  EXPECT_EQ(load.error.rfind("level12.txt: ", 0), 0u) << load.error;
  EXPECT_NE(load.error.find(c.problem), std::string::npos) << load.error;
}

const std::string kGrid = R"("tile_grid": [[10]])";

// A level that is whole but for the key spliced in as `keyAndValue` (later keys lose to it).
std::string levelWith(const std::string& keyAndValue) {
  // The first of two equal keys wins. With "Limit": 0 spliced in, the text holds "Limit" twice, 0
  // and then 5, and the level is read with 0.
  return "{" + keyAndValue + R"(, "gamemode": 1, "Limit": 5, "Score": [1, 2, 3], )" + kGrid + "}";
}

// Builds the key and its list: two rows give "tile_grid": [[10], [10]]. The comma goes before each
// row except the first.
std::string gridOfRows(size_t rows) {
  std::string grid = R"("tile_grid": [)";
  for (size_t i = 0; i < rows; ++i) grid += i ? ", [10]" : "[10]";
  return grid + "]";
}

// Numbers are judged by their whole part but reported as written: 0.9 would become 0 and is
// refused as "is 0.9". 2147483648 is one more than a 32-bit int can hold, and 1e400 is too large
// for a double and shows as inf. False counts as 0 shots. A "Score" that is no list is reported as
// having 0 entries. The zero byte is built by length, since a plain literal would end there.
INSTANTIATE_TEST_SUITE_P(
    BadFiles, LevelFileRefusal,
    testing::Values(
        RefusalCase{"empty", "", "not valid JSON"},
        RefusalCase{"unterminated", fixture("unterminated.txt"), "not valid JSON"},
        RefusalCase{"trailing text", fixture("valid.txt") + "x", "not valid JSON"},
        RefusalCase{"zero byte inside", fixture("valid.txt") + std::string(1, '\0') + "{}",
                    "zero byte"},
        RefusalCase{"array", "[1, 2, 3]", "not a JSON object"},
        RefusalCase{"no gamemode", "{" + kGrid + R"(, "Limit": 5, "Score": [1, 2, 3]})",
                    "\"gamemode\""},
        RefusalCase{"no grid", R"({"gamemode": 1, "Limit": 5, "Score": [1, 2, 3]})",
                    "\"tile_grid\""},
        RefusalCase{"no limit", fixture("missing_limit.txt"), "\"Limit\""},
        RefusalCase{"no score", R"({"gamemode": 1, )" + kGrid + R"(, "Limit": 5})", "\"Score\""},
        RefusalCase{"short score", fixture("short_score.txt"), "has 2"},
        RefusalCase{"score not a list",
                    R"({"gamemode": 1, )" + kGrid + R"(, "Limit": 5, "Score": 300})", "has 0"},
        RefusalCase{"no shots", levelWith(R"("Limit": 0)"),
                    R"("Limit" must be a number from 1 to 999, is 0)"},
        RefusalCase{"shots below one", levelWith(R"("Limit": 0.9)"), "is 0.9"},
        RefusalCase{"negative shots", levelWith(R"("Limit": -3)"), "is -3"},
        RefusalCase{"a thousand shots", levelWith(R"("Limit": 1000)"), "is 1000"},
        RefusalCase{"largest shot count", fixture("huge_limit.txt"), "is 2147483647"},
        RefusalCase{"shots past 32 bits", levelWith(R"("Limit": 2147483648)"), "is 2147483648"},
        RefusalCase{"shots far past 32 bits", levelWith(R"("Limit": 1e308)"), "is 1e+308"},
        RefusalCase{"infinite shots", levelWith(R"("Limit": 1e400)"), "is inf"},
        RefusalCase{"shots as text", levelWith(R"("Limit": "5")"), "is a string"},
        RefusalCase{"no shots at all", levelWith(R"("Limit": false)"), "is false"},
        RefusalCase{"game type 0", levelWith(R"("gamemode": 0)"),
                    R"("gamemode" must be a number from 1 to 5, is 0)"},
        RefusalCase{"game type 6", fixture("bad_gamemode.txt"), R"("gamemode" must be)"},
        RefusalCase{"game type as text", levelWith(R"("gamemode": "2")"), "is a string"},
        RefusalCase{"game type null", levelWith(R"("gamemode": null)"), "is null"},
        RefusalCase{"game type a list", levelWith(R"("gamemode": [1])"), "is a list"},
        RefusalCase{"game type an object", levelWith(R"("gamemode": {})"), "is an object"},
        RefusalCase{"too many rows", levelWith(gridOfRows(kMaxLevelRows + 1)),
                    R"("tile_grid" has 201 rows, more than the 200)"}));

// The other side of the refusals above: 999.9 is cut to 999 and true counts as 1, so both are
// valid limits, and 1.5 becomes game mode 1. A grid of exactly kMaxLevelRows rows, 200, still
// passes, while 201 rows are refused.
TEST(LevelFile, BoundsThemselvesAreAccepted) {
  for (const std::string& key : {std::string(R"("Limit": 1)"), std::string(R"("Limit": 999)"),
                                 std::string(R"("Limit": 999.9)"), std::string(R"("Limit": true)"),
                                 std::string(R"("gamemode": 5)"), std::string(R"("gamemode": 1.5)"),
                                 gridOfRows(kMaxLevelRows)}) {
    LevelLoad load = parseLevelFile(levelWith(key), "level12.txt");
    EXPECT_TRUE(load.config) << key << ": " << load.error;
  }
}

}  // namespace
}  // namespace game
