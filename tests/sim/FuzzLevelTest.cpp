// Small levels that once crashed the game, tripped the sanitizers or left a board that never
// became quiet, found by playing generated levels (scripts/fuzz-levels.py), played end to end
// in the simulator.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "SimSupport.h"

namespace sim {
namespace {

constexpr double kMaxSeconds = 120;

struct FuzzCase {
  const char* fixture;
  const char* shots;
  const char* why;
  size_t actions;                  // every action is played: the board became quiet after each
  const char* result;              // "won", "failed", or "unfinished" with the actions used up
  std::vector<int32_t> goneKinds;  // config numbers that no cell may hold at the end
};

class FuzzLevel : public ::testing::TestWithParam<FuzzCase> {};

TEST_P(FuzzLevel, PlaysEveryActionAndEndsAsExpectedWithNothingLeftBehind) {
  const FuzzCase& c = GetParam();
  SCOPED_TRACE(c.why);
  gametest::ScratchDir dir;
  simtest::Run run =
      simtest::runSim("--level-file " + simtest::fixture(c.fixture) + " --shots " + c.shots +
                          " --max-seconds " + std::to_string(static_cast<int>(kMaxSeconds)),
                      dir);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find("runtime error"), std::string::npos) << run.err;
  std::optional<GameReport> report = parseReportJson(run.out);
  ASSERT_TRUE(report) << run.out;
  EXPECT_LT(report->gameSeconds, kMaxSeconds);
  EXPECT_EQ(report->shots.size(), c.actions);
  EXPECT_EQ(report->result, c.result);
  for (const std::vector<int32_t>& row : report->board.grid) {
    for (int32_t gone : c.goneKinds) EXPECT_EQ(std::count(row.begin(), row.end(), gone), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Regressions, FuzzLevel,
    ::testing::Values(
        FuzzCase{"fuzz_bat_on_animal_part.txt",
                 "90",
                 "an animal part with a bat loses its hold: the animal goes in place, the bat "
                 "carries nothing that still belongs to it",
                 1,
                 "failed",
                 {51}},
        FuzzCase{"fuzz_wood_animal_part.txt",
                 "bomb,60,90",
                 "a wood block in an animal's shape survives the animal's clear in its own cell",
                 3,
                 "failed",
                 {41}},
        FuzzCase{"fuzz_color_bomb_animal_part.txt",
                 "20",
                 "a colour bomb in an animal's shape goes off and takes the animal with it",
                 1,
                 "failed",
                 {51, 201}},
        FuzzCase{"fuzz_minus_then_plus_three.txt",
                 "90,90,90",
                 "the last shot lands by a -3 and a +3: the moves left are fired and the level "
                 "ends, with no moves counted that the launcher cannot load",
                 2,
                 "failed",
                 {}},
        FuzzCase{"fuzz_dragon_by_witch_part.txt",
                 "bomb,80",
                 "a dragon that lands in a cell and stays to the end of the level is freed with "
                 "its board, and so is the lone witch part beside it",
                 2,
                 "won",
                 {}}),
    [](const ::testing::TestParamInfo<FuzzCase>& info) {
      std::string name = info.param.fixture;
      name = name.substr(5, name.size() - 9);  // fuzz_NAME.txt
      name.erase(std::remove(name.begin(), name.end(), '_'), name.end());
      return name;
    });

}  // namespace
}  // namespace sim
