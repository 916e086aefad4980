// The bot's copy of the grid after a shot against the board after it, on the rescue and
// machine boards: the cluster's turn or flight clears the balls the copy says it clears.
#include <gtest/gtest.h>

#include "SimSupport.h"
#include "sim/AimPredictor.h"
#include "sim/SimGame.h"

namespace sim {
namespace {

// Every ball with its cell, kind and colour.
struct Placed {
  Cell cell;
  game::BallType kind;
  game::ColorType colour;
  bool operator==(const Placed&) const = default;
};

std::vector<Placed> ballsOf(const GridModel& grid) {
  std::vector<Placed> balls;
  for (int r = 0; r < grid.rows(); ++r) {
    for (int c = 0; c < grid.width(r); ++c) {
      const ModelBall& b = grid.at(c, r);
      if (b.present) balls.push_back({{c, r}, b.kind, b.colour});
    }
  }
  return balls;
}

struct Agreement {
  int shots = 0, agreed = 0, swept = 0;
};

// Plays the bot on a level and compares, shot by shot, the balls the copy keeps, where and
// of what kind and colour, with the balls the board keeps.
Agreement agreementOf(GameSetup setup) {
  Agreement a;
  std::optional<GridModel> expected;
  GameHooks hooks;
  hooks.beforeAction = [&](const ActionContext& now) {
    // When the shot frees the cluster's root the next cluster comes in, which the copy
    // cannot know.
    if (expected && expected->shape() == GridModel::Shape::Cluster &&
        !expected->at(GridModel::kClusterRadius, GridModel::kClusterRadius).present)
      expected.reset();
    if (expected) {
      ++a.shots;
      if (ballsOf(*expected) == ballsOf(now.grid)) ++a.agreed;
      expected.reset();
    }
    if (now.action.kind != SimAction::Kind::Aim) return;
    std::optional<Cell> touched;
    const std::optional<Cell> cell = now.predictor.landing(now.action.angle, &touched);
    if (!cell) return;
    GridModel copy = now.grid;
    ShotContext context;
    context.strike = now.predictor.lastStrike();
    const auto o = copy.play(cell->col, cell->row, now.launcher.currentKind,
                             now.launcher.currentColour, touched, context);
    a.swept += o.swept;
    expected = copy;
  };
  const GameOutcome out = playGame(setup, nullptr, &hooks);
  EXPECT_TRUE(out.ok()) << out.error;
  return a;
}

// Six games on a fixture board, the exact and the casual bot by turns.
Agreement agreementOver(const char* name) {
  GameSetup setup;
  std::string error;
  EXPECT_TRUE(loadLevelText(simtest::fixture(name), setup.levelFileText, error)) << error;
  setup.level = 1000;
  Agreement all;
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    setup.bot = seed % 2 ? "greedy" : "casual";
    setup.seed = seed;
    const Agreement a = agreementOf(setup);
    all.shots += a.shots;
    all.agreed += a.agreed;
    all.swept += a.swept;
  }
  return all;
}

// Large clusters whose outer balls reach past the walls: every ball the copy keeps is on the
// board after the shot.
TEST(ShotAftermath, TheCopySweepsWhatTheTurnAndTheFlightSweep) {
  for (const char* name : {"sweep_rescue.txt", "sweep_machine.txt"}) {
    SCOPED_TRACE(name);
    const Agreement all = agreementOver(name);
    EXPECT_GE(all.shots, 40);
    EXPECT_GE(all.swept, 40);  // the walls take balls in every game
    // A casual aim may rest in another cell than the predictor's.
    EXPECT_GE(all.agreed, all.shots * 95 / 100);
  }
}

// Clusters with gear wheels, clockwise and counter-clockwise, that turn their rings, gaps
// and all, after every shot: the copy's balls stand where the board's do.
TEST(ShotAftermath, TheCopyTurnsTheGearWheelsAsTheBoardDoes) {
  for (const char* name : {"wheel_rescue.txt", "wheel_machine.txt"}) {
    SCOPED_TRACE(name);
    const Agreement all = agreementOver(name);
    EXPECT_GE(all.shots, 40);
    EXPECT_GE(all.agreed, all.shots * 95 / 100);
  }
}

}  // namespace
}  // namespace sim
