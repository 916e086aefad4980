// The aim guide's traced path: walls, ball circles, the fire ball's straight line, the top
// wall by board mode, and the landing it predicts against real shots.

#include <cmath>
#include <numbers>

#include "GuideFixture.h"

namespace game {
namespace {

using gametest::GuideTest;

constexpr float kStub = 26.0f;
constexpr double kTouch = 73.372;

// Three full rows in five colours.
constexpr const char* kCluster =
    "[[10, 20, 30, 40, 50, 10, 20, 30, 40, 50, 10],"
    " [20, 30, 40, 50, 10, 20, 30, 40, 50, 10],"
    " [30, 40, 50, 10, 20, 30, 40, 50, 10, 20, 30]]";

eng::Vec2 atDegrees(double degrees) {
  const double r = degrees * std::numbers::pi / 180;
  return {static_cast<float>(std::cos(r)), static_cast<float>(std::sin(r))};
}

// Distance from `q` to the line through `p` along unit `d`.
double lineDistance(eng::Vec2 p, eng::Vec2 d, eng::Vec2 q) {
  return std::fabs(static_cast<double>(q.x - p.x) * d.y - static_cast<double>(q.y - p.y) * d.x);
}

TEST_F(GuideTest, AVerticalAimUpAnEmptyColumnEndsAQuarterBallBelowTheTopWall) {
  ASSERT_TRUE(prepare("[[10]]"));
  for (eng::Vec2 d : {eng::Vec2(0, 1), eng::Vec2(0.0009f, 1)}) {
    SCOPED_TRACE(d.x);
    const auto path = trace(d);
    ASSERT_EQ(path.size(), 2u);
    EXPECT_EQ(path[0], kLauncher);
    EXPECT_FLOAT_EQ(path[1].x, kLauncher.x);  // a near-vertical aim is traced as vertical
    EXPECT_NEAR(path[1].y, topWall() - kStub, 1e-3);
  }
}

TEST_F(GuideTest, ABallUpTo73Point372OffTheAimLineStopsThePath) {
  // One ball straight above the launcher, at (768, top wall).
  ASSERT_TRUE(prepare("[[0, 0, 0, 0, 0, 10]]"));
  const eng::Vec2 q = worldOf(5, 0);
  ASSERT_NEAR(q.x, kLauncher.x, 1e-3);
  struct Case {
    float offset;
    bool hits;
  };
  for (const Case c : {Case{0, true}, Case{50, true}, Case{73.3f, true}, Case{73.4f, false}}) {
    SCOPED_TRACE(c.offset);
    guide->setStartPos(kLauncher + eng::Vec2(c.offset, 0));
    const auto path = trace({0, 1});
    ASSERT_EQ(path.size(), 2u);
    const double rise = c.hits ? std::sqrt(kTouch * kTouch - c.offset * c.offset) : 0;
    const double end = c.hits ? q.y - rise + kStub : topWall() - kStub;
    EXPECT_NEAR(path[1].y, end, 1e-3);
  }

  // The whole line through the start counts: from inside the circle the crossing behind the
  // start is the nearest point, nearer than the top wall ahead.
  guide->setStartPos(q - eng::Vec2(0, 50));
  const auto inside = trace({0, 1});
  ASSERT_EQ(inside.size(), 2u);
  EXPECT_NEAR(inside[1].y, q.y - kTouch + kStub, 1e-3);

  // A slanted aim: the same rule through the line's nearest approach to the ball.
  guide->setStartPos(kLauncher);
  const eng::Vec2 toBall = (q - kLauncher).normalized();
  const double span = q.distance(kLauncher);
  for (double off : {73.3, 73.45}) {
    SCOPED_TRACE(off);
    const eng::Vec2 d = toBall.rotated(static_cast<float>(std::asin(off / span)));
    const auto path = trace(d);
    ASSERT_EQ(path.size(), 2u);
    const eng::Vec2 contact = path[1] - guide->getDirection() * kStub;
    EXPECT_NEAR(lineDistance(kLauncher, d, contact), 0, 1e-2);
    if (off < kTouch) {
      EXPECT_NEAR(contact.distance(q), kTouch, 1e-2);
    } else {
      EXPECT_NEAR(contact.y, topWall(), 1e-2);  // it passes the ball and meets the top
    }
  }
}

TEST_F(GuideTest, AFireBallDrawsOneStraightLineThroughTheBallsToTheFirstWallAndTwoBallsOn) {
  ASSERT_TRUE(prepare(kCluster));
  const eng::Vec2 lowest = worldOf(5, 2);
  struct Case {
    BallType kind;
    eng::Vec2 d;
  };
  const Case cases[] = {{BallType::Normal, {0, 1}},
                        {BallType::FireBall, {0, 1}},
                        {BallType::FireBall, atDegrees(72)},
                        {BallType::FireBall, atDegrees(40)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    aim.kind = c.kind;
    const auto path = trace(c.d);
    ASSERT_EQ(path.size(), 2u);
    if (c.kind == BallType::Normal) {
      EXPECT_NEAR(path[1].y, lowest.y - kTouch + kStub, 1e-3);
      continue;
    }
    // The first wall along the aim: the top one, or the right one for a flat aim.
    const double toTop = (topWall() - kLauncher.y) / c.d.y;
    const double toRight = (rightWall() - kLauncher.x) / c.d.x;
    const double t = std::min(toTop, c.d.x > 0 ? toRight : toTop);
    EXPECT_NEAR(path[1].x, kLauncher.x + (t + 208) * c.d.x, 1e-2);
    EXPECT_NEAR(path[1].y, kLauncher.y + (t + 208) * c.d.y, 1e-2);
    EXPECT_EQ(guide->getDirection(), c.d.normalized());  // no bounce
  }
}

TEST_F(GuideTest, TheTopWallEndsThePathOnTheRowBoardAndBouncesItElsewhere) {
  const eng::Vec2 d = atDegrees(72);
  for (bool reflecting : {false, true}) {
    SCOPED_TRACE(reflecting ? "top reflection" : "row board");
    ASSERT_TRUE(prepare("[[10]]", reflecting));
    EXPECT_EQ(board->getTopReflection(), reflecting);
    const auto path = trace(d);
    const double across = (topWall() - kLauncher.y) / d.y * d.x;
    // The first corner: 26 units into the direction after the top wall.
    ASSERT_GE(path.size(), 2u);
    EXPECT_NEAR(path[1].x, kLauncher.x + across + kStub * d.x, 1e-2);
    EXPECT_NEAR(path[1].y, topWall() - kStub * d.y, 1e-2);
    if (!reflecting) {
      EXPECT_EQ(path.size(), 2u);
      continue;
    }
    // Down to the right wall, then the bottom wall, which ends it a quarter ball back up.
    ASSERT_EQ(path.size(), 4u);
    EXPECT_NEAR(path[2].x, rightWall() - kStub * d.x, 1e-2);
    EXPECT_NEAR(path[3].y, 52 + kStub * d.y, 1e-2);
    EXPECT_GT(guide->getDirection().y, 0);
  }
}

TEST_F(GuideTest, AVerticalAimBouncedDownByTheTopWallGoesOnDownToTheBottom) {
  ASSERT_TRUE(prepare("[[10]]", true));
  const auto path = trace({0, 1});
  ASSERT_EQ(path.size(), 3u);
  EXPECT_NEAR(path[1].y, topWall() - kStub, 1e-3);
  EXPECT_NEAR(path[2].y, 52 + kStub, 1e-3);
  EXPECT_FLOAT_EQ(path[2].x, kLauncher.x);
}

TEST_F(GuideTest, ThePredictedLandingIsWhereARealShotTouchesTheCluster) {
  for (double degrees : {60.0, 40.0, 25.0, 150.0, 121.0, 20.0}) {
    SCOPED_TRACE(degrees);
    sound.effects.clear();
    ASSERT_TRUE(prepare(kCluster));
    const eng::Vec2 d = atDegrees(degrees);
    const auto path = trace(d);
    ASSERT_GE(path.size(), 2u);
    const size_t bounces = path.size() - 2;
    const eng::Vec2 contact = path.back() - guide->getDirection() * kStub;

    BaseBall* shot = fire(kLauncher, d, 9);
    land(240);
    ASSERT_FALSE(shot->getIsMoving());
    ASSERT_NE(shot->getBallReadyToTouch(), nullptr);
    EXPECT_LT(board->getImpactPos().distance(contact), 3.0f);
    EXPECT_EQ(board->getImpactDirection().x > 0, guide->getDirection().x > 0);
    EXPECT_EQ(static_cast<size_t>(sound.count("sfx_ball_bounce_wall.mp3")), bounces);
    // The ball the shot touched is the one whose circle the trace met.
    BaseBall* touched = shot->getBallReadyToTouch();
    const eng::Vec2 centre = touched->getParent()->convertToWorldSpace(touched->getPosition());
    EXPECT_NEAR(centre.distance(contact), kTouch, 2.0);
  }
}

}  // namespace
}  // namespace game
