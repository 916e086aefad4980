// The booster shop: prices, the demonstration clip, buying with exactly enough coins or one
// too few, and the notice that lets the booster buttons show the new stock.
#include "engine/label/Label.h"
#include "game/shooter/PlayItem.h"
#include "game/ui/BuyBoosterLayer.h"
#include "ui/MetaPopupSupport.h"

namespace game {
namespace {

// Presses the shop's own buttons and reads the result from the player data, the recorded notices
// and the recorded sounds. The fixture stores coins and stock before it creates the layer, so a
// shop opens on a known balance. A sale has to agree in three places: coins down by the price,
// stock up by one, and one notice carrying the new stock. The pop-up is locked while it slides in
// and again once it is leaving, so tests that want a press to count wait for the unlock first.
class BoosterShop : public popuptest::MetaPopupTest {
 protected:
  // The notices are cleared after the data is set, so toolNotices_ holds only what is posted from
  // the shop's creation onwards.
  BuyBoosterLayer* open(ToolType tool, int32_t coins, int32_t stock = 0) {
    data().setCurCoin(coins);
    data().setToolCount(tool, stock);
    toolNotices_.clear();
    return show(BuyBoosterLayer::create(tool));
  }
};

TEST_F(BoosterShop, EachBoosterShowsItsTitlePriceAndLoopingClip) {
  const struct {
    ToolType tool;
    const char* title;
    const char* price;
    int clip;
  } cases[] = {
      {ToolType::Color, "top_bg_word_rainbow_bubble.png", "600", 0},
      {ToolType::AimLine, "top_bg_word_aimline.png", "1600", 0},
      {ToolType::Fire, "top_bg_word_fireball.png", "160", 15},
      {ToolType::Bomb, "top_bg_word_BombBall.png", "80", 16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    // Opened with no coins: the title, price and clip must not depend on what the player can
    // afford.
    BuyBoosterLayer* shop = open(c.tool, 0);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(countShowing(shop->getFrame(), c.title), 1);
    EXPECT_EQ(shop->getPriceLabel()->getString(), c.price);
    ASSERT_TRUE(shop->getGuide()->isLoaded());
    // The clip fills the middle of the inner panel.
    EXPECT_FLOAT_EQ(shop->getGuide()->getScale(), 1.2f);
    const eng::Node* inner = shop->getGuide()->getParent();
    EXPECT_EQ(shop->getGuide()->getPosition(),
              eng::Vec2(inner->getContentSize().width / 2, inner->getContentSize().height / 2));
    EXPECT_EQ(loopingClip(shop->getGuide()), c.clip);
    shop->removeFromParent();
  }
}

TEST_F(BoosterShop, BuyingTakesThePriceOnlyWhenTheCoinsCoverIt) {
  // Pairs on either side of a price pin the comparison: 80 coins buy the bomb and leave 0, 79 buy
  // nothing. With 1000 coins and 2 in stock, 1000 - 80 leaves 920 and the stock becomes 3.
  const struct {
    ToolType tool;
    int32_t coins, stock;
    int32_t coinsAfter, stockAfter;
    bool bought;
  } cases[] = {
      {ToolType::Bomb, 80, 0, 0, 1, true},
      {ToolType::Bomb, 79, 0, 79, 0, false},
      {ToolType::Fire, 160, 0, 0, 1, true},
      {ToolType::Fire, 159, 0, 159, 0, false},
      {ToolType::Bomb, 1000, 2, 920, 3, true},
      {ToolType::Color, 600, 0, 0, 1, true},
      {ToolType::AimLine, 1599, -1, 1599, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.tool) << " with " << c.coins);
    BuyBoosterLayer* shop = open(c.tool, c.coins, c.stock);
    waitUnlocked(shop);
    // Dropped here so that the click counted below can only come from this tap.
    music_.effects.clear();
    const eng::Vec2 home = shop->getBuyItem()->getPosition();
    tap(shop->getBuyItem());
    EXPECT_EQ(music_.count("click.mp3"), 1u);
    // Too few coins shows itself: the button shakes and the price's coins swell.
    if (!c.bought) {
      // Sampled twice: at 0.1 s the shake and swell must be under way, and by 0.5 s both must have
      // ended exactly at rest, which for the price tag is a scale of 0.9.
      stepSeconds(0.1);
      EXPECT_NE(shop->getBuyItem()->getPosition(), home);
      EXPECT_GT(shop->getPriceTag()->getScale(), 0.9f);
      stepSeconds(0.4);
      EXPECT_EQ(shop->getBuyItem()->getPosition(), home);
      EXPECT_FLOAT_EQ(shop->getPriceTag()->getScale(), 0.9f);
    }
    EXPECT_EQ(data().getCurCoin(), c.coinsAfter);
    EXPECT_EQ(data().getToolCount(c.tool), c.stockAfter);
    // The button hears of the sale with the new stock already stored.
    const std::vector<popuptest::ToolNotice> expected =
        c.bought ? std::vector<popuptest::ToolNotice>{{static_cast<int>(c.tool), c.stockAfter}}
                 : std::vector<popuptest::ToolNotice>{};
    // Comparing whole lists also catches a second notice, or one sent for a refused sale.
    EXPECT_EQ(toolNotices_, expected);
    stepSeconds(0.5);
    EXPECT_EQ(shop->getParent() == nullptr, c.bought) << "a sale closes the shop";
    if (shop->getParent()) shop->removeFromParent();
  }
}

TEST_F(BoosterShop, TheBoosterButtonShowsTheBoughtBooster) {
  for (ToolType tool : {ToolType::Fire, ToolType::Bomb}) {
    SCOPED_TRACE(static_cast<int>(tool));
    data().setToolCount(tool, 0);
    // The button has to exist before the sale, because it learns of the new stock from the notice.
    PlayItem* button = show(PlayItem::create(tool, nullptr), 3);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->getStockFrame()->isVisible());
    BuyBoosterLayer* shop = open(tool, 1000);
    waitUnlocked(shop);
    tap(shop->getBuyItem());
    EXPECT_EQ(data().getToolCount(tool), 1);
    EXPECT_EQ(button->getLastCount(), 1);
    EXPECT_FALSE(button->getStockFrame()->isVisible());
    EXPECT_TRUE(button->getGlow()->isVisible());
    if (tool == ToolType::Bomb) {
      EXPECT_TRUE(button->getBombPicture()->isVisible());
    }
    button->removeFromParent();
    shop->removeFromParent();
  }
}

TEST_F(BoosterShop, PressesWhileLockedBuyNothing) {
  BuyBoosterLayer* shop = open(ToolType::Bomb, 200);
  quickTap(shop->getBuyItem());  // still sliding in
  EXPECT_EQ(data().getCurCoin(), 200);
  EXPECT_EQ(music_.count("click.mp3"), 0u);

  waitUnlocked(shop);
  quickTap(shop->getBuyItem());
  // The 120 coins left would cover another bomb at 80, so only the lock stops a second sale, which
  // would leave 40 coins, a stock of 2 and two notices.
  quickTap(shop->getBuyItem());  // the shop is already leaving
  step();
  EXPECT_EQ(data().getCurCoin(), 120);
  EXPECT_EQ(data().getToolCount(ToolType::Bomb), 1);
  EXPECT_EQ(toolNotices_.size(), 1u);
}

TEST_F(BoosterShop, CloseLeavesCoinsAndStock) {
  // 500 coins would cover the fire ball's 160, so an unchanged balance shows that closing does not
  // buy.
  BuyBoosterLayer* shop = open(ToolType::Fire, 500);
  waitUnlocked(shop);
  tap(shop->getCloseItem());
  EXPECT_EQ(music_.count("click.mp3"), 1u);
  stepSeconds(0.5);
  EXPECT_EQ(shop->getParent(), nullptr);
  EXPECT_EQ(data().getCurCoin(), 500);
  EXPECT_EQ(data().getToolCount(ToolType::Fire), 0);
  EXPECT_TRUE(toolNotices_.empty());
}

TEST_F(BoosterShop, OnlyTheFourBoostersAreSold) {
  // Capturing starts before the calls, so the lines they log on refusal are caught.
  gametest::LogCapture log;
  EXPECT_EQ(BuyBoosterLayer::create(ToolType::None), nullptr);
  EXPECT_EQ(BuyBoosterLayer::create(static_cast<ToolType>(-1)), nullptr);
  EXPECT_FALSE(log.withTag("BuyBoosterLayer").empty());
}

}  // namespace
}  // namespace game
