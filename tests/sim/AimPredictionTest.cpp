// The bot's landing prediction against the real flight, in this process.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "SimSupport.h"
#include "sim/AimPredictor.h"
#include "sim/SimGame.h"

namespace sim {
namespace {

TEST(AimPrediction, AShotThroughTheGapBouncesOffTheWallAndLandsWhereTheTraceSaid) {
  GameSetup setup;
  std::string error;
  ASSERT_TRUE(loadLevelText(simtest::fixture("gap_wall.txt"), setup.levelFileText, error)) << error;
  setup.level = 1000;
  // Right through the gap on the right, off the right wall, up into the band of row 1.
  setup.actions = {SimAction::aim(55), SimAction::aim(60), SimAction::aim(63)};
  std::vector<std::optional<Cell>> predicted;
  std::vector<size_t> corners;
  GameHooks hooks;
  hooks.beforeAction = [&](const ActionContext& now) {
    corners.push_back(now.predictor.trace(now.action.angle).size());
    predicted.push_back(now.predictor.landing(now.action.angle));
  };
  GameOutcome out = playGame(setup, nullptr, &hooks);
  ASSERT_TRUE(out.ok()) << out.error;
  ASSERT_EQ(out.report.shots.size(), 3u);
  ASSERT_EQ(predicted.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(out.report.shots[i].action);
    EXPECT_GE(corners[i], 3u);  // the start, the bounce, the end
    ASSERT_TRUE(predicted[i]);
    ASSERT_TRUE(out.report.shots[i].landed);
    EXPECT_EQ(*out.report.shots[i].landed, *predicted[i]);
    EXPECT_LE(out.report.shots[i].landed->row, 3);  // past the band, through its gap
  }
}

// The bot's shots rest where its predictor said, on a tall row board (where paths also
// leave the top of the view, go on over the balls there and off the side walls to the grid's
// top) and on a machine board whose clusters slide: the trace is flown in the board's own
// steps, so the contact and the cell it picks are the board's.
TEST(AimPrediction, TheBotsShotsRestWherePredicted) {
  const struct {
    int level;
    const char* end;
    double share;
  } cases[] = {{60, "ball", 0.99}, {60, "top", 0.97}, {1261, "ball", 0.97}};
  std::map<int, std::string> summaries;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " " + c.end);
    if (!summaries.count(c.level)) {
      gametest::ScratchDir dir;
      simtest::Run run = simtest::runSim(
          "--level " + std::to_string(c.level) + " --bot casual --predict --runs 4", dir);
      ASSERT_EQ(run.exitCode, 0) << run.err;
      summaries[c.level] = run.out;
    }
    const std::string& out = summaries[c.level];
    const std::string key = "\"" + std::string(c.end) + "\":{\"shots\":";
    const size_t at = out.find(key);
    ASSERT_NE(at, std::string::npos) << out;
    int shots = 0, agreed = 0;
    ASSERT_EQ(std::sscanf(out.c_str() + at + key.size(), "%d,\"agreed\":%d", &shots, &agreed), 2);
    EXPECT_GT(shots, 20);
    EXPECT_GE(agreed, shots * c.share);
  }
}

// The last of a list of shots, each fired where the predictor looked: where that one rests
// (or that the ball it strikes takes it) is where the predictor said.
TEST(AimPrediction, TheLastShotOfEachFixtureRestsWherePredicted) {
  const struct {
    const char* file;
    int level;
    uint64_t seed;
    const char* shots;
    const char* end;
    bool taken;
  } cases[] = {
      // Straight up to the grid's top, and off a side wall to it: the board stops the shot
      // at the first step that starts past the top, in the column under it there.
      {"top_column.txt", 1000, 1, "78.7", "top", false},
      {"top_column.txt", 1000, 1, "101.3", "top", false},
      {"top_column.txt", 1000, 1, "29.1", "top", false},
      {"top_column.txt", 1000, 1, "148.6", "top", false},
      // A black hole above the view takes the shot that strikes it there.
      {"hole_above_view.txt", 533, 2, "103.5,122.5,swap,125", "top", true},
      // The machine cluster has come down over the launcher: the shot flies on over the
      // cluster's cells, struck by none of their own balls, until a neighbour is in touch.
      {"machine_at_launcher.txt", 449, 3, "50.5,106.5,46.5,148,90.5", "ball", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.shots);
    GameSetup setup;
    std::string error;
    ASSERT_TRUE(loadLevelText(simtest::fixture(c.file), setup.levelFileText, error)) << error;
    setup.level = c.level;
    setup.seed = c.seed;
    setup.predict = true;
    const ActionListParse actions = parseActionList(c.shots);
    ASSERT_TRUE(actions.error.empty()) << actions.error;
    setup.actions = actions.actions;
    GameOutcome out = playGame(setup);
    ASSERT_TRUE(out.ok()) << out.error;
    ASSERT_EQ(out.report.shots.size(), setup.actions.size());
    const ShotReport& last = out.report.shots.back();
    ASSERT_TRUE(last.predicted);
    EXPECT_EQ(last.predicted->end, c.end);
    EXPECT_EQ(last.predicted->taken, c.taken);
    EXPECT_EQ(last.landed.has_value(), !c.taken);
    EXPECT_EQ(last.predicted->cell, last.landed);
  }
}

}  // namespace
}  // namespace sim
