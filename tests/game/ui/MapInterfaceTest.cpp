// The map's interface: its buttons and where they stand, the entry animation and its lock,
// the level buttons, the pop-ups it opens, the host services, and the coin rewards.
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "MapTestSupport.h"
#include "engine/label/Label.h"
#include "engine/menu/Menu.h"
#include "engine/notify/NotificationCenter.h"
#include "game/bridge/desktop/DesktopHostBridge.h"
#include "game/bridge/desktop/FakeVideoOverlay.h"
#include "game/data/DailyMissionManager.h"
#include "game/level/LevelGoalLayer.h"
#include "game/ui/FreeCoinsLayer.h"
#include "game/ui/HelpLayer.h"
#include "game/ui/LeaveGameLayer.h"
#include "game/ui/SettingLayer.h"
#include "game/ui/UIUtils.h"

namespace game {
namespace {

using maptest::MapTest;

class MapInterface : public MapTest {
 protected:
  // The map's children at the pop-up order.
  static std::vector<eng::Node*> popups(MapScene* map) {
    std::vector<eng::Node*> out;
    for (eng::Node* child : map->getChildren())
      if (child->getLocalZOrder() == MapScene::kPopupZ) out.push_back(child);
    return out;
  }
  static std::vector<eng::Node*> burstCoins(MapScene* map) {
    std::vector<eng::Node*> out;
    for (eng::Node* child : map->getChildren())
      if (child->getName() == MapScene::kBurstCoinName) out.push_back(child);
    return out;
  }
  // Lets the host bridge hand over what is queued: requests to the host, answers to the map.
  void runBridge() { drainHost(); }
};

TEST_F(MapInterface, ButtonsStandInTheirRowsAndSlideIn) {
  data().setFarestLevel(6);  // with a rate button
  host_->readyTypes.insert(AdType::Banner);
  mapScene_ = MapScene::createScene();  // as built, before its first frame
  MapScene* map = mapOf(mapScene_.get());
  ASSERT_NE(map, nullptr);
  const float B = 120;
  struct Place {
    eng::MenuItemSprite* item;
    eng::Vec2 at;
  } places[] = {
      {map->getSettingsItem(), {150, 0.7f * 170 + B}},
      {map->getMoreGamesItem(), {350, 0.7f * 170 + B}},
      {map->getHelpItem(), {550, 0.7f * 170 + B}},
      {map->getExitItem(), {1536 - 100, 2048 - 100}},
      {map->getRateItem(), {600 + 110, 0.55f * 220 + B}},
      {map->getCoinCounter(), {0.7f * 340, 0.95f * 2048}},
      {map->getVideoItem(), {0.6f * 170, 0.8f * 2048}},
  };
  // The top list drops from half the view's width above, the bottom list rises from as far
  // below, each node 0.06 s after the one before.
  EXPECT_EQ(map->getTopList(), std::vector<eng::Node*>{map->getCoinCounter()});
  EXPECT_EQ(map->getBottomList(),
            (std::vector<eng::Node*>{map->getSettingsItem(), map->getMoreGamesItem(),
                                     map->getHelpItem(), map->getRateItem()}));
  EXPECT_NEAR(map->getCoinCounter()->getPositionY(), 0.95f * 2048 + 768, 1e-3);
  EXPECT_NEAR(map->getSettingsItem()->getPositionY(), 0.7f * 170 + B - 768, 1e-3);
  EXPECT_FLOAT_EQ(map->getLockTime(), MapScene::kEntryLock);
  eng::Director::getInstance().replaceScene(mapScene_.get());
  step(25);  // 0.42 s
  EXPECT_TRUE(map->getIsLock());
  step(3);  // 0.47 s
  EXPECT_FALSE(map->getIsLock());
  stepSeconds(3 * 0.06 + 0.02);  // the last of the bottom row is still on its way
  for (const Place& p : places) {
    ASSERT_NE(p.item, nullptr);
    EXPECT_NEAR(p.item->getPositionX(), p.at.x, 1e-3);
    EXPECT_NEAR(p.item->getPositionY(), p.at.y, 1e-3);
    EXPECT_EQ(p.item->getParent(), map->getInterfaceMenu());
  }
  EXPECT_EQ(map->getSettingsItem()->getTag(), 3000);
  EXPECT_EQ(map->getMoreGamesItem()->getTag(), 3001);
  EXPECT_EQ(map->getHelpItem()->getTag(), 3002);
  EXPECT_FLOAT_EQ(map->getExitItem()->getScale(), 0.6f);
  EXPECT_FLOAT_EQ(map->getRateItem()->getScale(), 0.7f);
  EXPECT_EQ(map->getInterfaceMenu()->getParent(), map);
  EXPECT_EQ(map->getInterfaceMenu()->getTag(), MapScene::kInterfaceTag);
  EXPECT_EQ(map->getInterfaceMenu()->getLocalZOrder(), MapScene::kInterfaceZ);
  EXPECT_EQ(map->getCoinLabel()->getString(), "0");

  // The banner backing, stretched over the view's width and 158 high.
  ASSERT_NE(map->getBanner(), nullptr);
  EXPECT_EQ(map->getBanner()->getPosition(), eng::Vec2(768, 77.5f));
  EXPECT_FLOAT_EQ(map->getBanner()->getScaleX(), 1536.f / 256);
  EXPECT_FLOAT_EQ(map->getBanner()->getScaleY(), 1.f);
}

// A tap on a locked level shakes its button and plays the lock sound; it opens nothing.
TEST_F(MapInterface, LockedLevelsShakeAndSoundLocked) {
  MapScene* map = enterMapUnlocked();
  eng::MenuItemSprite* locked = map->getLevelButton(2);
  ASSERT_FALSE(locked->isEnabled());
  const eng::Vec2 home = locked->getPosition();
  tap(locked);
  EXPECT_EQ(music_.count("locked.mp3"), 1u);
  EXPECT_TRUE(popups(map).empty());
  stepSeconds(0.1);
  EXPECT_NE(locked->getPosition(), home);
  stepSeconds(0.5);
  EXPECT_EQ(locked->getPosition(), home);
  tap(map->getLevelButton(1));  // the open one opens its card, without the lock sound
  EXPECT_EQ(popups(map).size(), 1u);
  EXPECT_EQ(music_.count("locked.mp3"), 1u);
}

// Far from the current level, a button takes the map back to it.
TEST_F(MapInterface, ButtonBackToTheCurrentLevelOnceFarFromIt) {
  data().setFarestLevel(200);
  data().setCurLevel(150);
  MapScene* map = enterMapUnlocked();
  eng::MenuItemSprite* back = map->getCurrentLevelItem();
  ASSERT_NE(back, nullptr);
  EXPECT_FALSE(back->isVisible());
  const float home = map->getContainer()->getPositionY();
  for (int i = 0; i < 40; ++i) map->onMouseScroll(-5);  // far down the map
  stepSeconds(3);
  ASSERT_TRUE(back->isVisible());
  EXPECT_EQ(shownFrame(back), frameNamed("map_btn_current_up.png"));
  tap(back);
  step();
  EXPECT_NEAR(map->getContainer()->getPositionY(), home, 1.f);
  EXPECT_FALSE(back->isVisible());
  EXPECT_TRUE(map->getLevelButton(150)->isVisible());
  EXPECT_EQ(map->getVisibleGroup(), MapLayout::groupOf(150));
}

// The map's video button and the coin counter's "+" work only while the host has a video
// ready: greyed and hidden otherwise, and they follow the host as it changes its mind.
TEST_F(MapInterface, VideoButtonsWaitForAVideo) {
  MapScene* map = enterMapUnlocked();
  EXPECT_TRUE(UIUtils::isGreyedOut(map->getVideoItem()));
  EXPECT_FALSE(map->getCoinPlus()->isVisible());
  tap(map->getVideoItem());
  tap(map->getCoinCounter());
  EXPECT_TRUE(hostCalls().empty());

  host_->readyTypes.insert(AdType::RewardedVideo);
  step();
  EXPECT_FALSE(UIUtils::isGreyedOut(map->getVideoItem()));
  EXPECT_TRUE(map->getCoinPlus()->isVisible());
  tap(map->getCoinCounter());
  EXPECT_EQ(hostCalls(), std::vector<std::string>{"showAD 5"});
  tap(map->getVideoItem());
  EXPECT_EQ(hostCalls(), std::vector<std::string>{"showAD 5"});
}

// With fake ads the map's video works and a "Video playing…" screen covers the game until
// the video ends, then pays.
TEST_F(MapInterface, FakeVideoShowsItIsPlaying) {
  auto owned = std::make_unique<DesktopHostBridge>(DesktopHostOptions{true, 0.4});
  DesktopHostBridge* fake = owned.get();
  setHostBridge(std::move(owned));
  host_ = nullptr;
  data().setCurCoin(200);
  MapScene* map = enterMapUnlocked();
  EXPECT_FALSE(UIUtils::isGreyedOut(map->getVideoItem()));
  tap(map->getVideoItem());
  for (int i = 0; i < 5 && !fake->getFakeVideoState().playing; ++i) step();
  ASSERT_TRUE(fake->getFakeVideoState().playing);
  FakeVideoOverlay::follow(*fake);
  eng::Node* overlay = FakeVideoOverlay::find();
  ASSERT_NE(overlay, nullptr);
  auto* text = dynamic_cast<eng::Label*>(overlay->getChildByName("FakeVideoText"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->getString().rfind("Video playing", 0), 0u);
  // The video reports from its own thread; the frames pass the result on.
  for (int i = 0; i < 600 && fake->getFakeVideoState().playing; ++i) {
    step();
    FakeVideoOverlay::follow(*fake);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  stepSeconds(0.2);
  FakeVideoOverlay::follow(*fake);
  EXPECT_EQ(FakeVideoOverlay::find(), nullptr);
  EXPECT_EQ(data().getCurCoin(), 200 + MapScene::kVideoReward);
}

// Without a banner the map keeps no strip for one: the bottom row stands on the screen's
// edge and the map scrolls down to it.
TEST_F(MapInterface, NoBannerNoStrip) {
  MapScene* map = enterMapUnlocked();
  EXPECT_EQ(map->getBanner(), nullptr);
  EXPECT_FLOAT_EQ(map->getBannerHeight(), 0.f);
  EXPECT_NEAR(map->getSettingsItem()->getPositionY(), 0.7f * 170, 1e-3);
  EXPECT_FLOAT_EQ(map->getScroll().getMaxY(), 0.f);
}

TEST_F(MapInterface, RateButtonOnlyFromLevelSixAndUntilTheHostHasRated) {
  struct Case {
    int furthest;
    bool rated;
    bool shown;
  } cases[] = {{5, false, false}, {6, false, true}, {40, false, true}, {40, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.furthest);
    data().setFarestLevel(c.furthest);
    eng::SettingsStore::getInstance().setBoolForKey("isRateAvailable", !c.rated);
    MapScene* map = enterMap();
    EXPECT_EQ(map->getRateItem() != nullptr, c.shown);
  }
}

TEST_F(MapInterface, RatingHidesTheButtonAndTheResultPays500) {
  data().setFarestLevel(8);
  data().setCurCoin(100);
  MapScene* map = enterMapUnlocked();
  host_->take();
  ASSERT_NE(map->getRateItem(), nullptr);
  tap(map->getRateItem());
  EXPECT_FALSE(map->getRateItem()->isVisible());
  EXPECT_EQ(hostCalls(), std::vector<std::string>{"showRateGame"});

  JniAdAbout::getIntance().rateGameResult(true);
  runBridge();
  EXPECT_EQ(data().getCurCoin(), 600);
  EXPECT_EQ(burstCoins(map).size(), 5u);
  EXPECT_EQ(enterMap()->getRateItem(), nullptr);  // the next visit offers no rating
}

// A watched video pays 5 coins: the counter pulses and counts up, and five coins fly out of
// the middle of the screen into it. A failed video pays nothing.
TEST_F(MapInterface, WatchedVideoPaysFiveCoinsWithAPulseAndFlyingCoins) {
  data().setCurCoin(200);
  host_->readyTypes.insert(AdType::RewardedVideo);
  MapScene* map = enterMapUnlocked();
  host_->take();
  tap(map->getVideoItem());
  EXPECT_EQ(hostCalls(), std::vector<std::string>{"showAD 5"});

  JniAdAbout::getIntance().watchVedioComplete(false);
  runBridge();
  step();
  EXPECT_EQ(data().getCurCoin(), 200);
  EXPECT_TRUE(burstCoins(map).empty());
  eng::NotificationCenter::getInstance().postNotification("ShowRewardComplete");  // no payload
  EXPECT_EQ(data().getCurCoin(), 200);

  music_.effects.clear();
  JniAdAbout::getIntance().watchVedioComplete(true);
  runBridge();
  EXPECT_EQ(data().getCurCoin(), 205);
  EXPECT_EQ(data().getCurCoin(), eng::SettingsStore::getInstance().getIntegerForKey("COIN", 0));
  std::vector<eng::Node*> coins = burstCoins(map);
  ASSERT_EQ(coins.size(), 5u);
  const eng::Vec2 centre(768, 1024);
  for (eng::Node* coin : coins) {
    EXPECT_EQ(coin->getPosition(), centre);
    EXPECT_EQ(coin->getLocalZOrder(), MapScene::kCoinBurstZ);
  }
  stepSeconds(0.2);
  EXPECT_NEAR(map->getCoinLabel()->getScale(), 1.6f, 0.02f);
  // After the curve, coin 0 has gone 150 straight up and the others round a circle.
  stepSeconds(0.3);
  EXPECT_NEAR(coins[0]->getPositionX(), 768, 1.f);
  EXPECT_NEAR(coins[0]->getPositionY(), 1024 + 150, 1.f);
  EXPECT_NEAR(coins[1]->getPosition().distance(centre), 150, 1.f);
  stepSeconds(0.5);
  EXPECT_EQ(map->getCoinLabel()->getString(), "205");
  stepSeconds(0.25);
  EXPECT_NEAR(map->getCoinLabel()->getScale(), 1.f, 1e-3);

  // Each coin lands on the counter, plays its sound and goes.
  stepSeconds(0.2);
  EXPECT_TRUE(burstCoins(map).empty());
  EXPECT_EQ(music_.count("coins.mp3"), 5u);
}

TEST_F(MapInterface, CoinCounterFollowsEveryCoinChange) {
  data().setCurCoin(300);
  MapScene* map = enterMapUnlocked();
  EXPECT_EQ(map->getCoinLabel()->getString(), "300");
  data().takeCurCoins(120);
  stepSeconds(0.5);  // half way through the count
  const int shown = std::stoi(map->getCoinLabel()->getString());
  EXPECT_LT(shown, 300);
  EXPECT_GT(shown, 180);
  stepSeconds(0.6);
  EXPECT_EQ(map->getCoinLabel()->getString(), "180");
  EXPECT_TRUE(burstCoins(map).empty());  // only rewards fly coins
}

TEST_F(MapInterface, LevelButtonOpensTheGoalCardOnceTheMapIsUnlocked) {
  writePlayableLevel(2);
  data().setFarestLevel(2);
  data().setLevelState(1, LevelState::OneStar);
  MapScene* map = enterMap();
  tap(map->getLevelButton(2));  // still sliding in
  EXPECT_TRUE(popups(map).empty());
  EXPECT_EQ(data().getCurLevel(), 1);
  stepSeconds(0.5);

  tap(map->getLevelButton(3));  // locked
  EXPECT_TRUE(popups(map).empty());
  tap(map->getLevelButton(2));
  EXPECT_EQ(data().getCurLevel(), 2);
  EXPECT_EQ(eng::SettingsStore::getInstance().getIntegerForKey("CurLevel", 0), 2);
  ASSERT_EQ(popups(map).size(), 1u);
  auto* card = dynamic_cast<LevelGoalLayer*>(popups(map)[0]);
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->getLevelLabel()->getString(), "LEVEL 2");
  EXPECT_EQ(music_.count("click.mp3"), 1u);
}

TEST_F(MapInterface, SettingsWaitForTheLockButHelpDoesNot) {
  MapScene* map = enterMap();
  tap(map->getSettingsItem());  // still sliding in
  tap(map->getHelpItem());
  ASSERT_EQ(popups(map).size(), 1u);
  EXPECT_NE(dynamic_cast<HelpLayer*>(popups(map)[0]), nullptr);
  EXPECT_EQ(music_.count("click.mp3"), 0u);  // help makes no click

  map = enterMap();
  stepSeconds(0.5);
  music_.effects.clear();
  tap(map->getSettingsItem());
  ASSERT_EQ(popups(map).size(), 1u);
  auto* settings = dynamic_cast<SettingLayer*>(popups(map)[0]);
  ASSERT_NE(settings, nullptr);
  // The map's settings: contact and more games, no way back to the map or restart.
  EXPECT_FALSE(settings->getBackItem()->isVisible());
  EXPECT_FALSE(settings->getReplayItem()->isVisible());
  EXPECT_TRUE(settings->getContactItem()->isVisible());
  EXPECT_TRUE(settings->getMoreGamesItem()->isVisible());
  EXPECT_EQ(music_.count("click.mp3"), 1u);
}

TEST_F(MapInterface, HostServicesAndTheBackKey) {
  MapScene* map = enterMap();
  host_->take();
  tap(map->getMoreGamesItem());
  std::vector<std::string> calls = hostCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].rfind("openUrlWithWebView ", 0), 0u);
  tap(map->getExitItem());
  EXPECT_EQ(hostCalls(), std::vector<std::string>{"gameExit"});
  driver().keyPressed(eng::KeyCode::Back);
  EXPECT_TRUE(hostCalls().empty());  // the release counts
  driver().keyReleased(eng::KeyCode::Back);
  EXPECT_EQ(hostCalls(), std::vector<std::string>{"gameExit"});
  driver().keyReleased(eng::KeyCode::Enter);
  EXPECT_TRUE(hostCalls().empty());
}

// A pop-up with a close button takes the back key and closes; without one (the daily
// bonus), the back key still asks the host.
TEST_F(MapInterface, BackKeyClosesTheTopPopupBeforeAskingTheHost) {
  MapScene* map = enterMapUnlocked();
  host_->take();
  auto back = [&] {
    driver().keyPressed(eng::KeyCode::Back);
    driver().keyReleased(eng::KeyCode::Back);
  };
  struct Case {
    const char* what;
    std::function<void()> open;
  };
  const Case cases[] = {
      {"level card", [&] { tap(map->getLevelButton(1)); }},
      {"settings", [&] { tap(map->getSettingsItem()); }},
      {"help", [&] { tap(map->getHelpItem()); }},
  };
  for (const Case& c : cases) {
    c.open();
    ASSERT_EQ(popups(map).size(), 1u) << c.what;
    back();  // still sliding in: the press is dropped, as a tap on its close button would be
    stepSeconds(0.5);
    EXPECT_EQ(popups(map).size(), 1u) << c.what;
    back();
    stepSeconds(0.6);
    EXPECT_TRUE(popups(map).empty()) << c.what;
    EXPECT_TRUE(hostCalls().empty()) << c.what;
  }

  DailyMissionManager::getInstance().setNeedToShowDailyBonus(true);
  map = enterMapUnlocked();
  host_->take();
  ASSERT_EQ(popups(map).size(), 1u);
  back();
  EXPECT_EQ(hostCalls(), std::vector<std::string>{"gameExit"});
  EXPECT_EQ(popups(map).size(), 1u);
}

// The desktop host's exit handling: Escape and the exit button ask "Leave the game?"; a
// second Escape or No closes the question; Yes ends the game.
TEST_F(MapInterface, DesktopHostAsksBeforeLeaving) {
  setHostBridge(std::make_unique<DesktopHostBridge>());
  host_ = nullptr;
  MapScene* map = enterMapUnlocked();
  eng::Director& director = eng::Director::getInstance();
  auto question = [&] { return LeaveGameLayer::findOn(mapScene_.get()); };
  auto back = [&] {
    driver().keyPressed(eng::KeyCode::Back);
    driver().keyReleased(eng::KeyCode::Back);
    stepSeconds(0.6);
  };

  back();
  ASSERT_NE(question(), nullptr);
  EXPECT_EQ(question()->getQuestionLabel()->getString(), "Leave the game?");
  EXPECT_FALSE(director.isEnding());
  back();
  EXPECT_EQ(question(), nullptr);

  tap(map->getExitItem());
  stepSeconds(0.6);
  ASSERT_NE(question(), nullptr);
  tap(question()->getNoItem());
  stepSeconds(0.6);
  EXPECT_EQ(question(), nullptr);
  EXPECT_FALSE(director.isEnding());

  // Over a card: Escape closes the card first, then asks.
  tap(map->getLevelButton(1));
  stepSeconds(0.6);
  back();
  EXPECT_TRUE(popups(map).empty());
  EXPECT_EQ(question(), nullptr);
  back();
  ASSERT_NE(question(), nullptr);
  tap(question()->getYesItem());
  EXPECT_TRUE(director.isEnding());
}

TEST_F(MapInterface, DailyBonusOpensOnceOnTheFirstVisit) {
  DailyMissionManager::getInstance().setNeedToShowDailyBonus(true);
  MapScene* map = enterMap();
  ASSERT_EQ(popups(map).size(), 1u);
  auto* bonus = dynamic_cast<FreeCoinsLayer*>(popups(map)[0]);
  ASSERT_NE(bonus, nullptr);
  EXPECT_FALSE(DailyMissionManager::getInstance().NeedToShowDailyBonus());

  // Claimed at once; back from a level the same day, the map opens with nothing over it.
  data().setCurCoin(0);
  waitUnlocked(bonus);  // still sliding in: the button would move away under the finger
  tap(bonus->getClaimItem());
  EXPECT_EQ(data().getCurCoin(), FreeCoinsLayer::kBonus);
  map = enterMap();
  EXPECT_TRUE(popups(map).empty());
}

TEST_F(MapInterface, EnteringTheMapStartsItsMusicOnceAndClearsTheVideoMark) {
  ADHelper::setHasViewRewardInThisLevel(true);
  enterMap();
  EXPECT_TRUE(data().getIsInMap());
  EXPECT_FALSE(ADHelper::hasViewRewardInThisLevel());
  enterMap();  // the map's music is still playing: it is not started again
  EXPECT_EQ(music_.music, (std::vector<std::string>{"stop", "play bg-map.mp3 loop"}));
}

TEST_F(MapInterface, ALeftMapHearsNoMoreRewards) {
  data().setCurCoin(50);
  MapScene* map = enterMapUnlocked();
  eng::RefPtr<MapScene> keep(map);
  eng::Director::getInstance().replaceScene(scene_);
  step();
  EXPECT_FALSE(map->isRunning());
  EXPECT_EQ(map->getLevelButton(1), nullptr);  // released with the scene
  eng::NotificationCenter::getInstance().postNotification("ShowRewardComplete", eng::Value(1));
  eng::NotificationCenter::getInstance().postNotification("RateUsCompleted");
  EXPECT_EQ(data().getCurCoin(), 50);
}

}  // namespace
}  // namespace game
