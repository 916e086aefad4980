// The machine board: a cluster knocked across the field by every shot that sticks to it,
// slowing down, bouncing off the walls by its core and losing the outer balls that reach a
// wall; the next cluster once the machine root is gone.

#include <cmath>

#include "RoundBoardFixture.h"

namespace game {
namespace {

using gametest::ClusterBall;
using gametest::clusterRows;
using gametest::grid;
using gametest::RoundBoardTest;

constexpr float kCentreY = 2048 - 728;
constexpr float kLeftWall = 196 + 52;
constexpr float kLowerWall = 2048 - 167 - 1456;

class FlyTest : public RoundBoardTest {
 protected:
  void start(const std::string& gridJson) {
    ASSERT_TRUE(buildRound(gridJson, 5));
    ASSERT_NE(fly, nullptr);
    linkRound();
    settleRound();
  }
  void start(const std::vector<ClusterBall>& balls) { start(grid(clusterRows(balls))); }

  eng::Vec2 clusterPos() const { return round->getCurrentRound()->getPosition(); }

  // Frames until the flight is over.
  int framesFlying() {
    return framesWhile([this] { return fly->getIsFlying(); }, 300);
  }
};

TEST_F(FlyTest, TheCoreIsElevenRowsOfTenAroundTheRoot) {
  using P = std::pair<int, int>;
  for (const auto& [at, core] : std::vector<std::pair<P, bool>>{{{20, 20}, true},
                                                                {{16, 20}, true},
                                                                {{25, 20}, true},
                                                                {{15, 20}, false},
                                                                {{26, 20}, false},
                                                                {{15, 19}, true},
                                                                {{24, 19}, true},
                                                                {{25, 19}, false},
                                                                {{20, 15}, true},
                                                                {{20, 25}, true},
                                                                {{20, 14}, false},
                                                                {{20, 26}, false}}) {
    EXPECT_EQ(ChessLayoutFly::isCoreTile(at.first, at.second), core)
        << at.first << "," << at.second;
  }
}

TEST_F(FlyTest, AShotThatSticksKnocksTheClusterAlongItsPathEvenWhenNothingClears) {
  start({{20, 20, 21}, {20, 21, 10}, {20, 22, 20}});
  const eng::Vec2 before = clusterPos();
  shoot({768, 600}, {0, 1}, 3);
  landRound();
  ASSERT_TRUE(fly->getIsFlying());
  // 520 a second, less one frame's slowdown: the landing frame moved it already.
  EXPECT_NEAR(fly->getFlySpeed(), ChessLayoutFly::kFlySpeed - ChessLayoutFly::kFlyBrake / 60, 1e-3);
  EXPECT_EQ(fly->getFlyDirection(), eng::Vec2(0, 1));

  // The level is met mid-flight: the check comes when the cluster has come to rest.
  playScene.complete = true;
  driver.step(60);
  EXPECT_EQ(round->getGameState(), GameState::Playing);
  // The landing frame already moved it once.
  const int frames = 61 + framesFlying();
  EXPECT_NEAR(frames / 60.0, 520.0 / 364, 2.0 / 60);
  const eng::Vec2 moved = clusterPos() - before;
  EXPECT_NEAR(moved.x, 0, 1e-3);
  EXPECT_NEAR(moved.y, 520.0 * 520.0 / (2 * 364), 8);
  EXPECT_TRUE(GameRuler::isGameSuccess(round->getGameState()));
  EXPECT_EQ(round->getCurrentRound()->getRotation(), 0);
  // Nothing clears: every ball is still there, and the cluster stays where it stopped.
  EXPECT_EQ(occupied().size(), 4u);
  driver.step(30);
  EXPECT_EQ(clusterPos(), before + moved);
}

TEST_F(FlyTest, ClustersBounceOffTheSideWallsByTheirCoreAndLoseTheirOuterBalls) {
  // The root's row reaches the left wall; columns 14 and 15 lie outside the core.
  start({{20, 20, 21},
         {21, 20, 10},
         {19, 20, 10},
         {18, 20, 10},
         {17, 20, 10},
         {16, 20, 10},
         {15, 20, 10},
         {14, 20, 10}});
  const float startX = clusterPos().x;
  shoot({1200, centreWorld().y}, {-1, 0}, 3);
  landRound();
  ASSERT_TRUE(fly->getIsFlying());
  ASSERT_LT(fly->getFlyDirection().x, 0);

  float leftmost = startX;
  float coreAtBounce = 0;
  bool outerGoneBeforeBounce = false;
  while (fly->getIsFlying()) {
    const bool headingLeft = fly->getFlyDirection().x < 0;
    driver.step();
    leftmost = std::min(leftmost, clusterPos().x);
    if (headingLeft && fly->getFlyDirection().x > 0) {
      coreAtBounce = worldOfCell(16, 20).x;
      outerGoneBeforeBounce = !ballAt(14, 20) && !ballAt(15, 20);
    }
  }
  // The outer balls went where they touched the wall; the core ball turned the cluster.
  EXPECT_EQ(ballAt(14, 20), nullptr);
  EXPECT_EQ(ballAt(15, 20), nullptr);
  EXPECT_NE(ballAt(16, 20), nullptr);
  // It turned when the core ball crossed the wall line (and moved one frame back out).
  EXPECT_TRUE(outerGoneBeforeBounce);
  EXPECT_GT(coreAtBounce, kLeftWall - 1);
  EXPECT_LT(coreAtBounce, kLeftWall + 9);
  EXPECT_GT(fly->getFlyDirection().x, 0);
  // Column 16 starts 104 from the wall line; the cluster turned back a frame past it.
  EXPECT_NEAR(leftmost - startX, -104, 9);
  EXPECT_GT(clusterPos().x, leftmost + 100);
}

TEST_F(FlyTest, TheLowerBounceLineLies1456BelowTheTopEdge) {
  // A column down from the root: row 25 is the last core row, row 26 outside the core. The
  // ball over the root takes the shots from above (a shot at the machine itself would
  // destroy it).
  std::vector<ClusterBall> balls{{20, 20, 21}, {20, 19, 50}};
  for (int r = 21; r <= 26; ++r) balls.push_back({20, r, r % 2 ? 10 : 20});
  start(balls);
  BaseBall* lowestCore = ballAt(20, 25);
  const float aboveRoot = worldOfCell(20, 19).x;

  // Knocked down from above: the outer ball reaches the line and goes.
  shoot({aboveRoot, 1700}, {0, -1}, 3);
  landRound();
  ASSERT_LT(fly->getFlyDirection().y, 0);
  framesFlying();
  EXPECT_EQ(ballAt(20, 26), nullptr);
  ASSERT_EQ(ballAt(20, 25), lowestCore);
  EXPECT_GT(worldOfCell(20, 25).y, kLowerWall);
  EXPECT_LT(fly->getFlyDirection().y, 0);

  // Knocked down again: the core ball reaches the line and the cluster turns back up.
  shoot({aboveRoot, 1700}, {0, -1}, 4);
  landRound();
  ASSERT_TRUE(fly->getIsFlying());
  float lowest = worldOfCell(20, 25).y;
  while (fly->getIsFlying()) {
    driver.step();
    lowest = std::min(lowest, worldOfCell(20, 25).y);
  }
  EXPECT_GT(fly->getFlyDirection().y, 0);
  EXPECT_LT(lowest, kLowerWall);
  EXPECT_GT(lowest, kLowerWall - 9);
  EXPECT_EQ(ballAt(20, 25), lowestCore);
}

TEST_F(FlyTest, TheMachineGoneEndsTheClusterAndTheNextOneScrollsInOnce) {
  std::vector<double> collected;
  eng::NotificationCenter::getInstance().addObserver(
      this, "MossfinCollectChanged",
      [&collected](const eng::Value& v) { collected.push_back(v["msg"].asInt()); });
  const std::string top = clusterRows({{20, 20, 21}, {21, 20, 30}});
  const std::string middle = clusterRows({{20, 20, 21}, {19, 20, 40}}, 1);
  const std::string bottom = clusterRows({{20, 20, 21}, {20, 21, 10}, {20, 22, 20}}, 1);
  start(grid(top + "," + middle + "," + bottom));
  ChessLayoutSingleRound* first = round->getCurrentRound();
  ASSERT_EQ(round->getRounds().size(), 2u);
  ChessLayoutSingleRound* second = round->getRounds().back().get();

  shoot({768, 600}, {0, 1}, 3);
  landRound();
  driver.step(10);
  ASSERT_TRUE(fly->getIsFlying());
  // The machine is destroyed mid-flight, while the board is still busy: its cluster drops
  // and stops where it is.
  round->lockForTime(0.3f);
  round->clearTile(cell(20, 20), 0, 0);
  round->checkFall();
  driver.step();
  EXPECT_FALSE(fly->getIsFlying());
  EXPECT_FALSE(round->getHasRoot());
  EXPECT_EQ(collected, (std::vector<double>{8}));
  EXPECT_TRUE(occupied().empty());
  const eng::Vec2 stopped = first->getPosition();
  // More after-fall steps while the next cluster waits change nothing.
  round->afterBallFall();
  round->afterBallFall();
  driver.step(30);
  EXPECT_EQ(first->getPosition(), stopped);

  ASSERT_TRUE(driver.stepUntil([&] { return round->getCurrentRound() != first; }, 90));
  EXPECT_EQ(round->getCurrentRound(), second);
  settleRound();
  driver.step(90);
  EXPECT_EQ(round->getCurrentRound(), second);
  EXPECT_EQ(round->getRounds().size(), 1u);
  EXPECT_TRUE(round->getHasRoot());
  EXPECT_FALSE(fly->getIsFlying());
  EXPECT_NEAR(centreWorld().y, kCentreY, 1e-2);
  ASSERT_NE(ballAt(19, 20), nullptr);
  EXPECT_EQ(ballAt(19, 20)->getColorType(), 4);
}

TEST_F(FlyTest, AShotIntoTheMachineKnocksTheClusterUntilTheMachineGoes) {
  std::vector<double> collected;
  eng::NotificationCenter::getInstance().addObserver(
      this, "MossfinCollectChanged",
      [&collected](const eng::Value& v) { collected.push_back(v["msg"].asInt()); });
  const std::string upper = clusterRows({{20, 20, 21}, {21, 20, 30}});
  const std::string lower = clusterRows({{20, 20, 21}, {19, 20, 40}, {21, 20, 50}}, 1);
  start(grid(upper + "," + lower));
  ChessLayoutSingleRound* first = round->getCurrentRound();
  ChessLayoutSingleRound* second = round->getRounds().back().get();
  const eng::Vec2 before = first->getPosition();

  // Straight up into the machine: it swallows the shot and goes 1.25 s later.
  shoot({768, 600}, {0, 1}, 3);
  landRound();
  ASSERT_TRUE(fly->getIsFlying());
  const double landed = now();
  ASSERT_TRUE(driver.stepUntil([&] { return !collected.empty(); }, 120));
  EXPECT_EQ(collected, (std::vector<double>{8}));
  EXPECT_NEAR(now() - landed, 1.25, 1.5 / 60);
  // The flight stops with the cluster at the fall check 1.3 s after the landing, before it
  // would have run out (1.43 s).
  ASSERT_TRUE(driver.stepUntil([&] { return !fly->getIsFlying(); }, 10));
  EXPECT_NEAR(now() - landed, 1.3, 1.5 / 60);
  EXPECT_FALSE(round->getHasRoot());
  EXPECT_TRUE(occupied().empty());
  EXPECT_GT((first->getPosition() - before).y, 300);

  ASSERT_TRUE(driver.stepUntil([&] { return round->getCurrentRound() == second; }, 90));
  settleRound();
  EXPECT_TRUE(round->getHasRoot());
  EXPECT_FALSE(fly->getIsFlying());
  EXPECT_NEAR(centreWorld().y, kCentreY, 1e-2);
  EXPECT_EQ(ballAt(21, 20)->getColorType(), 3);
}

TEST_F(FlyTest, SpecialEffectsPickCellsOfTheCore) {
  std::vector<ClusterBall> balls{{20, 20, 21}};
  for (int c = 14; c <= 26; ++c) {
    if (c != 20) balls.push_back({c, 20, 10});
  }
  for (int r = 13; r <= 27; ++r) {
    if (r != 20) balls.push_back({20, r, 10});
  }
  start(balls);
  std::set<std::pair<int, int>> picked;
  for (int i = 0; i < 200; ++i) {
    for (bool wantEmpty : {false, true}) {
      MyTile* t = round->getGoodTile(wantEmpty, false, true);
      ASSERT_NE(t, nullptr);
      EXPECT_TRUE(ChessLayoutFly::isCoreTile(t->getCol(), t->getRow()))
          << t->getCol() << "," << t->getRow();
      EXPECT_EQ(t->getBaseBall() == nullptr, wantEmpty);
      EXPECT_NE(t, cell(20, 20));
      picked.insert({t->getCol(), t->getRow()});
    }
  }
  // The core's balls and the empty cells beside them all come up.
  EXPECT_GT(picked.size(), 30u);
}

}  // namespace
}  // namespace game
