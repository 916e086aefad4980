/*
 * Drives the ad, rating and web page helpers against a recording host and compares the lines it
 * receives. Showing an advert passes through the bridge's queue and reaches the host on the next
 * driver step, while readiness, rating and page requests arrive before the helper returns. The
 * other tests check addresses taken from the settings store and the watched-video mark.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BridgeTestSupport.h"
#include "game/bridge/ADHelper.h"
#include "game/bridge/HostSettings.h"

namespace game {
namespace {

using bridgetest::BridgeTest;
using Calls = std::vector<std::string>;

TEST_F(BridgeTest, EachFacadeOperationReachesTheHost) {
  struct Case {
    const char* name;
    std::function<void()> run;
    Calls atOnce;
    Calls nextFrame;
  };
  // readyTypes is empty in the recording host, so the readiness query answers false, yet
  // showVideoAd() still returns true and queues its request.
  const Case cases[] = {
      {"interstitial", [] { ADHelper::showADSInterstitials(false); }, {}, {"showAD 3"}},
      {"video", [] { EXPECT_TRUE(ADHelper::showVideoAd()); }, {}, {"showAD 5"}},
      {"banner", [] { ADHelper::showBannerADS(); }, {}, {"showAD 1"}},
      {"video ready", [] { EXPECT_FALSE(ADHelper::hasUnityAds_VideoReady()); }, {"getHasAD 5"}, {}},
      {"rate asked", [] { ADHelper::rateApp(true); }, {"showRateGame"}, {}},
      {"rate not asked", [] { ADHelper::rateApp(false); }, {}, {}},
      {"rate us", [] { ADHelper::rateUs(); }, {"showRateGame"}, {}},
      {"more games",
       [] { ADHelper::showMoreGames(); },
       {std::string("openUrlWithWebView ") + kDefaultStoreListingUrl},
       {}},
      {"policy",
       [] { ADHelper::goPolicyWeb(); },
       {std::string("openUrlWithWebView ") + kDefaultPrivacyPolicyUrl},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.run();
    // take() empties the record, so the check after the step sees just what that frame delivered.
    // A call made too early or twice fails one of the two checks.
    EXPECT_EQ(host_->take(), c.atOnce);
    driver_.step();
    EXPECT_EQ(host_->take(), c.nextFrame);
  }
  EXPECT_EQ(ADHelper::getBannerHeight(), 120.f);
}

TEST_F(BridgeTest, AddressesCanBeOverriddenInTheSettings) {
  auto& settings = eng::SettingsStore::getInstance();
  settings.setStringForKey(kStoreListingUrlKey, "https://store.example/ours");
  settings.setStringForKey(kPrivacyPolicyUrlKey, "");  // empty keeps the default
  settings.setStringForKey(kSupportMailKey, "help@ours.example");
  ADHelper::showMoreGames();
  ADHelper::goPolicyWeb();
  EXPECT_EQ(host_->take(), (Calls{"openUrlWithWebView https://store.example/ours",
                                  std::string("openUrlWithWebView ") + kDefaultPrivacyPolicyUrl}));
  EXPECT_EQ(getSupportMailAddress(), "help@ours.example");
}

TEST_F(BridgeTest, WatchedVideoMarkIsKeptUntilChanged) {
  ADHelper::setHasViewRewardInThisLevel(false);
  EXPECT_FALSE(ADHelper::hasViewRewardInThisLevel());
  ADHelper::setHasViewRewardInThisLevel(true);
  // A frame runs between setting and reading, so the mark has to outlast a step.
  driver_.step();
  EXPECT_TRUE(ADHelper::hasViewRewardInThisLevel());
  ADHelper::setHasViewRewardInThisLevel(false);
  EXPECT_FALSE(ADHelper::hasViewRewardInThisLevel());
}

}  // namespace
}  // namespace game
