/*
 * Runs the JNI bridge against a live Java VM whose test host writes down the calls it gets.
 * Requests go from the game to Java, some at once, ad and exit requests through a queue emptied by
 * frames; javaCalls() then shows what arrived. Results come the other way: Java threads call the
 * native entry points, and the notices reach the main thread in later frames, run by
 * driver_.step() or drain(). The Java host's switches outlive a test, so the fixture puts them
 * back.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "BridgeTestSupport.h"
#include "JavaVmSupport.h"
#include "game/bridge/ADHelper.h"
#include "game/bridge/AnalyticsManager.h"
#include "game/bridge/BridgeStartup.h"
#include "game/bridge/CommonInfo.h"
#include "game/bridge/jni/JniHelper.h"
#include "game/bridge/jni/JniHostBridge.h"

extern "C" {
JNIEXPORT void JNICALL Java_com_tarn_ad_common_JniAdAbout_nativePlayRewardResult(JNIEnv*, jobject,
                                                                                 jint result);
JNIEXPORT void JNICALL Java_com_tarn_ad_common_JniAdAbout_nativeRateGameResult(JNIEnv*, jobject);
}

namespace game {
namespace {

// The game is linked into this program, not loaded as the library (the library's own tests
// do that): the test host's native methods are bound to the game's entry points by hand.
bool bindHostNatives() {
  // The local static binds once per process and keeps the result, so a failed binding fails later
  // tests too instead of being tried again.
  static const bool bound = [] {
    JNIEnv* e = jnitest::env();
    jclass c = e->FindClass("com/tarn/ad/common/JniAdAbout");
    jnitest::failOnException(e, "FindClass");
    if (!c) return false;
    // The signatures must agree with the entry points: (I)V for the one taking a jint, ()V for the
    // one without arguments.
    JNINativeMethod methods[] = {
        {const_cast<char*>("nativePlayRewardResult"), const_cast<char*>("(I)V"),
         reinterpret_cast<void*>(&Java_com_tarn_ad_common_JniAdAbout_nativePlayRewardResult)},
        {const_cast<char*>("nativeRateGameResult"), const_cast<char*>("()V"),
         reinterpret_cast<void*>(&Java_com_tarn_ad_common_JniAdAbout_nativeRateGameResult)},
    };
    const bool ok = e->RegisterNatives(c, methods, 2) == JNI_OK;
    jnitest::failOnException(e, "RegisterNatives");
    e->DeleteLocalRef(c);
    return ok;
  }();
  return bound;
}

constexpr const char* kRecord = "com/tarn/testhost/HostRecord";
constexpr const char* kThreads = "com/tarn/testhost/HostThreads";
// Marks a finished rating in a list of reward results, so one int array can carry both kinds in
// order.
constexpr jint kRated = INT32_MIN;  // HostThreads.RATED

// The bridge fixture with the Java host in place of the recording one.
class JniHost : public bridgetest::BridgeTest {
 protected:
  // A failed ASSERT here skips the test body. The Java bridge is installed after the base SetUp(),
  // since it has to replace the recording host.
  void SetUp() override {
    ASSERT_NE(jnitest::javaVM(), nullptr) << "cannot start a Java VM";
    ASSERT_TRUE(bindHostNatives());
    BridgeTest::SetUp();
    JniHelper::setJavaVM(jnitest::javaVM());
    setHostBridge(std::make_unique<JniHostBridge>());
    host_ = nullptr;
    javaCalls();
  }
  // The common information is not put back, so a test that reads it has to set its own text first.
  void TearDown() override {
    jnitest::callStaticVoid(kRecord, "setSingletonsMissing", "(Z)V", JNI_FALSE);
    jnitest::callStaticVoid(kRecord, "setThrowing", "(Z)V", JNI_FALSE);
    jnitest::callStaticVoid(kRecord, "setReadyTypes", "(I)V", 0);
    javaCalls();
    BridgeTest::TearDown();
  }

  // What the Java host was asked since the last look, one call a line.
  static std::string javaCalls() {
    return jnitest::callStaticString(kRecord, "take", "()Ljava/lang/String;");
  }
  static void setCommonInfo(const std::string& text) {
    JNIEnv* env = jnitest::env();
    jstring s = JniHelper::newString(env, text);
    jnitest::callStaticVoid(kRecord, "setCommonInfo", "(Ljava/lang/String;)V", s);
    env->DeleteLocalRef(s);
  }
  static bool exceptionPending() { return jnitest::env()->ExceptionCheck() == JNI_TRUE; }

  // The notices as "reward 1", "reward -1", "rated".
  std::vector<std::string> noticeNames() const {
    std::vector<std::string> out;
    for (const auto& n : notices_) {
      out.push_back(n.name == "RateUsCompleted" ? "rated" : "reward " + std::to_string(n.value));
    }
    return out;
  }
};

TEST_F(JniHost, StartUpReadsTheHostInformationThenLaysOutTheBanner) {
  // The raw string leaves the escapes to the JSON reader: the surrogate pair d83c, df88 must come
  // out as the one character U+1F388. An IsDebug of -1 must count as true.
  setCommonInfo(R"({"userid":"u-42","UserName":"Zo\u00eb \ud83c\udf88","IsDebug":-1,)"
                R"("SystemLanaguage":"fr"})");
  tarn::CommonInfo::shared() = {};
  initHostBridges();
  EXPECT_EQ(javaCalls(), "getCommonInfo\nsetViewInfo 1 0 1898 1536 150");
  const tarn::CommonInfo& info = tarn::CommonInfo::shared();
  EXPECT_EQ(info.userId, "u-42");
  EXPECT_EQ(info.userName, "Zo\u00eb \U0001F388");
  EXPECT_TRUE(info.isDebugBuild());
  EXPECT_EQ(info.systemLanguage, "fr");
}

TEST_F(JniHost, QueuedRequestsReachTheJavaHostOnePerFrame) {
  bridge().showAd(AdType::Interstitial);
  bridge().showAd(AdType::RewardedVideo);
  bridge().hideAd(AdType::Banner);
  bridge().gameExit();
  // Four frames empty the queue in the order asked, and the fifth shows that nothing is sent
  // twice. The numbers are ad types: 3 interstitial, 5 rewarded video, 1 banner.
  for (const char* expected : {"showAD 3", "showAD 5", "hideAD 1", "gameExit", ""}) {
    driver_.step();
    EXPECT_EQ(javaCalls(), expected);
  }
}

TEST_F(JniHost, TextsReachJavaIntact) {
  bridge().openUrlWithWebView("https://a.example/?q=\u00fc&x=1");
  // JNI's own UTF-8 form writes NUL and characters above U+FFFF differently from standard UTF-8,
  // so these texts test the conversion. The byte 0xFF cannot occur in UTF-8 and must arrive as
  // U+FFFD. The explicit length keeps the text from ending at the NUL.
  static constexpr char kBody[] = "two\nlines, \"quoted\", a NUL \0 and a bad byte \xff.";
  static constexpr char kBodyInJava[] = "two\nlines, \"quoted\", a NUL \0 and a bad byte \uFFFD.";
  bridge().sendMail("ann@a.example", "Hi \u2713 \U0001F388", std::string(kBody, sizeof kBody - 1));
  const std::string fixedBody(kBodyInJava, sizeof kBodyInJava - 1);
  EXPECT_EQ(javaCalls(),
            "openUrlWithWebView https://a.example/?q=\u00fc&x=1\n"
            "sendMail ann@a.example|Hi \u2713 \U0001F388|" +
                fixedBody);
  bridge().rateGame();
  EXPECT_EQ(javaCalls(), "showRateGame");
}

TEST_F(JniHost, QueriesAnswerWhatTheHostSays) {
  // A bit mask indexed by ad type: 1 << 3 makes type 3 ready and leaves type 5 not ready.
  jnitest::callStaticVoid(kRecord, "setReadyTypes", "(I)V", 1 << 3);
  EXPECT_TRUE(bridge().getIsHasAD(AdType::Interstitial));
  EXPECT_FALSE(bridge().getIsHasAD(AdType::RewardedVideo));
  EXPECT_FALSE(ADHelper::hasUnityAds_VideoReady());
  EXPECT_EQ(javaCalls(), "getHasAD 3\ngetHasAD 5\ngetHasAD 5");
}

TEST_F(JniHost, AnalyticsGoToTheHostsAnalyticsClass) {
  auto& analytics = AnalyticsManager::getIntance();
  analytics.failLevel("7");
  analytics.startLevel("7");
  analytics.finishLevel("7");
  analytics.useLevel(7);
  EXPECT_EQ(javaCalls(), "failLevel 7\nstartLevel 7\nfinishLevel 7\nsetPlayerLevel 7");
}

TEST_F(JniHost, ExceptionsThrownByTheHostAreCleared) {
  // -1 sets all bits, so the host would answer true; the false below comes from the exception.
  jnitest::callStaticVoid(kRecord, "setReadyTypes", "(I)V", -1);
  jnitest::callStaticVoid(kRecord, "setThrowing", "(Z)V", JNI_TRUE);
  EXPECT_FALSE(bridge().getIsHasAD(AdType::Interstitial)) << "a query that threw answers false";
  EXPECT_FALSE(exceptionPending());
  bridge().showAd(AdType::Banner);
  driver_.step();
  EXPECT_FALSE(exceptionPending());
  bridge().rateGame();
  bridge().setAdViewInfo(AdType::Banner, 0, 0, 10, 10);
  EXPECT_FALSE(exceptionPending());
  jnitest::callStaticVoid(kRecord, "setThrowing", "(Z)V", JNI_FALSE);
  EXPECT_TRUE(bridge().getIsHasAD(AdType::Interstitial));
  // The calls made while throwing are on the record too, so they did reach Java. The y of 0
  // arrives as 2048, with the height of 10 not taken off.
  EXPECT_EQ(javaCalls(),
            "getHasAD 3\nshowAD 1\nshowRateGame\nsetViewInfo 1 0 2048 10 10\ngetHasAD 3");
}

TEST_F(JniHost, MissingSingletonsMakeEveryCallANoOp) {
  jnitest::callStaticVoid(kRecord, "setSingletonsMissing", "(Z)V", JNI_TRUE);
  // With all types ready and a user named, the false answers and the "default" user must come from
  // the absent singletons.
  jnitest::callStaticVoid(kRecord, "setReadyTypes", "(I)V", -1);
  setCommonInfo(R"({"userid":"someone"})");
  tarn::CommonInfo::shared() = {};
  initHostBridges();
  EXPECT_EQ(tarn::CommonInfo::shared().userId, "default");
  for (AdType t : {AdType::Banner, AdType::Interstitial, AdType::RewardedVideo}) {
    EXPECT_FALSE(bridge().getIsHasAD(t));
    bridge().showAd(t);
    bridge().hideAd(t);
  }
  bridge().gameExit();
  // Show, hide and exit requests wait in the queue; without these frames the empty record below
  // would prove nothing about them.
  drain();
  bridge().openUrlWithWebView("https://a.example");
  bridge().sendMail("a", "b", "c");
  bridge().rateGame();
  AnalyticsManager::getIntance().startLevel("1");
  AnalyticsManager::getIntance().useLevel(1);
  EXPECT_FALSE(exceptionPending());
  EXPECT_EQ(javaCalls(), "");
}

TEST_F(JniHost, ResultsReportedInTurnsFromHostThreadsArriveInOrder) {
  // 1 arrives as 1, while 0, 7, -1 and 2 all arrive as -1. So the first three entries give "reward
  // 1", "reward -1", "rated".
  const std::vector<jint> sent = {1, 0, kRated, 1, 7, -1, kRated, kRated, 1, 1, 2};
  JNIEnv* env = jnitest::env();
  jintArray results = env->NewIntArray(static_cast<jsize>(sent.size()));
  env->SetIntArrayRegion(results, 0, static_cast<jsize>(sent.size()), sent.data());
  // Four Java threads take turns; the call returns when all have sent.
  jnitest::callStaticVoid(kThreads, "sendInTurns", "(I[I)V", 4, results);
  env->DeleteLocalRef(results);

  EXPECT_TRUE(notices_.empty()) << "nothing is delivered before a frame";
  drain();
  const std::vector<std::string> expected = {"reward 1",  "reward -1", "rated",    "reward 1",
                                             "reward -1", "reward -1", "rated",    "rated",
                                             "reward 1",  "reward 1",  "reward -1"};
  EXPECT_EQ(noticeNames(), expected);
  for (size_t i = 0; i < notices_.size(); ++i) {
    EXPECT_EQ(notices_[i].thread, mainThread_);
    if (i > 0) {
      // All results were queued before the first frame, so the notices come in consecutive frames
      // without a gap.
      EXPECT_EQ(notices_[i].frame, notices_[i - 1].frame + 1);
    }
  }
  EXPECT_FALSE(ADHelper::isRateAvailable());
}

TEST_F(JniHost, ABurstFromManyHostThreadsLosesAndDoublesNothing) {
  constexpr int kThreadCount = 8;
  // Must be a multiple of 3 for the final counts to be exact: 8 * 90 / 3 is 240 of each kind.
  constexpr int kPerThread = 90;
  jnitest::callStaticVoid(kThreads, "startBurst", "(II)V", kThreadCount, kPerThread);
  // The main thread drains while the host threads are still reporting.
  driver_.step(100);
  jnitest::callStaticVoid(kThreads, "joinBurst", "()V");
  drain();

  int watched = 0, failed = 0, rated = 0;
  for (size_t i = 0; i < notices_.size(); ++i) {
    EXPECT_EQ(notices_[i].thread, mainThread_);
    if (i > 0) {
      // Later, but not necessarily the next frame: the queue can run empty while threads are still
      // reporting.
      EXPECT_GT(notices_[i].frame, notices_[i - 1].frame) << "one event per frame";
    }
    if (notices_[i].name == "RateUsCompleted") {
      ++rated;
    } else {
      (notices_[i].value == 1 ? watched : failed)++;
    }
  }
  EXPECT_EQ(watched, kThreadCount * kPerThread / 3);
  EXPECT_EQ(failed, kThreadCount * kPerThread / 3);
  EXPECT_EQ(rated, kThreadCount * kPerThread / 3);
}

TEST_F(JniHost, NativeThreadsAttachBeforeCalling) {
  // Both start with a value the checks reject, so an assignment that did not happen fails the
  // test.
  jint before = JNI_OK, after = JNI_ERR;
  std::thread worker([&] {
    JNIEnv* env = nullptr;
    before = jnitest::javaVM()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8);
    // Goes straight to the installed bridge, not through the queue, so the Java call is made on
    // this unattached thread.
    getHostBridge().showAD(AdType::Banner);
    after = jnitest::javaVM()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8);
  });
  worker.join();
  EXPECT_EQ(before, JNI_EDETACHED);
  EXPECT_EQ(after, JNI_OK);
  EXPECT_EQ(javaCalls(), "showAD 1");
}

}  // namespace
}  // namespace game
