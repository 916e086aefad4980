// The dragon ball and the bat as balls: what they are made of and how they idle.
#include <gtest/gtest.h>

#include <set>

#include "BallFixture.h"
#include "engine/base/Random.h"
#include "game/balls/BatBuff.h"
#include "game/balls/DragonBall.h"
#include "game/board/GameRuler.h"
#include "game/ui/ArmatureHelper.h"

namespace game {
namespace {

using gametest::BallTest;

TEST_F(BallTest, ADragonBallCarriesAHiddenFlyingDragon) {
  BaseBall* ball = BaseBall::create(BallType::Dragon);
  auto* dragon = dynamic_cast<DragonBall*>(ball);
  ASSERT_NE(dragon, nullptr);
  EXPECT_EQ(dragon->getBallType(), BallType::Dragon);
  EXPECT_EQ(dragon->getColorType(), kColorNone);
  EXPECT_EQ(dragon->getState(), DragonBall::kStateReady);
  EXPECT_TRUE(dragon->getIsShooting());
  eng::Node* flying = dragon->getDragonArmature();
  ASSERT_NE(flying, nullptr);
  EXPECT_EQ(flying->getName(), "LD");
  EXPECT_EQ(flying->getParent(), dragon);
  EXPECT_EQ(flying->getPosition(), eng::Vec2(0, 0));
  EXPECT_EQ(ArmatureHelper::getPlayingIndex(flying), 0);
  EXPECT_FALSE(flying->isVisible());

  // The level decoding makes the same; its look is the plain dragon picture.
  BaseBall* fromLevel = GameRuler::createBallWithConfigNumber(181);
  ASSERT_NE(dynamic_cast<DragonBall*>(fromLevel), nullptr);
  root->addChild(dragon);
  dragon->initNode();
  ASSERT_NE(dragon->getMainLook(), nullptr);
  EXPECT_EQ(dragon->getMainLook()->getName(), "special_ball_18_0.png");
  EXPECT_TRUE(dragon->getMainLook()->isVisible());

  // Out of its cell the flying dragon is shown instead of the ball, and back again.
  dragon->setAmartureVisible(true);
  EXPECT_TRUE(flying->isVisible());
  EXPECT_FALSE(dragon->getMainLook()->isVisible());
  dragon->setAmartureVisible(false);
  EXPECT_FALSE(flying->isVisible());
  EXPECT_TRUE(dragon->getMainLook()->isVisible());
}

TEST_F(BallTest, ABatIdlesWithItsTwoAnimationsAndFlapsWhenFlying) {
  eng::Random::global().seed(3);
  BaseBall* ball = addBall(BallType::Normal, {}, 2);
  ball->setBuffType(BuffType::Bat);
  auto* bat = dynamic_cast<BatBuff*>(ball->getBallBuff());
  ASSERT_NE(bat, nullptr);
  eng::Node* arm = bat->getBatArmature();
  EXPECT_EQ(arm->getParent(), bat->getLook());
  EXPECT_FALSE(bat->getIsFlying());

  // Every 5 to 10 s one of the two idle animations, never the flight.
  std::set<int> seen;
  int changes = 0;
  int last = ArmatureHelper::getPlayingIndex(arm);
  seen.insert(last);
  for (int s = 0; s < 120; ++s) {
    driver.stepSeconds(1);
    const int now = ArmatureHelper::getPlayingIndex(arm);
    changes += now != last ? 1 : 0;
    last = now;
    seen.insert(now);
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1}));
  EXPECT_GE(changes, 3);

  bat->changeIsFlying(true);
  EXPECT_EQ(ArmatureHelper::getPlayingIndex(arm), BatBuff::kFlyingAnimation);
  driver.stepSeconds(25);  // idling does not interrupt the flight
  EXPECT_EQ(ArmatureHelper::getPlayingIndex(arm), BatBuff::kFlyingAnimation);
  bat->changeIsFlying(false);
  EXPECT_EQ(ArmatureHelper::getPlayingIndex(arm), 0);
}

TEST_F(BallTest, ABatTakenOffItsBallFliesAwayFromTheBallsBoard) {
  BaseBall* ball = addBall(BallType::Normal, {300, 400}, 2);
  ball->setBuffType(BuffType::Bat);
  eng::RefPtr<BatBuff> bat(dynamic_cast<BatBuff*>(ball->getBallBuff()));
  const eng::Vec2 world = bat->getParent()->convertToWorldSpace(bat->getPosition());
  ball->setBuffType(BuffType::None);
  EXPECT_TRUE(played("bat_flapping.mp3"));
  EXPECT_EQ(ball->getBallBuff(), nullptr);
  // From the ball to the layer over the ball's parent, where it was on screen.
  EXPECT_EQ(bat->getParent(), layer);
  EXPECT_EQ(bat->getLocalZOrder(), 4);
  EXPECT_EQ(layer->convertToWorldSpace(bat->getPosition()), world);
  EXPECT_TRUE(bat->getIsFlying());
  driver.stepUntil([&] { return bat->getParent() == nullptr; }, 600);
  EXPECT_EQ(bat->getParent(), nullptr);
}

}  // namespace
}  // namespace game
