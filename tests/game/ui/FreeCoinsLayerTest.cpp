// The daily bonus: shown once per new day, 50 coins claimed plainly, 100 for a watched video
// asked for by the double button; a failed video pays nothing and keeps the pop-up open.
#include "game/data/DailyMissionManager.h"
#include "game/ui/FreeCoinsLayer.h"
#include "game/ui/UIUtils.h"
#include "ui/MetaPopupSupport.h"

namespace game {
namespace {

class DailyBonus : public popuptest::MetaPopupTest {
 protected:
  void SetUp() override {
    MetaPopupTest::SetUp();
    data().setCurCoin(200);
    eng::NotificationCenter::getInstance().addObserver(
        &coinNotices_, "MsgCoinChanged", [this](const eng::Value&) { ++coinNotices_; });
  }
  void TearDown() override {
    eng::NotificationCenter::getInstance().removeAllObservers(&coinNotices_);
    eng::NotificationCenter::getInstance().removeAllObservers(&mapReward_);
    MetaPopupTest::TearDown();
  }

  // With a video ready, as the doubled bonus needs.
  FreeCoinsLayer* open() {
    host_->readyTypes.insert(AdType::RewardedVideo);
    return show(FreeCoinsLayer::create(), 4);
  }
  // The host reports the end of a video; the bridge posts it on the next frame.
  void videoEnds(bool watched) {
    JniAdAbout::getIntance().watchVedioComplete(watched);
    drainHost();
  }
  // The map under the pop-up pays 5 coins of its own for every watched video.
  void underTheMap() {
    eng::NotificationCenter::getInstance().addObserver(
        &mapReward_, "ShowRewardComplete", [](const eng::Value& v) {
          if (v.asInt() == 1) DataManager::getInstance().giveCurCoins(5);
        });
  }
  static int videoRequests(const std::vector<std::string>& calls) {
    return static_cast<int>(std::count(calls.begin(), calls.end(), "showAD 5"));
  }

  int coinNotices_ = 0;
  int mapReward_ = 0;  // only its address is used, as the map's observer
};

TEST_F(DailyBonus, ShowsOncePerNewDayAndClaimPaysFifty) {
  auto& daily = DailyMissionManager::getInstance();
  daily.setNowDay(1);
  ASSERT_TRUE(daily.checkResetState(20240102));
  ASSERT_TRUE(FreeCoinsLayer::checkAddDailyBonus(scene_, 4));
  EXPECT_FALSE(daily.NeedToShowDailyBonus()) << "consumed before the player does anything";
  std::vector<FreeCoinsLayer*> shown = popupsOf<FreeCoinsLayer>();
  ASSERT_EQ(shown.size(), 1u);
  FreeCoinsLayer* bonus = shown[0];
  eng::RefPtr<FreeCoinsLayer> keep(bonus);
  EXPECT_EQ(bonus->getLocalZOrder(), 4);

  coinNotices_ = 0;
  quickTap(bonus->getClaimItem());  // the claim works while the pop-up slides in
  EXPECT_EQ(data().getCurCoin(), 250);
  EXPECT_EQ(coinNotices_, 1) << "the map's counter hears of it";
  EXPECT_EQ(music_.count("click.mp3"), 1u);
  stepSeconds(0.5);
  EXPECT_EQ(bonus->getParent(), nullptr);

  // Back on the map the same day, and after a start on the same day: nothing.
  EXPECT_FALSE(FreeCoinsLayer::checkAddDailyBonus(scene_, 4));
  EXPECT_FALSE(daily.checkResetState(20240102));
  EXPECT_FALSE(FreeCoinsLayer::checkAddDailyBonus(scene_, 4));
  EXPECT_TRUE(popupsOf<FreeCoinsLayer>().empty());
}

TEST_F(DailyBonus, ABonusIsPaidOnceWhateverIsPressedAfterIt) {
  FreeCoinsLayer* bonus = open();
  quickTap(bonus->getClaimItem());
  quickTap(bonus->getClaimItem());  // a second press while it leaves
  step();
  EXPECT_EQ(data().getCurCoin(), 250);
  bonus->onDouble();
  EXPECT_EQ(videoRequests(hostCalls()), 0);
  eng::NotificationCenter::getInstance().postNotification(FreeCoinsLayer::kDoubledNotice);
  EXPECT_EQ(data().getCurCoin(), 250);
}

TEST_F(DailyBonus, AWatchedVideoPaysTheDoubledBonusOnce) {
  underTheMap();
  FreeCoinsLayer* bonus = open();
  waitUnlocked(bonus);
  hostCalls();
  tap(bonus->getDoubleItem());
  EXPECT_EQ(videoRequests(hostCalls()), 1);
  EXPECT_TRUE(bonus->isWaitingForVideo());
  EXPECT_EQ(data().getCurCoin(), 200) << "nothing before the video ends";
  EXPECT_EQ(bonus->getParent(), scene_);

  videoEnds(true);
  EXPECT_EQ(data().getCurCoin(), 305) << "100 doubled bonus and the map's 5";
  EXPECT_TRUE(bonus->hasPaid());
  stepSeconds(0.5);
  EXPECT_EQ(bonus->getParent(), nullptr);

  videoEnds(true);  // a later video pays only the map's reward
  EXPECT_EQ(data().getCurCoin(), 310);
}

// Without a video ready the doubling button is greyed and asks for nothing; claiming works.
TEST_F(DailyBonus, WithoutAVideoTheDoubleButtonIsGreyed) {
  FreeCoinsLayer* bonus = show(FreeCoinsLayer::create(), 4);
  waitUnlocked(bonus);
  EXPECT_TRUE(UIUtils::isGreyedOut(bonus->getDoubleItem()));
  hostCalls();
  bonus->onDouble();
  EXPECT_EQ(videoRequests(hostCalls()), 0);
  EXPECT_FALSE(UIUtils::isGreyedOut(bonus->getClaimItem()));
  FreeCoinsLayer* ready = open();
  EXPECT_FALSE(UIUtils::isGreyedOut(ready->getDoubleItem()));
}

TEST_F(DailyBonus, AFailedVideoPaysNothingAndTheOfferStays) {
  FreeCoinsLayer* bonus = open();
  waitUnlocked(bonus);
  hostCalls();
  tap(bonus->getDoubleItem());
  videoEnds(false);
  EXPECT_EQ(data().getCurCoin(), 200);
  EXPECT_FALSE(bonus->isWaitingForVideo());
  stepSeconds(1);
  EXPECT_EQ(bonus->getParent(), scene_);
  EXPECT_FALSE(bonus->getIsLock());

  // The failed request is over: a watched video nobody asked for again pays nothing.
  videoEnds(true);
  EXPECT_EQ(data().getCurCoin(), 200);

  // Asking again works; so does claiming instead.
  tap(bonus->getDoubleItem());
  EXPECT_EQ(videoRequests(hostCalls()), 2);
  videoEnds(true);
  EXPECT_EQ(data().getCurCoin(), 300);
}

TEST_F(DailyBonus, OnlyItsOwnVideoRequestCounts) {
  FreeCoinsLayer* bonus = open();
  waitUnlocked(bonus);
  videoEnds(true);  // a video the pop-up did not ask for
  EXPECT_EQ(data().getCurCoin(), 200);
  EXPECT_EQ(bonus->getParent(), scene_);
  tap(bonus->getClaimItem());
  EXPECT_EQ(data().getCurCoin(), 250);
}

TEST_F(DailyBonus, DoubleWaitsForTheEntryAnimation) {
  FreeCoinsLayer* bonus = open();
  hostCalls();
  quickTap(bonus->getDoubleItem());
  EXPECT_EQ(videoRequests(hostCalls()), 0);
  EXPECT_FALSE(bonus->isWaitingForVideo());
}

TEST_F(DailyBonus, AGoneOfferHearsNothing) {
  FreeCoinsLayer* bonus = open();
  waitUnlocked(bonus);
  tap(bonus->getDoubleItem());
  bonus->removeFromParent();  // the scene changed before the video ended
  videoEnds(true);
  eng::NotificationCenter::getInstance().postNotification(FreeCoinsLayer::kDoubledNotice);
  EXPECT_EQ(data().getCurCoin(), 200);
}

}  // namespace
}  // namespace game
