// A Java VM whose host lacks our classes: the advert class has its singleton but none of the
// methods, the exit class has no singleton, and the information and analytics classes are
// missing altogether.
#include <gtest/gtest.h>

#include "BridgeTestSupport.h"
#include "JavaVmSupport.h"
#include "game/bridge/ADHelper.h"
#include "game/bridge/AnalyticsManager.h"
#include "game/bridge/BridgeStartup.h"
#include "game/bridge/CommonInfo.h"
#include "game/bridge/HostCallbacks.h"
#include "game/bridge/jni/JniHelper.h"
#include "game/bridge/jni/JniHostBridge.h"

namespace game {
namespace {

class JniMissingHost : public bridgetest::BridgeTest {
 protected:
  void SetUp() override {
    ASSERT_NE(jnitest::javaVM(), nullptr) << "cannot start a Java VM";
    BridgeTest::SetUp();
    JniHelper::setJavaVM(jnitest::javaVM());
    setHostBridge(std::make_unique<JniHostBridge>());
    host_ = nullptr;
  }
  static void expectNoPendingException() {
    EXPECT_FALSE(jnitest::env()->ExceptionCheck()) << "a Java exception was left pending";
  }
};

TEST_F(JniMissingHost, EveryCallIsANoOpAndEveryQueryFalse) {
  tarn::CommonInfo::shared() = {};
  initHostBridges();
  expectNoPendingException();
  EXPECT_EQ(tarn::CommonInfo::shared().userId, "default");

  for (AdType t : {AdType::Banner, AdType::Interstitial, AdType::RewardedVideo}) {
    EXPECT_FALSE(bridge().getIsHasAD(t));
    expectNoPendingException();
    bridge().showAd(t);
    bridge().hideAd(t);
  }
  EXPECT_FALSE(ADHelper::hasUnityAds_VideoReady());
  bridge().gameExit();
  drain();
  expectNoPendingException();

  bridge().openUrlWithWebView("https://a.example");
  bridge().sendMail("a@a.example", "s", "b");
  ADHelper::rateUs();
  ADHelper::showMoreGames();
  bridge().setAdViewInfo(AdType::Banner, 0, 0, 1, 1);
  auto& analytics = AnalyticsManager::getIntance();
  analytics.startLevel("3");
  analytics.finishLevel("3");
  analytics.failLevel("3");
  analytics.useLevel(3);
  expectNoPendingException();

  // The VM is still usable, and the host's answers still reach the game.
  EXPECT_EQ(jnitest::callStaticInt("com/tarn/ad/common/JniAdAbout", "liveness", "()I"), 42);
  onHostRewardResult(1);
  driver_.step();
  ASSERT_EQ(notices_.size(), 1u);
  EXPECT_EQ(notices_[0].value, 1);
}

}  // namespace
}  // namespace game
