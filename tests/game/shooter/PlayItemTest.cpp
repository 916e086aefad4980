// The booster buttons: kinds and pictures, how they light up from their stock, the sound
// of a booster becoming ready, and the long aim line.

#include "BoosterFixture.h"
#include "engine/actions/Action.h"

namespace game {
namespace {

using gametest::BoosterTest;

TEST_F(BoosterTest, BoostersMapToTheirBallsAndPictures) {
  struct Case {
    ToolType tool;
    BallType ball;
    const char* picture;
  };
  const Case cases[] = {{ToolType::Color, BallType::RainbowBall, "play_tool_color.png"},
                        {ToolType::AimLine, BallType::Normal, "play_tool_aimline.png"},
                        {ToolType::Fire, BallType::FireBall, "play_tool_empty1.png"},
                        {ToolType::Bomb, BallType::BombBall, "play_tool_empty2.png"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.tool));
    EXPECT_EQ(PlayItem::getBallTypeByToolType(c.tool), c.ball);
    if (c.ball != BallType::Normal) {
      EXPECT_EQ(PlayItem::getToolTypeByBallType(c.ball), c.tool);
    }
    EXPECT_STREQ(PlayItem::getPictureName(c.tool), c.picture);
    PlayItem* item = addButton(c.tool);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->getTag(), static_cast<int>(c.tool));
    EXPECT_TRUE(shows(item->getNormalImage(), c.picture));
    EXPECT_TRUE(shows(item->getSelectedImage(), c.picture));
    EXPECT_EQ(item->getSelectedImage()->getColor(), eng::Color3B::GRAY);
    EXPECT_EQ(item->getDisabledImage()->getColor(), eng::Color3B::GRAY);
  }
  for (BallType kind : {BallType::Normal, BallType::LineBombBall, BallType::FreeBoosterBall})
    EXPECT_EQ(PlayItem::getToolTypeByBallType(kind), ToolType::None);
  EXPECT_EQ(PlayItem::getBallTypeByToolType(ToolType::None), BallType::Normal);
  EXPECT_EQ(PlayItem::create(ToolType::None, nullptr), nullptr);
}

TEST_F(BoosterTest, TheFireButtonStartsEmptyWithItsBarAndAPulsingHiddenGlow) {
  PlayItem* fire = addButton(ToolType::Fire);
  EXPECT_EQ(fire->getChargeGoal(), 7);
  EXPECT_EQ(fire->getCharge(), 0);
  eng::ProgressTimer* bar = fire->getChargeBar();
  ASSERT_TRUE(bar);
  EXPECT_TRUE(shows(bar->getSprite(), "play_tool_fireballs.png"));
  EXPECT_EQ(bar->getPosition(), eng::Vec2(kButtonW / 2, kButtonH / 2));
  EXPECT_EQ(bar->getBarChangeRate(), eng::Vec2(0, 1));
  EXPECT_EQ(bar->getMidpoint(), eng::Vec2(0, 0));
  EXPECT_FLOAT_EQ(bar->getPercentage(), 0);
  EXPECT_EQ(fire->getStockFrame()->getPosition(), eng::Vec2(kButtonW / 2, 20));
  EXPECT_TRUE(fire->getStockFrame()->isVisible());

  eng::Sprite* glow = fire->getGlow();
  EXPECT_FALSE(glow->isVisible());
  EXPECT_EQ(glow->getAnchorPoint(), eng::Vec2(0.5f, 0));
  EXPECT_EQ(glow->getPosition(), eng::Vec2(kButtonW / 2, kButtonH / 2 - kGlowH / 2));
  driver.stepSeconds(1.2);
  EXPECT_NEAR(glow->getScale(), 1.2f, 1e-3);
  driver.stepSeconds(0.1);
  EXPECT_NEAR(glow->getScale(), 1.0f, 1e-3);

  PlayItem* bomb = addButton(ToolType::Bomb);
  EXPECT_EQ(bomb->getChargeBar(), nullptr);
  EXPECT_FALSE(bomb->getBombPicture()->isVisible());
  EXPECT_FALSE(bomb->getGlow()->isVisible());
  EXPECT_TRUE(bomb->getStockFrame()->isVisible());
}

TEST_F(BoosterTest, SevenClearingShotsLightTheFireButtonOnceAndFiringItEmptiesTheBar) {
  PlayItem* fire = addButton(ToolType::Fire);
  for (int shot = 1; shot <= 6; ++shot) {
    settleShot(fire, "increase");
    EXPECT_EQ(fire->getCharge(), shot);
  }
  driver.stepSeconds(0.1);
  EXPECT_NEAR(fire->getChargeBar()->getPercentage(), 600.0f / 7, 0.01);
  EXPECT_EQ(stock(ToolType::Fire), 0);
  EXPECT_FALSE(fire->getGlow()->isVisible());
  EXPECT_EQ(sound.count("sfx_boost_get.mp3"), 0);

  settleShot(fire, "increase");
  EXPECT_TRUE(fire->isFull());
  EXPECT_EQ(stock(ToolType::Fire), 1);
  EXPECT_EQ(toolPosts.back(), static_cast<int>(ToolType::Fire));
  EXPECT_TRUE(fire->getGlow()->isVisible());
  EXPECT_FALSE(fire->getStockFrame()->isVisible());
  EXPECT_EQ(sound.count("sfx_boost_get.mp3"), 1);

  // While the fire ball waits, clearing shots and misses leave one fire ball and a full bar.
  settleShot(fire, "increase");
  settleShot(fire, "");
  EXPECT_EQ(fire->getCharge(), 7);
  EXPECT_EQ(stock(ToolType::Fire), 1);
  EXPECT_EQ(sound.count("sfx_boost_get.mp3"), 1);
  driver.stepSeconds(0.1);
  EXPECT_FLOAT_EQ(fire->getChargeBar()->getPercentage(), 100);

  // Firing it spends the stock: the button goes dark and the bar runs back to empty.
  ToolStock::spend(ToolType::Fire);
  EXPECT_EQ(fire->getCharge(), 0);
  EXPECT_FALSE(fire->getGlow()->isVisible());
  EXPECT_TRUE(fire->getStockFrame()->isVisible());
  driver.stepSeconds(0.1);
  EXPECT_FLOAT_EQ(fire->getChargeBar()->getPercentage(), 0);

  // The next fire ball earned is announced again.
  for (int shot = 0; shot < 7; ++shot) settleShot(fire, "increase");
  EXPECT_EQ(sound.count("sfx_boost_get.mp3"), 2);
}

TEST_F(BoosterTest, AStockFromElsewhereFillsTheBarAndTheReadySoundPlaysOncePerStock) {
  PlayItem* fire = addButton(ToolType::Fire);
  PlayItem* bomb = addButton(ToolType::Bomb);
  PlayItem* secondBomb = addButton(ToolType::Bomb);

  ToolStock::set(ToolType::Bomb, 1);               // a big fall
  EXPECT_EQ(sound.count("sfx_boost_get.mp3"), 1);  // one flag for every bomb button
  for (PlayItem* b : {bomb, secondBomb}) {
    EXPECT_TRUE(b->getBombPicture()->isVisible());
    EXPECT_TRUE(b->getGlow()->isVisible());
    EXPECT_FALSE(b->getStockFrame()->isVisible());
  }
  ToolStock::set(ToolType::Bomb, 1);  // another big fall while one waits
  ToolStock::set(ToolType::Bomb, 2);  // one bought on top
  EXPECT_EQ(sound.count("sfx_boost_get.mp3"), 1);

  // The fire booster has its own flag; a bought fire ball fills the bar at once.
  ToolStock::set(ToolType::Fire, 1);
  EXPECT_EQ(sound.count("sfx_boost_get.mp3"), 2);
  EXPECT_EQ(fire->getCharge(), 7);
  driver.stepSeconds(0.1);
  EXPECT_FLOAT_EQ(fire->getChargeBar()->getPercentage(), 100);

  // Back to 0 clears the flag: the next bomb is announced again.
  ToolStock::set(ToolType::Bomb, 0);
  EXPECT_FALSE(PlayItem::getReadySoundPlayed(ToolType::Bomb));
  EXPECT_FALSE(bomb->getBombPicture()->isVisible());
  EXPECT_TRUE(bomb->getStockFrame()->isVisible());
  EXPECT_TRUE(PlayItem::getReadySoundPlayed(ToolType::Fire));
  ToolStock::set(ToolType::Bomb, 1);
  EXPECT_EQ(sound.count("sfx_boost_get.mp3"), 3);

  // A notification naming another booster, or a button that has left the scene, changes
  // nothing.
  bomb->removeFromParent();
  eng::RefPtr<PlayItem> gone(secondBomb);
  secondBomb->removeFromParent();
  data().setToolCount(ToolType::Bomb, 0);
  ToolStock::postChanged(ToolType::Color);
  EXPECT_TRUE(gone->getBombPicture()->isVisible());
  ToolStock::postChanged(ToolType::Bomb);
  EXPECT_TRUE(gone->getBombPicture()->isVisible());
  EXPECT_EQ(gone->getLastCount(), 1);
}

struct FakeGuide {
  void setIsIgnoreLength(bool on) { ignoreLength = on; }
  bool ignoreLength = false;
};

TEST_F(BoosterTest, TheLongAimLineLeavesTheAimLineStockAtMinusOneAndDisablesItsButton) {
  PlayItem* aim = addButton(ToolType::AimLine);
  ToolStock::useToolAimLine<FakeGuide>(nullptr);  // no guide: nothing
  EXPECT_EQ(stock(ToolType::AimLine), 0);
  EXPECT_TRUE(toolPosts.empty());

  FakeGuide guide;
  ToolStock::useToolAimLine(&guide);
  EXPECT_TRUE(guide.ignoreLength);
  EXPECT_EQ(stock(ToolType::AimLine), -1);
  EXPECT_EQ(toolPosts, std::vector<int>{static_cast<int>(ToolType::AimLine)});
  EXPECT_FALSE(aim->isEnabled());
  EXPECT_EQ(aim->getLastCount(), -1);
}

}  // namespace
}  // namespace game
