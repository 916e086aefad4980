/*
 * Drives the desktop host through its own calls and through the game's bridge, and checks what
 * leaves it. The hooks of an Outside record opened addresses, ratings and video results, so no
 * browser or mail program is needed. Video results come from a thread of the host's own, so tests
 * either wait on Outside or replace the host, which joins that thread, before they compare. One
 * test leaves the hooks out and steps frames instead, to follow a result through the bridge's
 * queue to the game's notices.
 */
#include "game/bridge/desktop/DesktopHostBridge.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "BridgeTestSupport.h"
#include "game/bridge/ADHelper.h"
#include "game/bridge/CommonInfo.h"
#include "game/bridge/HostSettings.h"
#include "game/ui/LeaveGameLayer.h"

namespace game {
namespace {

// What the desktop host hands outwards, with a way to wait for a video result.
struct Outside {
  std::vector<std::string> opened;
  int rated = 0;

  // Guards rewards and rewardThreads, which the video's thread fills while the test waits. The
  // fields opened and rated are touched without it, so their hooks must run on the test's own
  // thread.
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<int32_t> rewards;
  std::vector<std::thread::id> rewardThreads;

  // The hooks capture this object's address, so it must outlive the bridge that holds them.
  DesktopHostHooks hooks() {
    DesktopHostHooks h;
    h.openAddress = [this](const std::string& a) {
      opened.push_back(a);
      return true;
    };
    h.rateResult = [this] { ++rated; };
    h.rewardResult = [this](int32_t r) {
      std::lock_guard lock(mutex);
      rewards.push_back(r);
      rewardThreads.push_back(std::this_thread::get_id());
      changed.notify_all();
    };
    return h;
  }
  // Waits (generously) until `n` video results have come.
  bool waitForRewards(size_t n) {
    std::unique_lock lock(mutex);
    // The predicate is checked before sleeping, so a result that came before the call is not
    // missed. False means that 30 seconds passed first.
    return changed.wait_for(lock, std::chrono::seconds(30), [&] { return rewards.size() >= n; });
  }
};

class DesktopHost : public bridgetest::BridgeTest {
 protected:
  // The returned reference is good only until the next setHostBridge(), which replaces the bridge
  // behind it. host_ is cleared because the host it was used for is no longer the one installed.
  DesktopHostBridge& useDesktop(DesktopHostOptions options) {
    auto bridge = std::make_unique<DesktopHostBridge>(options, outside_.hooks());
    DesktopHostBridge& ref = *bridge;
    setHostBridge(std::move(bridge));
    host_ = nullptr;
    return ref;
  }
  Outside outside_;
};

TEST_F(DesktopHost, WithoutFakeAdsThereAreNoAdverts) {
  DesktopHostBridge& host = useDesktop({});
  for (AdType t : {AdType::Banner, AdType::Interstitial, AdType::RewardedVideo}) {
    EXPECT_FALSE(host.getHasAD(t));
    host.showAD(t);
  }
  EXPECT_FALSE(host.getFakeVideoState().playing);
  EXPECT_EQ(host.getFakeInterstitialCount(), 0);
}

TEST_F(DesktopHost, FakeInterstitialIsAlwaysReady) {
  DesktopHostBridge& host = useDesktop({true, 0.05});
  EXPECT_FALSE(host.getHasAD(AdType::Banner));
  // Showing one must not use up the readiness, so the count goes 1, 2, 3. drain() runs the frames
  // that carry the queued request to the host before the count is read.
  for (int i = 1; i <= 3; ++i) {
    EXPECT_TRUE(host.getHasAD(AdType::Interstitial));
    ADHelper::showADSInterstitials(true);
    drain();
    EXPECT_EQ(host.getFakeInterstitialCount(), i);
  }
}

TEST_F(DesktopHost, FakeVideoReportsWatchedFromAnotherThreadAfterItsTime) {
  DesktopHostBridge& host = useDesktop({true, 0.2});
  ASSERT_TRUE(ADHelper::hasUnityAds_VideoReady());
  host.showAD(AdType::RewardedVideo);
  ASSERT_TRUE(outside_.waitForRewards(1));
  EXPECT_EQ(outside_.rewards, std::vector<int32_t>{1});
  // The hook runs off the main thread, so code behind it must hand the result over before it
  // touches game state.
  EXPECT_NE(outside_.rewardThreads[0], mainThread_);

  // The next video can start once the first has ended.
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(host.getHasAD(AdType::RewardedVideo));
  host.showAD(AdType::RewardedVideo);
  ASSERT_TRUE(outside_.waitForRewards(2));
  EXPECT_EQ(outside_.rewards, (std::vector<int32_t>{1, 1}));
}

TEST_F(DesktopHost, SkippedFakeVideoReportsFailure) {
  // Ten minutes is far beyond the 30-second wait, so a result in time can only come from the skip.
  DesktopHostBridge& host = useDesktop({true, 600});
  host.showAD(AdType::RewardedVideo);
  const auto state = host.getFakeVideoState();
  EXPECT_TRUE(state.playing);
  // Ten seconds of slack, so a slow machine between the start and this reading does not fail the
  // test.
  EXPECT_GT(state.secondsLeft, 590.0);
  EXPECT_LE(state.secondsLeft, 600.0);
  EXPECT_FALSE(host.getHasAD(AdType::RewardedVideo)) << "busy while one plays";
  host.showAD(AdType::RewardedVideo);  // one video at a time: ignored while one plays
  host.skipFakeVideo();
  ASSERT_TRUE(outside_.waitForRewards(1));
  // With the thread joined no late result can arrive, so exactly one 0 below also proves that the
  // ignored second request reported nothing.
  setHostBridge(nullptr);  // joins the video's thread
  std::lock_guard lock(outside_.mutex);
  EXPECT_EQ(outside_.rewards, std::vector<int32_t>{0});
}

TEST_F(DesktopHost, ClosingDuringAFakeVideoReportsNothing) {
  DesktopHostBridge& host = useDesktop({true, 600});
  host.showAD(AdType::RewardedVideo);
  // Replacing the host must cut the 600-second wait short, or this join would last as long as the
  // video. The result is then neither 1 nor 0 but none.
  setHostBridge(nullptr);  // joins the video's thread
  std::lock_guard lock(outside_.mutex);
  EXPECT_TRUE(outside_.rewards.empty());
}

TEST_F(DesktopHost, FakeVideoResultReachesTheGameOnTheMainThread) {
  // The real answer path: from the video's thread through the bridge's queue.
  setHostBridge(std::make_unique<DesktopHostBridge>(DesktopHostOptions{true, 0.01}));
  host_ = nullptr;
  ASSERT_TRUE(ADHelper::showVideoAd());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Notices are posted only inside a frame, so the main thread has to keep stepping while the
  // video runs. The deadline turns a lost result into a failed size check instead of an endless
  // loop.
  while (notices_.empty() && std::chrono::steady_clock::now() < deadline) {
    driver_.step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(notices_.size(), 1u);
  EXPECT_EQ(notices_[0].name, "ShowRewardComplete");
  EXPECT_EQ(notices_[0].value, 1);
  EXPECT_EQ(notices_[0].thread, mainThread_);
}

TEST_F(DesktopHost, OpensOnlyWebPagesAndEncodesMail) {
  DesktopHostBridge& host = useDesktop({});
  host.openUrlWithWebView("https://a.example/page?x=1");
  host.openUrlWithWebView("file:///etc/passwd");
  host.openUrlWithWebView("--help");
  host.openUrlWithWebView("https://a.example/ --version");
  host.sendMail(getSupportMailAddress(), "Lumarids feedback & more", "Hi,\nlevel 12?");
  // The three rejected addresses would each have added an entry here. In the mail link a space
  // becomes %20, "&" becomes %26 and the body's line feed becomes %0D%0A.
  EXPECT_EQ(outside_.opened,
            (std::vector<std::string>{"https://a.example/page?x=1",
                                      "mailto:support@lumarids.example?subject=Lumarids%20"
                                      "feedback%20%26%20more&body=Hi%2C%0D%0Alevel%2012%3F"}));
}

TEST_F(DesktopHost, RatingOpensTheStoreListingThenReportsItFinished) {
  DesktopHostBridge& host = useDesktop({});
  host.showRateGame();
  EXPECT_EQ(outside_.opened, std::vector<std::string>{kDefaultStoreListingUrl});
  EXPECT_EQ(outside_.rated, 1);
}

// The way out asks first; a second request (the back key again) or No closes the question,
// Yes ends the engine loop.
TEST_F(DesktopHost, ExitAsksBeforeItEndsTheEngineLoop) {
  useDesktop({});
  eng::Director& director = eng::Director::getInstance();
  // Looked up afresh at each use, because the layer is gone once the question closes and a kept
  // pointer would dangle.
  auto question = [&] { return LeaveGameLayer::findOn(director.getRunningScene()); };
  // The host asked to leave, and a second for the question to settle.
  auto askToLeave = [&] {
    // This only queues the request, so the steps are also what brings it to the host.
    bridge().gameExit();
    for (int i = 0; i < 60; ++i) driver_.step();
  };

  askToLeave();
  ASSERT_NE(question(), nullptr);
  EXPECT_FALSE(director.isEnding());
  askToLeave();  // asked again: the question goes away, the game goes on
  EXPECT_EQ(question(), nullptr);
  EXPECT_FALSE(director.isEnding());

  askToLeave();
  ASSERT_NE(question(), nullptr);
  // The layer needs further frames to go away after No, while Yes below marks the director as
  // ending at once, with no step between.
  question()->onNo();
  for (int i = 0; i < 60; ++i) driver_.step();
  EXPECT_EQ(question(), nullptr);
  EXPECT_FALSE(director.isEnding());

  askToLeave();
  ASSERT_NE(question(), nullptr);
  question()->onYes();
  EXPECT_TRUE(director.isEnding());
}

TEST_F(DesktopHost, HostInformationIsAValidRecord) {
  DesktopHostBridge& host = useDesktop({});
  tarn::CommonInfo info;
  ASSERT_TRUE(tarn::CommonInfo::parse(host.getCommonInfo(), info));
  EXPECT_EQ(info.userId, "desktop");
}

}  // namespace
}  // namespace game
