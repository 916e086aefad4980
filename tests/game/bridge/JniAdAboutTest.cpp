/*
 * Tests the bridge between the game and its host with a host that records each call as text. Show,
 * hide and exit requests and the host's answers share one queue, from which a frame takes a single
 * event, so the tests step the driver and then read either the host's calls or the notices posted
 * to the game. Readiness, web pages, mail, rating and the banner's rectangle skip the queue and
 * are checked without a step. Answers may be given from other threads, but their notices must
 * appear on the main thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "BridgeTestSupport.h"
#include "engine/sched/Scheduler.h"
#include "game/bridge/ADHelper.h"
#include "game/bridge/HostCallbacks.h"

namespace game {
namespace {

using bridgetest::BridgeTest;
using Calls = std::vector<std::string>;

TEST_F(BridgeTest, QueuedRequestsReachTheHostOnePerFrameInOrder) {
  int payload = 0;
  const int32_t first = bridge().showAd(AdType::Interstitial, &payload);
  const int32_t second = bridge().showAd(AdType::RewardedVideo);
  bridge().hideAd(AdType::Banner);
  bridge().gameExit();
  EXPECT_EQ(second, first + 1);
  EXPECT_TRUE(host_->take().empty()) << "nothing reaches the host before a frame";

  // Interstitial is 3, RewardedVideo 5 and Banner 1. Four requests take four frames, and the empty
  // fifth entry shows that nothing is sent twice.
  const std::vector<Calls> perFrame = {{"showAD 3"}, {"showAD 5"}, {"hideAD 1"}, {"gameExit"}, {}};
  for (const Calls& expected : perFrame) {
    driver_.step();
    EXPECT_EQ(host_->take(), expected);
  }
}

TEST_F(BridgeTest, VideoResultPostsOnTheNextFrame) {
  struct Case {
    int32_t hostResult;
    int posted;
  };
  // Only 1 means watched. Other values, from 0 and 2 down to INT32_MIN, are posted as -1, so
  // observers see just two outcomes.
  for (const Case c : {Case{1, 1}, Case{0, -1}, Case{2, -1}, Case{-1, -1}, Case{INT32_MIN, -1}}) {
    SCOPED_TRACE(c.hostResult);
    notices_.clear();
    onHostRewardResult(c.hostResult);
    EXPECT_TRUE(notices_.empty());
    driver_.step();
    ASSERT_EQ(notices_.size(), 1u);
    EXPECT_EQ(notices_[0].name, "ShowRewardComplete");
    EXPECT_EQ(notices_[0].value, c.posted);
    driver_.step();
    EXPECT_EQ(notices_.size(), 1u) << "posted once";
  }
}

TEST_F(BridgeTest, RatingResultClearsRateAvailableBeforeTelling) {
  EXPECT_TRUE(ADHelper::isRateAvailable());
  // Starts as true, so the check below fails both when the observer is not called and when it is
  // told before the setting has changed.
  bool availableWhenTold = true;
  eng::NotificationCenter::getInstance().addObserver(
      &availableWhenTold, "RateUsCompleted",
      [&](const eng::Value&) { availableWhenTold = ADHelper::isRateAvailable(); });

  onHostRateResult();
  EXPECT_TRUE(ADHelper::isRateAvailable()) << "stored on the main thread's frame";
  driver_.step();
  // The observer is keyed by a local's address and writes to that local, so it must be gone before
  // the test returns.
  eng::NotificationCenter::getInstance().removeAllObservers(&availableWhenTold);

  ASSERT_EQ(notices_.size(), 1u);
  EXPECT_EQ(notices_[0].name, "RateUsCompleted");
  EXPECT_FALSE(availableWhenTold);
  // Kept across a restart.
  auto& settings = eng::SettingsStore::getInstance();
  // Resetting the store and pointing it at the same folder again makes the next answer come from
  // what was saved, not from memory.
  settings.reset();
  settings.setDirectory(dir_.str());
  EXPECT_FALSE(ADHelper::isRateAvailable());
}

TEST_F(BridgeTest, SequenceNumberStartsAgainAtOneOnTheFrameAfterPassing100000) {
  int32_t seq = bridge().showAd(AdType::Banner);
  while (seq < JniAdAbout::kMaxSequence) seq = bridge().showAd(AdType::Banner);
  // The limit is only looked at in the frame update, so without a step the number runs on to
  // 100001. The step then restarts the count and the next request gets 1. After 2, another step
  // leaves it alone and 3 follows.
  EXPECT_EQ(bridge().showAd(AdType::Banner), JniAdAbout::kMaxSequence + 1)
      << "no wrap between frames";
  driver_.step();
  EXPECT_EQ(bridge().showAd(AdType::Banner), 1);
  EXPECT_EQ(bridge().showAd(AdType::Banner), 2);
  driver_.step();
  EXPECT_EQ(bridge().showAd(AdType::Banner), 3) << "no wrap at or below the limit";
}

TEST_F(BridgeTest, UpdateRunsAtPriorityTenWithoutASceneAndUnpaused) {
  auto& scheduler = eng::Director::getInstance().getScheduler();
  EXPECT_FALSE(scheduler.isTargetPaused(&bridge()));
  // Points at the list the host records into, so the two neighbours' entries and the host's own
  // call end up in one order.
  auto calls = host_->calls;
  int before = 0, after = 0;
  // A lower priority runs earlier: 9 comes before the bridge's 10, and 11 after it.
  scheduler.scheduleUpdate(&before, JniAdAbout::kUpdatePriority - 1, false,
                           [&](float) { calls->push_back("before"); });
  scheduler.scheduleUpdate(&after, JniAdAbout::kUpdatePriority + 1, false,
                           [&](float) { calls->push_back("after"); });
  eng::Director::getInstance().reset();  // no scene at all
  bridge().showAd(AdType::Banner);
  driver_.step();
  scheduler.unscheduleUpdate(&before);
  scheduler.unscheduleUpdate(&after);
  EXPECT_EQ(host_->take(), (Calls{"before", "showAD 1", "after"}));
}

TEST_F(BridgeTest, ObserversMayQueueWhileAnEventIsHandled) {
  int queuer = 0;
  // The observer queues a request from inside the bridge's own event handling. If the bridge held
  // a plain lock on the queue while posting, this would deadlock.
  eng::NotificationCenter::getInstance().addObserver(
      &queuer, "ShowRewardComplete",
      [](const eng::Value&) { JniAdAbout::getIntance().hideAd(AdType::Banner); });
  onHostRewardResult(1);
  // The first frame posts the result and the second sends the hide request that the observer
  // queued meanwhile.
  driver_.step(2);
  eng::NotificationCenter::getInstance().removeAllObservers(&queuer);
  EXPECT_EQ(host_->take(), Calls{"hideAD 1"});
}

TEST_F(BridgeTest, AnswersFromManyThreadsAreEachDeliveredOnceOnTheMainThread) {
  constexpr int kThreads = 8;
  constexpr int kPerThread = 300;
  std::atomic<bool> go{false};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // Threads spin here until go is set, so that they hit the queue together and not one after
    // another as they are created.
    threads.emplace_back([&go, t] {
      while (!go.load()) std::this_thread::yield();
      for (int i = 0; i < kPerThread; ++i) {
        if (i % 3 == 2) {
          onHostRateResult();
        } else {
          // With i % 3 at 0 the video was watched. At 1 the value is t + 2, so 2 to 9, which never
          // equals 1 and so counts as failed.
          onHostRewardResult(i % 3 == 0 ? 1 : t + 2);
        }
      }
    });
  }
  go = true;
  // The main thread drains while the threads still fill the queue.
  for (int i = 0; i < 200; ++i) driver_.step();
  for (auto& t : threads) t.join();
  // 200 frames can post at most 200 notices, and fewer if a frame found the queue empty.
  EXPECT_LE(notices_.size(), 200u);
  // Read after the joins, when nobody adds events any more, so draining must take exactly this
  // many frames.
  const size_t left = bridge().getPendingCount();
  const unsigned long start = frame();
  drain();
  EXPECT_EQ(frame() - start, left) << "every frame handles exactly one event";

  int watched = 0, failed = 0, rated = 0;
  for (size_t i = 0; i < notices_.size(); ++i) {
    const auto& n = notices_[i];
    EXPECT_EQ(n.thread, mainThread_);
    if (i > 0) {
      EXPECT_GT(n.frame, notices_[i - 1].frame) << "one event per frame";
    }
    if (n.name == "RateUsCompleted") ++rated;
    if (n.name == "ShowRewardComplete") (n.value == 1 ? watched : failed)++;
  }
  // Each thread sends 100 of each kind, so 8 threads make 800 watched, 800 failed and 800 rated. A
  // lost or doubled event breaks one of these sums.
  EXPECT_EQ(watched, kThreads * kPerThread / 3);
  EXPECT_EQ(failed, kThreads * kPerThread / 3);
  EXPECT_EQ(rated, kThreads * kPerThread / 3);
}

TEST_F(BridgeTest, InitLaysOutTheBannerAndLogsTheConversion) {
  gametest::LogCapture log;
  auto& view = eng::Director::getInstance().getView();
  view.setFrameSize(1080, 1920);  // scale 0.9375, viewport x -180, 1440 wide
  bridge().init();
  // The banner's y of 150 is measured from the bottom of the 2048-high design, so from the top it
  // is 1898. Times 0.9375 that is 1779.375, sent as 1779, and the height 150 gives 140.625, sent
  // as 140. Fractions are cut off, not rounded.
  EXPECT_EQ(host_->take(), Calls{"setViewInfo 1 -180 1779 1440 140"});
  const auto lines = log.withTag("JniAdAbout");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].message,
            " JniAdAbout::setAdViewInfo:old,eType=1,x=0.000000,y=150.000000,width=1536.000000,"
            "height=150.000000,uiPoint.x=0.000000,uiPoint.y=1898.000000");
  EXPECT_EQ(lines[1].message,
            " JniAdAbout::setAdViewInfo:old,eType=1,scaleX=0.937500,scaleY=0.937500,"
            "rect.origin.x=-180.000000,rect.origin.y=0.000000,rect.size.width=1440.000000,"
            "rect.size.height=1920.000000");
  EXPECT_EQ(lines[2].message,
            " JniAdAbout::setAdViewInfo:new:eType=1,x=-180.000000,y=1779.375000,"
            "width=1440.000000,height=140.625000");
}

TEST_F(BridgeTest, AdViewRectanglesConvertToScreenPixels) {
  struct Case {
    float frameW, frameH, designW, designH;
    eng::ResolutionPolicy policy;
    float x, y, w, h;
    const char* sent;
  };
  // The y sent is the viewport's y plus (design height - y) times the y scale. In the second case
  // NoBorder takes the larger scale, 0.625, so the view is 960 wide and starts at (720 - 960) / 2
  // = -120. In the third ShowAll takes the smaller, 0.5, so the 1024-high view starts at 128, and
  // 15 becomes 7.5, sent as 7.
  const Case cases[] = {
      // Same size: only the y axis flips (the corner is then the top-left one).
      {1536, 2048, 1536, 2048, eng::ResolutionPolicy::NoBorder, 100, 300, 200, 50,
       "setViewInfo 3 100 1748 200 50"},
      // Half size, taller frame: the viewport is centred and cropped at the sides.
      {720, 1280, 1536, 2048, eng::ResolutionPolicy::NoBorder, 0, 0, 1536, 120,
       "setViewInfo 3 -120 1280 960 75"},
      // Letterboxed: the viewport's offset is added.
      {768, 1280, 1536, 2048, eng::ResolutionPolicy::ShowAll, 10, 2048, 15, 15,
       "setViewInfo 3 5 128 7 7"},
      // Axes stretched apart.
      {1000, 1000, 500, 250, eng::ResolutionPolicy::ExactFit, 1, 1, 1, 1,
       "setViewInfo 3 2 996 2 4"},
  };
  auto& view = eng::Director::getInstance().getView();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sent);
    view.setFrameSize(c.frameW, c.frameH);
    view.setDesignResolutionSize(c.designW, c.designH, c.policy);
    bridge().setAdViewInfo(AdType::Interstitial, c.x, c.y, c.w, c.h);
    EXPECT_EQ(host_->take(), Calls{c.sent});
  }
}

TEST_F(BridgeTest, ShowAndHideLogTheHostClassAndItsGetter) {
  gametest::LogCapture log;
  bridge().showAd(AdType::Banner);
  bridge().hideAd(AdType::Banner);
  onHostRewardResult(1);
  // One frame for each of the three events. Show and hide log the pair once each, while the video
  // result adds no line.
  driver_.step(3);
  std::vector<std::string> messages;
  for (const auto& l : log.withTag("JniAdAbout")) messages.push_back(l.message);
  const std::vector<std::string> pair = {"JACA_AD_PACK_NAME=com/tarn/ad/common/JniAdAbout",
                                         "JACA_AD_PACK_NAME_L=()Lcom/tarn/ad/common/JniAdAbout;"};
  EXPECT_EQ(messages, (std::vector<std::string>{pair[0], pair[1], pair[0], pair[1]}));
}

TEST_F(BridgeTest, DirectCallsGoToTheHostAtOnce) {
  host_->readyTypes = {AdType::Interstitial};
  EXPECT_TRUE(bridge().getIsHasAD(AdType::Interstitial));
  EXPECT_FALSE(bridge().getIsHasAD(AdType::RewardedVideo));
  bridge().openUrlWithWebView("https://a.example/x?y=1");
  bridge().sendMail("m@a.example", "Hi", "Body");
  bridge().rateGame();
  // The readiness questions are recorded as well, including the one answered with no. No frame has
  // run, so these calls cannot have gone through the queue.
  EXPECT_EQ(host_->take(),
            (Calls{"getHasAD 3", "getHasAD 5", "openUrlWithWebView https://a.example/x?y=1",
                   "sendMail m@a.example|Hi|Body", "showRateGame"}));
  EXPECT_EQ(bridge().getPendingCount(), 0u);
}

TEST_F(BridgeTest, WithoutAHostNothingFailsAndAnswersStillArrive) {
  game::setHostBridge(nullptr);
  host_ = nullptr;
  EXPECT_FALSE(bridge().getIsHasAD(AdType::RewardedVideo));
  EXPECT_FALSE(ADHelper::hasUnityAds_VideoReady());
  bridge().init();
  bridge().showAd(AdType::Banner);
  bridge().hideAd(AdType::Banner);
  bridge().gameExit();
  bridge().openUrlWithWebView("https://a.example");
  bridge().sendMail("a", "b", "c");
  bridge().rateGame();
  onHostRewardResult(1);
  // The requests queued before the answer have to be used up without a host, or the result behind
  // them would never be posted. The exit request among them ends nothing, as that is the host's
  // part.
  drain();
  EXPECT_FALSE(eng::Director::getInstance().isEnding());
  ASSERT_EQ(notices_.size(), 1u);
  EXPECT_EQ(notices_[0].value, 1);
}

}  // namespace
}  // namespace game
