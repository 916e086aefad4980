// Falling: the ball becomes a Box2D body on the board layer.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <memory>

#include "BallFixture.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "game/balls/FallBoard.h"
#include "game/balls/LookParts.h"
#include "game/board/MyTile.h"

namespace game {
namespace {

class BallFall : public gametest::BallTest {
 protected:
  void SetUp() override {
    BallTest::SetUp();
    // The test's board is its layer node; the hooks hand the ball to this fixture.
    FallBoard::setHooks([this](ChessLayout* b) { return b == board() ? layer : nullptr; },
                        [this](ChessLayout* b, BaseBall* ball) {
                          // Only balls handed over for this test's board are recorded.
                          if (b == board()) falling.push_back(ball);
                        });
  }
  void TearDown() override {
    // The hooks capture this fixture, so they are dropped before it is destroyed; a later fall
    // would otherwise call into a dead object.
    FallBoard::setHooks({}, {});
    BallTest::TearDown();
  }
  // The layer's address stands in for the board: the hooks above compare it and answer with the
  // layer itself.
  ChessLayout* board() { return reinterpret_cast<ChessLayout*>(layer); }

  std::unique_ptr<b2World> world = std::make_unique<b2World>(b2Vec2(0, -10));
  std::vector<BaseBall*> falling;
};

TEST_F(BallFall, BecomesADynamicCircleOnTheBoardLayer) {
  eng::RefPtr<MyTile> cell(MyTile::create(2, 3));
  BaseBall* ball = addBall(BallType::Normal, {40, 60}, 3);
  cell->setBaseBall(ball);
  cell->ballFall(world.get(), board());

  EXPECT_EQ(cell->getBaseBall(), nullptr);
  EXPECT_EQ(falling, std::vector<BaseBall*>{ball});
  EXPECT_EQ(ball->getParent(), layer);
  // The root stands at (100, 200) on the layer, so (40, 60) under the root becomes (140, 260)
  // under the layer.
  EXPECT_EQ(ball->getPosition(), eng::Vec2(140, 260));  // same place on screen

  b2Body* body = ball->getBody();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(world->GetBodyCount(), 1);
  EXPECT_EQ(body->GetType(), b2_dynamicBody);
  // Box2D works in metres at 32 points each: 140 points are 4.375 m and 260 are 8.125 m.
  EXPECT_FLOAT_EQ(body->GetPosition().x, 140 / 32.0f);
  EXPECT_FLOAT_EQ(body->GetPosition().y, 260 / 32.0f);
  // The settings from here to the gravity scale equal Box2D's own defaults for a body.
  EXPECT_EQ(body->GetAngle(), 0);
  EXPECT_EQ(body->GetAngularVelocity(), 0);
  EXPECT_EQ(body->GetLinearDamping(), 0);
  EXPECT_EQ(body->GetAngularDamping(), 0);
  EXPECT_TRUE(body->IsSleepingAllowed());
  EXPECT_TRUE(body->IsAwake());
  EXPECT_TRUE(body->IsEnabled());
  EXPECT_FALSE(body->IsFixedRotation());
  EXPECT_FALSE(body->IsBullet());
  EXPECT_EQ(body->GetGravityScale(), 1);
  // The body points back to its ball, so code that walks the world's bodies can find the node.
  EXPECT_EQ(body->GetUserData().pointer, reinterpret_cast<uintptr_t>(ball));

  b2Fixture* fixture = body->GetFixtureList();
  ASSERT_NE(fixture, nullptr);
  EXPECT_EQ(fixture->GetNext(), nullptr);
  ASSERT_EQ(fixture->GetType(), b2Shape::e_circle);
  const auto* circle = static_cast<const b2CircleShape*>(fixture->GetShape());
  // 1.625 m is 52 points at 32 points a metre.
  EXPECT_FLOAT_EQ(circle->m_radius, 1.625f);
  EXPECT_EQ(circle->m_p, b2Vec2(0, 0));
  EXPECT_FLOAT_EQ(fixture->GetFriction(), 0.1f);
  EXPECT_FLOAT_EQ(fixture->GetRestitution(), 0.6f);
  EXPECT_FLOAT_EQ(fixture->GetDensity(), 1.0f);
  EXPECT_FALSE(fixture->IsSensor());
  // These are Box2D's default filter values, so falling balls collide with one another.
  EXPECT_EQ(fixture->GetFilterData().categoryBits, 0x0001);
  EXPECT_EQ(fixture->GetFilterData().maskBits, 0xFFFF);
  EXPECT_EQ(fixture->GetFilterData().groupIndex, 0);

  // Removing the body destroys it in the world, clears the ball's pointer and takes the ball off
  // the layer.
  ball->removeBody();
  EXPECT_EQ(world->GetBodyCount(), 0);
  EXPECT_EQ(ball->getBody(), nullptr);
  EXPECT_EQ(find(layer, "base_ball_3.png"), nullptr);
}

TEST_F(BallFall, StartsSidewaysAndDownAndIsThrownUpwardAtTheWin) {
  float minX = 100, maxX = -100, minY = 100, maxY = -100;
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    eng::Random::global().seed(seed);
    // A second generator with the same seed foretells the two draws of fall(): sideways speed
    // first, then downward speed. A further draw before them would break the match.
    eng::Random expected(seed);
    const float r1 = static_cast<float>(expected.fraction());
    const float r2 = static_cast<float>(expected.fraction());
    BaseBall* ball = addBall(BallType::Normal, {0, 0}, 1);
    ball->fall(world.get(), board());
    const b2Vec2 v = ball->getBody()->GetLinearVelocity();
    EXPECT_FLOAT_EQ(v.x, -10 + 20 * r1);
    EXPECT_FLOAT_EQ(v.y, -15 + 10 * r2);
    minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
    minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);

    // The body is put to sleep first, so the check below proves that the throw wakes it.
    ball->getBody()->SetAwake(false);
    ball->flyToAir();
    const b2Vec2 up = ball->getBody()->GetLinearVelocity();
    EXPECT_TRUE(ball->getBody()->IsAwake());
    // In points a second the throw is within 500 to either side and from 1000 up to 1200 upward,
    // each divided by 32.
    EXPECT_GE(up.x, -15.625f);
    EXPECT_LT(up.x, 15.625f);
    EXPECT_GE(up.y, 31.25f);
    EXPECT_LT(up.y, 37.5f);
    ball->removeBody();
  }
  // Over 200 seeds the extremes have to come near the ends of -10 to 10 and -15 to -5, which a
  // narrower range would fail.
  EXPECT_LT(minX, -9);
  EXPECT_GT(maxX, 9);
  EXPECT_LT(minY, -14);
  EXPECT_GT(maxY, -6);
}

TEST_F(BallFall, BlackHoleDisappearsInPlaceInsteadOfFalling) {
  eng::RefPtr<MyTile> cell(MyTile::create(0, 0));
  BaseBall* hole = addBall(BallType::BlackHole, {40, 60});
  eng::RefPtr<BaseBall> watch(hole);
  cell->setBaseBall(hole);
  // The cell is emptied as for any fall, but the hole gets no body and is not handed to the board;
  // it vanishes under its old parent within 0.25 s.
  cell->ballFall(world.get(), board());
  EXPECT_EQ(cell->getBaseBall(), nullptr);
  EXPECT_EQ(hole->getBody(), nullptr);
  EXPECT_EQ(world->GetBodyCount(), 0);
  EXPECT_TRUE(falling.empty());
  EXPECT_EQ(hole->getParent(), root);
  driver.stepSeconds(0.25);
  EXPECT_EQ(hole->getParent(), nullptr);
}

TEST_F(BallFall, WheelTakesItsPlateAlong) {
  BaseBall* wheel = addBall(BallType::WheelClockwise, {40, 60});
  eng::Node* plate = wheel->getSpecialNode();
  ASSERT_EQ(plate->getParent(), root);
  wheel->fall(world.get(), board());
  // The plate moves from the root into the wheel's look, centred on it, and so follows the falling
  // body.
  EXPECT_EQ(plate->getParent(), wheel->getMainLook());
  EXPECT_EQ(plate->getPosition(), LookParts::centreOf(wheel->getMainLook()));
  EXPECT_EQ(wheel->getParent(), layer);
}

TEST_F(BallFall, UnshownBallIsShownBeforeItFalls) {
  // Created directly and never shown, so it has no look yet; fall() has to build one first.
  BaseBall* ball = BaseBall::create(BallType::Blocker);
  ball->setPosition({10, 10});
  root->addChild(ball);
  ball->fall(world.get(), board());
  ASSERT_NE(ball->getMainLook(), nullptr);
  EXPECT_TRUE(ball->getIsInView());
  EXPECT_NE(ball->getBody(), nullptr);
}

TEST_F(BallFall, AWobbleUnderWayEndsWhereTheBallFellFrom) {
  BaseBall* ball = addBall(BallType::Normal, {40, 60}, 1);
  ball->hitEffect({0, 60}, 3);  // out by (40, 0) and back
  driver.step(3);
  EXPECT_GT(ball->getPositionX(), 50);
  ball->fall(world.get(), board());
  driver.stepSeconds(0.3);
  // The world is never stepped here, so only the wobble can move the ball. It has to finish at the
  // resting place, (40, 60) carried over to the layer, and not at the displaced point where the
  // fall began.
  EXPECT_NEAR(ball->getPositionX(), 140, 1e-3);
  EXPECT_NEAR(ball->getPositionY(), 260, 1e-3);
}

}  // namespace
}  // namespace game
