// The bot's landing prediction against the real flight, in this process.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace sim
