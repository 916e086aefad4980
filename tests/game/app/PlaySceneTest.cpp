// The play scene on its own: what it builds and where, the booster and settings buttons,
// the banner backdrop, the screen effects and the start of the win.
#include <algorithm>
#include <cmath>

#include "PlaySceneFixture.h"
#include "engine/menu/Menu.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "game/balls/BaseBall.h"
#include "game/data/LevelFile.h"
#include "game/level/PlayProgress.h"
#include "game/level/ScoreManager.h"
#include "game/level/TargetCollecter.h"
#include "game/level/TargetTipsLayer.h"
#include "game/level/WinLayer.h"
#include "game/shooter/PlayItem.h"
#include "game/shooter/ToolStock.h"
#include "game/ui/BuyBoosterLayer.h"
#include "game/ui/SettingLayer.h"

namespace game {
namespace {

using playtest::kOneShotWin;

// The inherited SetUp gives frame and design area the same size, 1536 x 2048, with a content scale
// of 1, so the positions checked below are plain design units: 768 is the middle and 2048 the top
// edge. It also resets the settings, sets 200 coins and seeds the random numbers with 11, so a
// test starts from the same state whatever ran before it.
class PlaySceneBasics : public playtest::PlaySceneTest {
 protected:
  // A started level (the target tips gone, the first balls in) on a shipped level without
  // a tutorial clip.
  PlayScene* startLevel() {
    copyShippedLevel(4, 4);
    // A failed ASSERT inside a void helper such as this one ends just the helper, so startLevel
    // carries on. That is why it tests the scene for null itself, and why its callers assert on
    // the pointer they get back.
    selectLevel(4);
    PlayScene* scene = runPlayScene();
    if (!scene) return nullptr;
    // Returns once the launcher holds a ball and neither its lock nor its shoot lock is on. The
    // limit is 1200 frames, 20 seconds at the driver's 60 frames a second.
    waitForShooter();
    return scene;
  }
};

TEST_F(PlaySceneBasics, BuildsTheFieldInItsDrawingOrder) {
  data().setPlayBgName("game_bg_0.jpg");
  data().setIsInMap(true);
  copyShippedLevel(4, 4);
  selectLevel(4);
  PlayScene* scene = runPlayScene();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(running()->getName(), PlayScene::kSceneName);
  EXPECT_FALSE(data().getIsInMap());
  ASSERT_FALSE(sound_.music.empty());
  EXPECT_EQ(sound_.music.back(), "bg-game.mp3 loop");
  EXPECT_EQ(data().getPlayBgName(), "game_bg_0.jpg");

  // Children in drawing order: background, shadow, grass, bucket back, board and flash at
  // 0; bucket front at 2; top bar and buttons at 3 (the banner backdrop and the pop-ups
  // come later).
  const auto& children = scene->getChildren();
  std::vector<std::pair<std::string, int>> order;
  for (eng::Node* child : children) {
    std::string what = child->getName();
    if (child == scene->getBackground()) what = "background";
    if (child == scene->getShadowLayer()) what = "shadow";
    if (child == scene->getFlashLayer()) what = "flash";
    if (child == scene->getChessBoard()) what = "board";
    if (child == scene->getTopBar()) what = "top bar";
    if (child == scene->getMenu()) what = "menu";
    order.emplace_back(what, child->getLocalZOrder());
  }
  const std::vector<std::pair<std::string, int>> expected = {
      {"background", 0},
      {"shadow", 0},
      {"play_grass_down_front.png", 0},
      {"play_collect_box_back.png", 0},
      {"board", 0},
      {"flash", 0},
      {"play_collect_box_front.png", 2},
      {"top bar", 3},
      {"menu", 3},
  };
  ASSERT_GE(order.size(), expected.size());
  EXPECT_EQ(std::vector(order.begin(), order.begin() + expected.size()), expected);
  EXPECT_FALSE(scene->getShadowLayer()->isVisible());
  EXPECT_FALSE(scene->getFlashLayer()->isVisible());
  EXPECT_EQ(scene->getShadowLayer()->getOpacity(), 0);
  EXPECT_EQ(scene->getBannerBg(), nullptr);

  // The background covers the screen; the bucket box rests on the bottom edge and the top
  // bar hangs from the top.
  const eng::Rect bg = scene->getBackground()->getBoundingBox();
  EXPECT_LE(bg.getMinX(), 0.5f);
  EXPECT_LE(bg.getMinY(), 0.5f);
  EXPECT_GE(bg.getMaxX(), 1535.5f);
  EXPECT_GE(bg.getMaxY(), 2047.5f);
  // Its pixels are kept at the width it fills in the window, never wider than the picture.
  const eng::Texture* picture = scene->getBackground()->getTexture();
  ASSERT_NE(picture, nullptr);
  const float pixelsPerUnit = eng::Director::getInstance().getView().getScaleX();
  EXPECT_EQ(picture->getStoredWidth(),
            std::min(picture->getPixelsWide(),
                     static_cast<int>(std::lround(bg.size.width * pixelsPerUnit))));
  eng::Node* front = scene->getChildByName("play_collect_box_front.png");
  ASSERT_NE(front, nullptr);
  EXPECT_NEAR(front->getBoundingBox().getMinY(), 0, 0.5f);
  EXPECT_NEAR(front->getPositionX(), 768, 0.01f);
  EXPECT_NEAR(scene->getTopBar()->getBoundingBox().getMaxY(), 2048, 0.5f);

  // The top bar carries the target tracker, the score and the star bar, linked together.
  TargetCollecter* tracker = scene->getTargetTracker();
  ASSERT_NE(tracker, nullptr);
  EXPECT_EQ(tracker->getDisplayStyle(), TargetCollecter::kStylePlay);
  EXPECT_EQ(tracker->getParent()->getParent(), scene->getTopBar());
  ASSERT_NE(scene->getScoreManager(), nullptr);
  EXPECT_EQ(scene->getScoreManager()->getPlayProgress(), scene->getPlayProgress());
  const eng::Size bar = scene->getTopBar()->getContentSize();
  const eng::Vec2 target = tracker->getParent()->getPosition();
  EXPECT_NEAR(target.x, bar.width * 0.5f, 0.01f);
  EXPECT_NEAR(target.y, bar.height * 0.6f, 0.01f);
  EXPECT_NEAR(scene->getScoreManager()->getParent()->getPositionX(), target.x * 1.4f, 0.01f);
  EXPECT_NEAR(scene->getPlayProgress()->getPositionX(), target.x * 0.52f, 0.01f);

  // The board sits in the scene with its launcher, which plays with the long aim line.
  ASSERT_NE(scene->getShooter(), nullptr);
  EXPECT_EQ(scene->getB2World(), scene->getChessBoard()->getB2World());
  EXPECT_NE(scene->getB2World(), nullptr);
  EXPECT_EQ(data().getToolCount(ToolType::AimLine), -1);
  EXPECT_NEAR(scene->getShooter()->getPositionY(), 580, 0.01f);
}

TEST_F(PlaySceneBasics, ButtonsStandWhereTheyBelong) {
  copyShippedLevel(4, 4);
  selectLevel(4);
  PlayScene* scene = runPlayScene();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->getMenu()->getPosition(), eng::Vec2(0, 0));

  eng::MenuItemSprite* setting = scene->getSettingItem();
  ASSERT_NE(setting, nullptr);
  const eng::Size s = setting->getContentSize();
  EXPECT_FLOAT_EQ(setting->getScale(), 0.75f);
  // In the top right corner, wholly on screen at its 0.75 scale.
  EXPECT_NEAR(setting->getPositionX(), 1536 - (0.375f * s.width + 8), 0.01f);
  EXPECT_NEAR(setting->getPositionY(), 2048 - (0.375f * s.height + 8), 0.01f);

  for (ToolType tool : {ToolType::Color, ToolType::AimLine, ToolType::Fire, ToolType::Bomb}) {
    PlayItem* item = scene->getPlayItem(tool);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getTag(), static_cast<int>(tool));
    EXPECT_EQ(item->getParent(), scene->getMenu());
    const bool shown = tool == ToolType::Fire || tool == ToolType::Bomb;
    EXPECT_EQ(item->isVisible(), shown) << static_cast<int>(tool);
  }
  PlayItem* fire = scene->getPlayItem(ToolType::Fire);
  PlayItem* bomb = scene->getPlayItem(ToolType::Bomb);
  const eng::Size f = fire->getContentSize();
  EXPECT_NEAR(fire->getPositionX(), 768 - 2.8f * f.width, 0.01f);
  EXPECT_NEAR(fire->getPositionY(), 2.5f * f.height, 0.01f);
  EXPECT_NEAR(bomb->getPositionX(), 768 + 2.8f * bomb->getContentSize().width, 0.01f);
  EXPECT_NEAR(bomb->getPositionY(), 2.5f * bomb->getContentSize().height, 0.01f);
  // The fire button is the board's fire-ball meter.
  EXPECT_EQ(scene->getChessBoard()->getChessLayout()->getFireBallTool(),
            static_cast<ChargeLink*>(fire));
}

TEST_F(PlaySceneBasics, BoostersStartAtZeroEveryLevel) {
  // Starting from 3 makes the reset visible. It also fixes the order for the aim line: without the
  // reset it would end at 3 - 1 = 2, and with the reset after the take it would end at 0, not -1.
  for (ToolType tool : {ToolType::Color, ToolType::AimLine, ToolType::Fire, ToolType::Bomb}) {
    data().setToolCount(tool, 3);
  }
  data().setCurScore(4321);
  PlayScene* scene = startLevel();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(data().getToolCount(ToolType::Color), 0);
  EXPECT_EQ(data().getToolCount(ToolType::Fire), 0);
  EXPECT_EQ(data().getToolCount(ToolType::Bomb), 0);
  // The long aim line took its one booster.
  EXPECT_EQ(data().getToolCount(ToolType::AimLine), -1);
  EXPECT_EQ(scene->getPlayItem(ToolType::Fire)->getLastCount(), 0);
  EXPECT_EQ(scene->getPlayItem(ToolType::Bomb)->getLastCount(), 0);
  // Nor does the last level's score.
  EXPECT_EQ(data().getCurScore(), 0);
}

TEST_F(PlaySceneBasics, EmptyBoosterOpensTheShopAndAStockedOneLoadsItsBall) {
  PlayScene* scene = startLevel();
  ASSERT_NE(scene, nullptr);
  Shooter* launcher = scene->getShooter();
  PlayItem* fire = scene->getPlayItem(ToolType::Fire);

  tap(fire);
  EXPECT_EQ(sound_.count("click.mp3"), 1);
  BuyBoosterLayer* shop = popup<BuyBoosterLayer>();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->getToolType(), ToolType::Fire);
  EXPECT_EQ(shop->getLocalZOrder(), PlayScene::kPopupZ);
  EXPECT_NE(launcher->getCurrentBall()->getBallType(), BallType::FireBall);
  // The shop has to go before the second half of the test, where finding no shop on the scene is
  // the proof that a stocked booster does not open one.
  shop->removeFromParent();

  ToolStock::set(ToolType::Fire, 1);
  step();
  tap(fire);
  EXPECT_EQ(sound_.count("click.mp3"), 2);
  EXPECT_EQ(popup<BuyBoosterLayer>(), nullptr);
  ASSERT_NE(launcher->getCurrentBall(), nullptr);
  EXPECT_EQ(launcher->getCurrentBall()->getBallType(), BallType::FireBall);
  EXPECT_TRUE(launcher->getIsUseToolBall());

  // The bomb button loads a bomb ball in place of the fire ball.
  ToolStock::set(ToolType::Bomb, 1);
  // The buttons ignore touches while the scene is locked, so the bomb tap has to wait until
  // loading the fire ball has let go of the lock.
  ASSERT_TRUE(driver_.stepUntil([&] { return !scene->getIsLock(); }, 120));
  tap(scene->getPlayItem(ToolType::Bomb));
  EXPECT_EQ(launcher->getCurrentBall()->getBallType(), BallType::BombBall);
}

TEST_F(PlaySceneBasics, BoosterTouchWhileTheBoardIsBusyDoesNothing) {
  PlayScene* scene = startLevel();
  ASSERT_NE(scene, nullptr);
  // With one fire ball in stock, a tap that loads nothing can be put down to the lock, and a shop
  // that stays shut is not just a matter of having stock.
  ToolStock::set(ToolType::Fire, 1);
  Shooter* launcher = scene->getShooter();
  // A shot into the middle of the board: while it flies and lands the board is locked.
  shootAt({768, 1700});
  ASSERT_NE(board()->getFlyingBall(), nullptr);
  // Either lock will do, since the board and the launcher may hold theirs at different moments of
  // a shot. The scene's own lock, checked next, is the one the buttons go by.
  ASSERT_TRUE(board()->getIsLock() || launcher->getIsLock());
  ASSERT_TRUE(scene->getIsLock());
  const int clicks = sound_.count("click.mp3");
  tap(scene->getPlayItem(ToolType::Fire));
  EXPECT_EQ(sound_.count("click.mp3"), clicks);
  EXPECT_FALSE(launcher->getIsUseToolBall());
  EXPECT_EQ(popup<BuyBoosterLayer>(), nullptr);
  // The settings button waits too.
  tap(scene->getSettingItem());
  EXPECT_EQ(popup<SettingLayer>(), nullptr);
  EXPECT_EQ(sound_.count("click.mp3"), clicks);

  // Once the board is quiet again both work.
  ASSERT_TRUE(driver_.stepUntil([&] { return !scene->getIsLock(); }, 600));
  // The refused tap spent nothing, so the single fire ball is still in stock and now loads without
  // a refill.
  tap(scene->getPlayItem(ToolType::Fire));
  EXPECT_EQ(sound_.count("click.mp3"), clicks + 1);
  EXPECT_EQ(launcher->getCurrentBall()->getBallType(), BallType::FireBall);
}

TEST_F(PlaySceneBasics, SettingsOpenTheInLevelVariant) {
  PlayScene* scene = startLevel();
  ASSERT_NE(scene, nullptr);
  tap(scene->getSettingItem());
  SettingLayer* settings = popup<SettingLayer>();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->getLocalZOrder(), PlayScene::kPopupZ);
  EXPECT_EQ(sound_.count("click.mp3"), 1);
  EXPECT_TRUE(settings->getBackItem()->isVisible());
  EXPECT_TRUE(settings->getReplayItem()->isVisible());
  EXPECT_FALSE(settings->getMoreGamesItem()->isVisible());
  EXPECT_FALSE(settings->getContactItem()->isVisible());
}

TEST_F(PlaySceneBasics, BannerBackdropFollowsTheStoredBannerHeight) {
  const struct {
    float height;
    bool drawn;
  } cases[] = {{0, false}, {120, true}, {300, true}};
  copyShippedLevel(4, 4);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    // The height has to be stored before the scene runs, because the backdrop is made while the
    // scene is being set up. Each case therefore builds a new play scene from the same level file.
    eng::SettingsStore::getInstance().setFloatForKey("bHeight", c.height);
    selectLevel(4);
    PlayScene* scene = runPlayScene();
    ASSERT_NE(scene, nullptr);
    eng::Sprite* banner = scene->getBannerBg();
    ASSERT_EQ(banner != nullptr, c.drawn);
    if (!banner) continue;
    EXPECT_EQ(banner->getLocalZOrder(), PlayScene::kBannerZ);
    const eng::Rect box = banner->getBoundingBox();
    // The backdrop is 5 units taller than the banner and is placed at half the banner's height. A
    // height of 120 gives a box of 125 at y = 60, and 300 gives 305 at y = 150.
    EXPECT_NEAR(box.size.height, c.height + 5, 0.01f);
    EXPECT_NEAR(banner->getPositionY(), c.height / 2, 0.01f);
    EXPECT_NEAR(banner->getPositionX(), 768, 0.01f);
    // Stretched across the screen, or wider when the picture would be squashed.
    EXPECT_GE(box.size.width, 1536 - 0.01f);
    // The horizontal scale may exceed the vertical one but not fall below it. The small margin
    // allows for float rounding when the two are equal.
    EXPECT_GE(banner->getScaleX(), banner->getScaleY() - 1e-6f);
  }
}

TEST_F(PlaySceneBasics, ShadowAndFlashFadeInAndOut) {
  PlayScene* scene = startLevel();
  ASSERT_NE(scene, nullptr);
  eng::LayerColor* shadow = scene->getShadowLayer();
  eng::LayerColor* flash = scene->getFlashLayer();

  scene->showShadow();
  EXPECT_TRUE(shadow->isVisible());
  stepSeconds(0.5);
  // Half a second into a one-second fade to 125 the opacity is about 62.5. One frame changes it by
  // about 2, so a margin of 3 allows for being a frame off.
  EXPECT_NEAR(shadow->getOpacity(), 62, 3);
  stepSeconds(0.55);
  EXPECT_EQ(shadow->getOpacity(), 125);
  scene->hideShadow();
  stepSeconds(0.3);
  EXPECT_TRUE(shadow->isVisible());
  // This makes 0.55 seconds since hideShadow, so the fade out is quicker than the fade in. The
  // layer is also made invisible at the end, not merely left at opacity 0.
  stepSeconds(0.25);
  EXPECT_EQ(shadow->getOpacity(), 0);
  EXPECT_FALSE(shadow->isVisible());

  scene->shine();
  EXPECT_TRUE(flash->isVisible());
  stepSeconds(0.5);
  EXPECT_NEAR(flash->getOpacity(), 45, 1);
  stepSeconds(0.55);
  EXPECT_EQ(flash->getOpacity(), 0);
  EXPECT_FALSE(flash->isVisible());
  // The flash lies over the board, the shadow under it.
  auto indexOf = [scene](eng::Node* node) {
    const auto& children = scene->getChildren();
    for (size_t i = 0; i < children.size(); ++i)
      if (children.at(i) == node) return static_cast<int>(i);
    return -1;
  };
  // Shadow, board and flash share z order 0, so their place in the child list decides which is
  // drawn over which.
  EXPECT_LT(indexOf(shadow), indexOf(scene->getChessBoard()));
  EXPECT_GT(indexOf(flash), indexOf(scene->getChessBoard()));
}

TEST_F(PlaySceneBasics, WinCardComesAFifthOfASecondAfterTheWinAndButtonsWaitFiveSeconds) {
  PlayScene* scene = startLevel();
  ASSERT_NE(scene, nullptr);
  const double started = now();
  // The win is started directly on a level still in play, so the timing below does not depend on
  // how long a real win takes to run out.
  scene->showWinLayer();
  ASSERT_FALSE(sound_.music.empty());
  EXPECT_EQ(sound_.music.back(), "win.mp3 once");
  driver_.stepUntil([] { return popup<WinLayer>() != nullptr; }, 60);
  WinLayer* card = popup<WinLayer>();
  ASSERT_NE(card, nullptr);
  // The card can appear only on a frame, so the margin is one and a half frames, 0.025 seconds.
  // Anything from 0.175 to 0.225 seconds passes.
  EXPECT_NEAR(now() - started, 0.2, 1.5 / 60);
  EXPECT_EQ(card->getLocalZOrder(), PlayScene::kPopupZ);

  // With the card out of the way, the buttons still wait out the five seconds.
  card->removeFromParent();
  ToolStock::set(ToolType::Fire, 1);
  // The two taps fall just before and just after the five-second mark, at 4.9 and 5.05 seconds.
  // The gap leaves room for frame rounding on both sides.
  driver_.stepUntil([&] { return now() - started >= 4.9; }, 600);
  tap(scene->getSettingItem());
  tap(scene->getPlayItem(ToolType::Fire));
  EXPECT_EQ(sound_.count("click.mp3"), 0);
  EXPECT_EQ(popup<SettingLayer>(), nullptr);
  driver_.stepUntil([&] { return now() - started >= 5.05; }, 60);
  tap(scene->getSettingItem());
  EXPECT_EQ(sound_.count("click.mp3"), 1);
  EXPECT_NE(popup<SettingLayer>(), nullptr);
}

TEST_F(PlaySceneBasics, TargetTipsOpenOverTheSceneAndStartPlayWhenTheyGo) {
  writeLevel(5, kOneShotWin);
  selectLevel(5);
  PlayScene* scene = runPlayScene();
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(driver_.stepUntil([] { return popup<TargetTipsLayer>() != nullptr; }, 600));
  EXPECT_EQ(popup<TargetTipsLayer>()->getLocalZOrder(), PlayScene::kPopupZ);
  // Checked while the tips are up and again as soon as they are gone, which ties the start of play
  // to their removal rather than to a delay of its own.
  EXPECT_FALSE(scene->getShooter()->getIsStarted());
  ASSERT_TRUE(driver_.stepUntil([] { return popup<TargetTipsLayer>() == nullptr; }, 300));
  EXPECT_TRUE(scene->getShooter()->getIsStarted());
  // Nine of the eleven top cells were empty from the start.
  EXPECT_EQ(scene->getTargetTracker()->getCollected(), 9);
  // The two balls in columns 5 and 6 still cover their top cells, so 9 of 11 are collected and the
  // level is not complete.
  EXPECT_FALSE(scene->isComplete());
  EXPECT_EQ(scene->getTargetCollecter(),
            static_cast<TargetCollecterLink*>(scene->getTargetTracker()));
}

TEST_F(PlaySceneBasics, RefusedLevelBuildsNoScene) {
  writeLevel(7, R"({"gamemode": 6, "Limit": 5, "Score": [1, 2, 3], "tile_grid": [[10]]})");
  writeLevel(8, "not a level");
  for (int level : {7, 8}) {
    data().releaseLevelConfig();
    data().setCurLevel(level);
    EXPECT_EQ(PlayScene::createScene(), nullptr) << level;
    EXPECT_NE(data().getLevelLoadError().find(levelFileName(level)), std::string::npos);
  }
}

}  // namespace
}  // namespace game
