// Touches on the launcher: the aim window, the change-ball area, the shoot lock, the aim line
// and arrow, and what a shot hands to the board.

#include <cmath>
#include <numbers>

#include "ShooterFixture.h"

namespace game {
namespace {

using gametest::ShooterTest;

constexpr const char* kTwoColours = "[[10, 20, 10, 20, 10, 20, 10, 20, 10, 20, 10]]";

// tan 15° × 600 rounded down and up to a 1/1024 step: the nearest touch points on each side
// of the 15° edge that the screen's coordinates hold exactly.
float below15() {
  return std::floor(600.0 * std::tan(std::numbers::pi / 12) * 1024) / 1024;
}
float above15() {
  return std::ceil(600.0 * std::tan(std::numbers::pi / 12) * 1024) / 1024;
}

TEST_F(ShooterTest, OnlyTouchesStrictlyBetween15And165DegreesAboveTheLauncherFire) {
  ASSERT_TRUE(start(kTwoColours));
  struct Case {
    const char* name;
    eng::Vec2 p;  // in the launcher's coordinates
    bool fires;
  };
  const Case cases[] = {
      {"just under 15°", {600, below15()}, false},
      {"just over 15°", {600, above15()}, true},
      {"just over 165°", {-600, below15()}, false},
      {"just under 165°", {-600, above15()}, true},
      {"below the origin", {300, -0.5f}, false},
      {"below the origin, left", {-500, -40}, false},
      {"208 from the base, straight up", {0, 38}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(waitReady());
    BaseBall* current = shooterNode->getCurrentBall();
    ASSERT_NE(current, nullptr);
    driver.touchBegan(at(c.p));
    driver.step();
    // A good aim draws the line and turns the arrow toward the finger; a bad one hides both.
    EXPECT_EQ(shooterNode->getGuideBall()->getIsShowing(), c.fires);
    EXPECT_EQ(shooterNode->getAimArrow()->isVisible(), c.fires);
    if (c.fires) {
      const double degrees = std::atan2(c.p.y, c.p.x) * 180 / std::numbers::pi;
      EXPECT_NEAR(shooterNode->getAimArrow()->getRotation(), 90 - degrees, 1e-3);
      EXPECT_GE(shooterNode->getGuideBall()->getLogedPos().size(), 2u);
    }
    driver.touchEnded(at(c.p));
    EXPECT_EQ(board->getFlyingBall() == current, c.fires);
    EXPECT_EQ(shooterNode->getCurrentBall() != current, c.fires);
    EXPECT_FALSE(shooterNode->getGuideBall()->getIsShowing());
    EXPECT_FALSE(shooterNode->getAimArrow()->isVisible());
    if (c.fires) {
      EXPECT_TRUE(current->getIsMoving());
      const eng::Vec2 d = current->getDirection();
      EXPECT_NEAR(d.x, c.p.normalized().x, 1e-6);
      EXPECT_NEAR(d.y, c.p.normalized().y, 1e-6);
    }
  }
}

TEST_F(ShooterTest, AStraightUpAimIsExactlyVertical) {
  EXPECT_EQ(Shooter::getDirectionByTargetNode({0.0009f, 1}), eng::Vec2(0, 1));
  EXPECT_EQ(Shooter::getDirectionByTargetNode({-0.5f, 600}), eng::Vec2(0, 1));
  const eng::Vec2 d = Shooter::getDirectionByTargetNode({3, 4});
  EXPECT_FLOAT_EQ(d.x, 0.6f);
  EXPECT_FLOAT_EQ(d.y, 0.8f);
}

TEST_F(ShooterTest, ATouchInTheChangeBallAreaSwapsTheBallsAndNeverFires) {
  ASSERT_TRUE(start(kTwoColours, 30, ", \"Bubbles\": [10, 20]"));
  ASSERT_TRUE(waitReady());
  BaseBall* first = shooterNode->getCurrentBall();
  BaseBall* second = shooterNode->getNextBall();
  ASSERT_EQ(first->getColorType(), 1);
  ASSERT_EQ(second->getColorType(), 2);

  // Just inside the 208 circle around the base sprite at (0, -170).
  const eng::Vec2 inside = at(207.9f, -170);
  driver.touchBegan(inside);
  EXPECT_EQ(shooterNode->getCurrentBall(), second);
  EXPECT_EQ(shooterNode->getNextBall(), first);
  EXPECT_EQ(sound.count("sfx_ball_exchange.mp3"), 1);
  EXPECT_FALSE(shooterNode->getIsTouching());  // the touch was not claimed
  driver.touchMoved(at(0, 600));
  driver.touchEnded(at(0, 600));
  EXPECT_EQ(board->getFlyingBall(), nullptr);

  // The exchange slides both balls to their slots in the move time, locked meanwhile.
  EXPECT_TRUE(shooterNode->getIsLock());
  driver.stepSeconds(Shooter::kMoveTime + 0.05);
  EXPECT_EQ(second->getPosition(), Shooter::kSlotAnchors[0]);
  EXPECT_EQ(first->getPosition(), Shooter::kSlotAnchors[1]);
  EXPECT_FLOAT_EQ(second->getScale(), 1.0f);
  EXPECT_FLOAT_EQ(first->getScale(), Shooter::kNextBallScale);
  EXPECT_EQ(second->getLocalZOrder(), Shooter::kCurrentBallZ);

  // On the circle itself the touch is outside the area (and here below the launcher).
  ASSERT_TRUE(waitReady());
  driver.touchBegan(at(208, -170));
  driver.touchEnded(at(208, -170));
  EXPECT_EQ(shooterNode->getCurrentBall(), second);
  EXPECT_EQ(board->getFlyingBall(), nullptr);
}

TEST_F(ShooterTest, AFingerDownDuringTheShootLockFiresOnlyIfItMovesAfterTheLock) {
  ASSERT_TRUE(start(kTwoColours));
  const eng::Vec2 up = at(0, 700);
  for (bool moves : {false, true}) {
    SCOPED_TRACE(moves ? "moved after the lock" : "not moved");
    ASSERT_TRUE(waitReady());
    BaseBall* current = shooterNode->getCurrentBall();
    shooterNode->lockForShootTime(0.2f);
    driver.touchBegan(up);
    EXPECT_FALSE(shooterNode->getIsTouching());
    EXPECT_FALSE(shooterNode->getGuideBall()->getIsShowing());
    driver.stepSeconds(0.25);
    if (moves) driver.touchMoved(up);
    driver.touchEnded(up);
    EXPECT_EQ(board->getFlyingBall() == current, moves);
  }
}

TEST_F(ShooterTest, AShotSpendsNothingForAPlainBallAndLetsTheBoardMarkItsSpecialBalls) {
  // A shot breaker in view is marked at the shot; the free booster forgets the last shot.
  ASSERT_TRUE(start("[[10, 20, 0, 0, 0, 0, 0, 0, 0, 231]]"));
  ASSERT_TRUE(waitReady());
  BaseBall* breaker = ballAt(9, 0);
  ASSERT_NE(breaker, nullptr);
  EXPECT_FALSE(breaker->getIsIncreasing());
  BaseBall* current = shooterNode->getCurrentBall();
  orb->setIsKeep(true);  // a mark left from before
  tapAt(at(0, 700));
  EXPECT_EQ(board->getFlyingBall(), current);
  EXPECT_TRUE(breaker->getIsIncreasing());
  EXPECT_FALSE(ballAt(0, 0)->getIsIncreasing());
  EXPECT_FALSE(orb->getIsKeep());
  EXPECT_EQ(sound.count("sfx_ball_shoot.mp3"), 1);
  EXPECT_TRUE(toolPosts.empty());
  EXPECT_TRUE(shooterScene.items.empty());
  // The next ball moved up and a new next ball was made.
  EXPECT_NE(shooterNode->getCurrentBall(), nullptr);
  EXPECT_NE(shooterNode->getNextBall(), nullptr);
  EXPECT_EQ(shooterNode->getBallRealCount(), 29);
}

}  // namespace
}  // namespace game
