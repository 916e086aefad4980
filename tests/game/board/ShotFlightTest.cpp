// The shot in flight: sub-steps and the frame cap, walls and the top edge, contact with the
// cluster, the landing slot, fire balls and the bottom edge.

#include <cmath>

#include "BoardFixture.h"

namespace game {
namespace {

using gametest::BoardTest;

// Moves `p` toward `target` until the board's float distance is within `limit`.
eng::Vec2 within(eng::Vec2 p, eng::Vec2 target, float limit) {
  while (p.distance(target) > limit) p.y = std::nextafter(p.y, target.y);
  return p;
}

TEST_F(BoardTest, AShotTravelsOneUnitPerSubStepAndAtMostFiveHundredAFrame) {
  ASSERT_TRUE(build("[[10]]"));
  settle();
  BaseBall* shot = fire({768, 300}, {0, 1}, 2);

  // One frame at 60 frames per second: 2912 / 60 units.
  driver.step();
  EXPECT_NEAR(shot->getPositionY() - 300, 2912.0f / 60, 0.01f);
  EXPECT_TRUE(shot->getIsMoving());
  EXPECT_TRUE(board->getIsLock());  // the board stays locked while a shot flies

  // A long frame simulates no more than 500 sub-steps of flight.
  const float before = shot->getPositionY();
  board->checkMovingBall(0.5f, shot, false);
  EXPECT_NEAR(shot->getPositionY() - before, 500.0f, 0.01f);
  // Uncapped, the whole time is flown.
  const float y = shot->getPositionY();
  board->checkMovingBall(0.1f, shot, true);
  EXPECT_NEAR(shot->getPositionY() - y, 291.2f, 0.05f);
}

TEST_F(BoardTest, ContactDistanceIs73Point372AndForAFireBall105Point04) {
  ASSERT_TRUE(build("[[0, 0, 0, 0, 0, 10, 10]]"));
  settle();
  const eng::Vec2 target = worldOf(5, 0);
  struct Case {
    BallType kind;
    float distance;
    bool touches;
  };
  const Case cases[] = {
      {BallType::Normal, ChessLayout::kTouchDistance, true},
      {BallType::Normal, 73.4f, false},
      {BallType::FireBall, ChessLayout::kFireTouchDistance, true},
      {BallType::FireBall, 105.1f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    BaseBall* ball = BaseBall::create(c.kind);
    ball->setColorType(3);
    board->addChild(ball);
    eng::Vec2 at = target - eng::Vec2(0, c.distance);
    if (c.touches) at = within(at, target, c.distance);
    ball->setPosition(at);
    ball->setDirection({0, -1});
    ball->setIsMoving(true);
    ball->setFlyingTime(0);
    ball->updateNextPos();
    EXPECT_EQ(board->checkTouchBall(ball), c.touches);
    ball->removeFromParent();
  }
  // The fire ball that touched burnt the ball it touched.
  EXPECT_EQ(ballAt(5, 0), nullptr);
  EXPECT_NE(ballAt(6, 0), nullptr);
}

TEST_F(BoardTest, SlotTiesGoToTheEarlierSlot) {
  const std::vector<eng::Vec2> slots = {{0, 0}, {2, 0}, {1, 5}, {1, -5}};
  const auto all = [](const eng::Vec2&) { return true; };
  EXPECT_EQ(ChessLayout::pickLandingSlot(slots, {1, 0}, all), eng::Vec2(0, 0));
  EXPECT_EQ(ChessLayout::pickLandingSlot(slots, {1.1f, 0}, all), eng::Vec2(2, 0));
  EXPECT_EQ(ChessLayout::pickLandingSlot(slots, {1, 2.5f}, all), eng::Vec2(1, 5));
  // Filtered slots never win; with none left the nearest of all is taken.
  const auto notFirst = [](const eng::Vec2& s) { return s != eng::Vec2(0, 0); };
  EXPECT_EQ(ChessLayout::pickLandingSlot(slots, {0, 0}, notFirst), eng::Vec2(2, 0));
  const auto none = [](const eng::Vec2&) { return false; };
  EXPECT_EQ(ChessLayout::pickLandingSlot(slots, {1, -4}, none), eng::Vec2(1, -5));
}

TEST_F(BoardTest, RowBoardSlotsStayInsideTheWallsAndBelowTheTop) {
  ASSERT_TRUE(build("[[10]]"));
  settle();
  BaseBall* corner = ballAt(0, 0);
  // A shot left of the corner ball: the slots at 120°, 180° and 240° lie on or beyond the
  // left wall and the one at 60° above the top, so the nearest slot left is below right.
  BaseBall* shot = BaseBall::create(BallType::Normal);
  board->addChild(shot);
  const eng::Vec2 c = worldOf(0, 0);
  shot->setPosition(c + eng::Vec2(-60, 10));
  const eng::Vec2 slot = board->getTouchPosForBall(shot, corner);
  const eng::Vec2 wall = board->getWallReference()->convertToWorldSpace(eng::Vec2());
  EXPECT_GT(slot.x, wall.x);
  EXPECT_LT(slot.y, wall.y);
  EXPECT_NEAR(slot.x, worldOf(0, 1).x, 0.01f);
  EXPECT_NEAR(slot.y, worldOf(0, 1).y, 0.01f);
}

TEST_F(BoardTest, SideWallsReflectAndTheTopEdgeHoldsTheShot) {
  ASSERT_TRUE(build("[[10]]"));
  settle();
  // Aimed to the right: bounces off the right wall, then sticks to the top row.
  BaseBall* shot = fire({900, 400}, {0.5f, 1}, 4);
  land();
  EXPECT_GE(sound.count("sfx_ball_bounce_wall.mp3"), 2);  // the wall and the top edge
  ASSERT_FALSE(shot->getIsMoving());
  EXPECT_EQ(shot->getParent(), board->getElementRoot());
  EXPECT_EQ(shot->getRow(), 0);
  EXPECT_EQ(ballAt(shot->getCol(), 0), shot);
}

TEST_F(BoardTest, TopEdgeSnapsToTheColumnUnderTheShot) {
  ASSERT_TRUE(build("[[10]]"));
  settle();
  // A centre that reaches y >= 0 on the element root at x = 530 goes to row 0, column 5.
  const eng::Vec2 start = board->getElementRoot()->convertToWorldSpace({530, -10});
  BaseBall* shot = fire(start, {0, 1}, 3);
  driver.step();
  ASSERT_FALSE(shot->getIsMoving());
  EXPECT_EQ(ballAt(5, 0), shot);
  EXPECT_EQ(shot->getPosition(), board->getPosFromIndex(5, 0));
  // Below the top the answer is no.
  BaseBall* low = BaseBall::create(BallType::Normal);
  board->addChild(low);
  low->setPosition(board->getElementRoot()->convertToWorldSpace({530, -0.5f}));
  low->setIsMoving(true);
  EXPECT_FALSE(board->checkTopWall(low));
  EXPECT_TRUE(low->getIsMoving());
}

TEST_F(BoardTest, AShotComesToRestInTheSlotNextToTheBallItTouched) {
  ASSERT_TRUE(build("[[0, 0, 0, 0, 0, 10]]"));
  settle();
  const eng::Vec2 aim = worldOf(5, 1);
  BaseBall* shot = fire({aim.x, 400}, {0, 1}, 2);
  land();
  EXPECT_EQ(ballAt(5, 1), shot);
  EXPECT_EQ(shot->getBallReadyToTouch(), ballAt(5, 0));
  EXPECT_NEAR(shot->getPositionX(), board->getPosFromIndex(5, 1).x, 0.001f);
  EXPECT_NEAR(shot->getPositionY(), board->getPosFromIndex(5, 1).y, 0.001f);
  EXPECT_EQ(board->getLandedBall(), shot);
  EXPECT_NEAR(board->getImpactPos().x, aim.x, 0.01f);
  EXPECT_EQ(board->getImpactDirection(), eng::Vec2(0, 1));
  EXPECT_TRUE(board->getHasLandedOnce());
}

TEST_F(BoardTest, FireBallBurnsThroughPlainBallsAndStopsAtARoot) {
  ASSERT_TRUE(build("[[0, 0, 0, 0, 0, 11], [0, 0, 0, 0, 10], [0, 0, 0, 0, 0, 10]]"));
  link();
  settle();
  eng::RefPtr<BaseBall> fireBall = fireUpInto(5, 0, 0, BallType::FireBall);
  driver.stepUntil([&] { return !board->getFlyingBall(); }, 200);
  EXPECT_EQ(ballAt(5, 2), nullptr);
  EXPECT_EQ(ballAt(4, 1), nullptr);
  EXPECT_NE(ballAt(5, 0), nullptr);  // the root stays
  // The fire ball never lands: it is removed and a fall check follows.
  EXPECT_EQ(board->getLandedBall(), nullptr);
  EXPECT_EQ(freeBooster.calls, std::vector<std::string>{});
  driver.step(30);
  EXPECT_EQ(fireBall->getParent(), nullptr);
}

TEST_F(BoardTest, FireBallLeavingTheBoardAreaEndsItsFlight) {
  ASSERT_TRUE(build("[[10]]"));
  settle();
  BaseBall* fireBall = fire({1200, 400}, {1, 0}, 0, BallType::FireBall);
  driver.stepUntil([&] { return !board->getFlyingBall(); }, 200);
  EXPECT_EQ(board->getFlyingBall(), nullptr);
  EXPECT_GT(fireBall->getPositionX(), board->getRightEdge() + 104);
}

TEST_F(BoardTest, AShotBelowTheBottomEdgeIsDiscarded) {
  ASSERT_TRUE(build("[[10]]"));
  link();
  settle();
  BaseBall* shot = fire({768, 300}, {0, -1}, 2);
  land();
  EXPECT_TRUE(shot->getIsClearByEdge());
  EXPECT_EQ(board->getLandedBall(), nullptr);
  EXPECT_FALSE(board->getHasLandedOnce());
  // The meters settle their charge: the shot counts as one that cleared nothing.
  EXPECT_EQ(freeBooster.calls, std::vector<std::string>{"deal"});
  EXPECT_EQ(fireButton.calls, std::vector<std::string>{"deal"});
}

}  // namespace
}  // namespace game
