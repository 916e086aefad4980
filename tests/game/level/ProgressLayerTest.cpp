// The continue offer: coins, the rewarded video, closing to the fail card.
#include "engine/base/Random.h"
#include "game/level/ProgressLayer.h"
#include "game/level/ProgressSceneLink.h"
#include "ui/PopupTestSupport.h"

namespace game {
namespace {

// Records what the offer asks of the play scene. playOns keeps the shots of each continue in
// order, so a test sees both how often play went on and with how many.
struct FakePlayScene : ProgressSceneLink {
  void playOn(int32_t shots) override { playOns.push_back(shots); }
  void showFailLayer() override { ++failCards; }
  std::vector<int32_t> playOns;
  int failCards = 0;
};

class ContinueOffer : public popuptest::PopupTest {
 protected:
  ProgressLayer* open() {
    ProgressLayer* offer = show(ProgressLayer::create());
    if (offer) offer->setPlayScene(&playScene_);
    return offer;
  }
  // The host's answer to a rewarded video, delivered as the bridge delivers it.
  void videoEnds(bool watched) {
    JniAdAbout::getIntance().watchVedioComplete(watched);
    drainHost();
  }
  FakePlayScene playScene_;
};

// The balances sit around the price: 150 leaves 50, exactly 100 is enough and leaves 0, and 99 is
// one short, so nothing is taken.
TEST_F(ContinueOffer, PlayOnCostsOneHundredCoinsForFiveShots) {
  const struct {
    int32_t coins, coinsAfter;
    bool continues;
  } cases[] = {{150, 50, true}, {100, 0, true}, {99, 99, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.coins);
    // The same fake serves all three cases; without clearing it the second would list two
    // continues.
    playScene_ = {};
    data().setCurCoin(c.coins);
    ProgressLayer* offer = open();
    waitUnlocked(offer);
    const eng::Vec2 home = offer->getPlayOnItem()->getPosition();
    tap(offer->getPlayOnItem());
    EXPECT_EQ(data().getCurCoin(), c.coinsAfter);
    stepSeconds(0.1);
    // Too few coins: the button shakes and the price's coins swell, then all settles.
    EXPECT_EQ(offer->getPlayOnItem()->getPosition() != home, !c.continues);
    EXPECT_EQ(offer->getPriceTag()->getScale() > 0.9f, !c.continues);
    stepSeconds(0.4);
    if (c.continues) {
      EXPECT_EQ(playScene_.playOns, std::vector<int32_t>{5});
      EXPECT_EQ(offer->getParent(), nullptr);
    } else {
      EXPECT_TRUE(playScene_.playOns.empty());
      EXPECT_EQ(offer->getParent(), scene_);  // the offer stays open
      // The refused offer does not close by itself, so it is taken out before the next case.
      offer->removeFromParent();
    }
    EXPECT_EQ(playScene_.failCards, 0);
  }
}

TEST_F(ContinueOffer, PlayOnDuringTheEntryDoesNothing) {
  // Far more than the price, so a lack of coins cannot be what stops the tap.
  data().setCurCoin(500);
  ProgressLayer* offer = open();
  stepSeconds(0.2);
  tap(offer->getPlayOnItem());
  stepSeconds(1);
  EXPECT_EQ(data().getCurCoin(), 500);
  EXPECT_TRUE(playScene_.playOns.empty());
  EXPECT_EQ(sound_.count("click.mp3"), 0u);
}

TEST_F(ContinueOffer, WatchedVideoAfterItsRequestContinuesAndAFailedOneDoesNot) {
  data().setCurLevel(12);
  // Made ready before the offer opens, since the button's visibility is read straight after.
  host_->readyTypes.insert(AdType::RewardedVideo);
  ProgressLayer* offer = open();
  ASSERT_TRUE(offer->getVideoItem()->isVisible());
  stepSeconds(0.1);
  host_->take();

  tap(offer->getVideoItem());  // no lock for the video button
  EXPECT_TRUE(ADHelper::hasViewRewardInThisLevel());
  EXPECT_EQ(hostCalls(), std::vector<std::string>{"showAD 5"});

  videoEnds(false);
  stepSeconds(0.5);
  EXPECT_TRUE(playScene_.playOns.empty());
  EXPECT_EQ(offer->getParent(), scene_);
  EXPECT_TRUE(offer->getVideoItem()->isVisible());
  EXPECT_TRUE(hostCalls().empty());

  // No new tap: after the failed result the offer still listens, and a later good one continues
  // the level.
  videoEnds(true);
  EXPECT_EQ(playScene_.playOns, std::vector<int32_t>{5});
  EXPECT_EQ(hostCalls(), std::vector<std::string>{"reportLevel 0 12"});
  stepSeconds(0.5);
  EXPECT_EQ(offer->getParent(), nullptr);

  // Gone from the scene, it hears no more results.
  videoEnds(true);
  EXPECT_EQ(playScene_.playOns.size(), 1u);

  // A second offer in the same level has no video button.
  ProgressLayer* second = open();
  EXPECT_FALSE(second->getVideoItem()->isVisible());
}

TEST_F(ContinueOffer, VideoButtonOnlyWhenAVideoIsReady) {
  ProgressLayer* offer = open();
  EXPECT_FALSE(offer->getVideoItem()->isVisible());
  EXPECT_TRUE(has(host_->take(), "getHasAD 5"));
}

TEST_F(ContinueOffer, CloseLeadsToTheFailCard) {
  data().setCurCoin(500);
  ProgressLayer* offer = open();
  waitUnlocked(offer);
  tap(offer->getCloseItem());
  // The fail card is asked for at the tap itself, before time moves on and the offer leaves the
  // scene.
  EXPECT_EQ(playScene_.failCards, 1);
  EXPECT_EQ(sound_.count("click.mp3"), 1u);
  stepSeconds(0.5);
  EXPECT_EQ(offer->getParent(), nullptr);
  EXPECT_EQ(data().getCurCoin(), 500);
  EXPECT_TRUE(playScene_.playOns.empty());
}

TEST_F(ContinueOffer, OpeningReportsTheFailAndSometimesAnInterstitialAboveLevelTwenty) {
  int adverts = 0;
  for (int32_t level : {20, 21}) {
    for (uint64_t seed = 1; seed <= 9; ++seed) {
      SCOPED_TRACE(::testing::Message() << "level " << level << " seed " << seed);
      data().setCurLevel(level);
      eng::Random::global().seed(seed);
      // A copy, so drawing from it leaves the global generator at its seed. It foretells the
      // layer's own draw, provided that is the first one made while the offer opens; hence the
      // order seed, copy, open().
      eng::Random peek = eng::Random::global();
      const bool advertTurn = peek.below(3) == 0;
      ProgressLayer* offer = open();
      // Kept in a variable because hostCalls() empties the record as it reads, and two different
      // calls are looked for in it.
      const auto calls = hostCalls();
      EXPECT_TRUE(has(calls, "reportLevel 2 " + std::to_string(level)));
      const bool advert = has(calls, "showAD 3");
      EXPECT_EQ(advert, advertTurn && level > 20);
      adverts += advert;
      offer->removeFromParent();
    }
  }
  // Level 20 must add nothing, so the count comes from the nine seeds at level 21. The two bounds
  // make sure those seeds include a turn with an advert and one without; otherwise the comparison
  // above could pass on one outcome alone.
  EXPECT_GT(adverts, 0);
  EXPECT_LT(adverts, 9);
}

}  // namespace
}  // namespace game
