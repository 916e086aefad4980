// The built liblumarids.so in a Java VM: the test host loads it, runs the game through its
// entry and serves it, and reports results from its own threads while the game runs.
#include <gtest/gtest.h>

#include <string>

#include "GameRunSupport.h"

namespace jnitest {
namespace {

constexpr const char* kRecord = "com/tarn/testhost/HostRecord";
constexpr const char* kThreads = "com/tarn/testhost/HostThreads";
constexpr int kFirstLaunchCoins = 200;
constexpr int kVideoCoins = 5;     // the map pays for each watched video...
constexpr int kRatingCoins = 500;  // ...and for each finished rating

std::string javaCalls() {
  return callStaticString(kRecord, "take", "()Ljava/lang/String;");
}
std::string callingThreads() {
  return callStaticString(kRecord, "threads", "()Ljava/lang/String;");
}

using JniLibrary = GameRunTest;

TEST_F(JniLibrary, TheGameRunsFromJavaAndCallsTheHostFromItsOwnThread) {
  // Level 1's goal card over the map, then its Play button.
  EXPECT_EQ(runGame({"--frames", "400", "--level", "1", tap(3, kGoalCardPlay)}), 0);
  const std::string calls = javaCalls();
  // Start-up reads the host information, then lays the banner out in the window's pixels
  // (the 1536-unit design is 720 pixels wide there, and its left part is cut off).
  EXPECT_EQ(calls.rfind("getCommonInfo\nsetViewInfo 1 -90 889 720 70\n", 0), 0u) << calls;
  EXPECT_NE(calls.find("\nstartLevel 1"), std::string::npos) << calls;
  EXPECT_EQ(callingThreads(), "game") << "every call comes from the thread that runs the game";
}

TEST_F(JniLibrary, ABurstOfResultsFromManyHostThreadsIsPaidOnceEach) {
  // The map's video button asks for a video; the host answers with 8 threads × 90 reports
  // (a third watched, a third failed, a third ratings finished), which the game then pays.
  constexpr int kThreadCount = 8;
  constexpr int kPerThread = 90;
  callStaticVoid(kThreads, "burstOnVideo", "(II)V", kThreadCount, kPerThread);
  // The video button works only while the host has a video ready.
  callStaticVoid(kRecord, "setReadyTypes", "(I)V", 1 << 5);
  EXPECT_EQ(runGame({"--frames", "1300", tap(3, kMapVideoButton)}), 0);
  callStaticVoid(kThreads, "joinBurst", "()V");

  EXPECT_NE(javaCalls().find("showAD 5"), std::string::npos);
  EXPECT_EQ(callingThreads(), "game");
  constexpr int kEach = kThreadCount * kPerThread / 3;
  const auto saved = savedSettings();
  EXPECT_EQ(saved.count("COIN") ? saved.at("COIN") : "",
            std::to_string(kFirstLaunchCoins + kEach * kVideoCoins + kEach * kRatingCoins));
  EXPECT_EQ(saved.count("isRateAvailable") ? saved.at("isRateAvailable") : "", "false");
}

TEST_F(JniLibrary, LeavingAsksFirstThenRunsTheHostsWayOutAndReturns) {
  // No frame limit: only the way out ends this run. The map's exit button asks "Leave the
  // game?"; Yes leaves.
  EXPECT_EQ(runGame({tap(3, kMapExitButton), tap(4.5, kLeaveYes)}, 120), 0);
  const std::string calls = javaCalls();
  EXPECT_EQ(calls.substr(calls.rfind('\n') + 1), "gameExit") << calls;
  EXPECT_EQ(callingThreads(), "game");
}

TEST_F(JniLibrary, AnsweringNoKeepsTheGameGoing) {
  EXPECT_EQ(runGame({"--frames", "400", tap(3, kMapExitButton), tap(4.5, kLeaveNo)}), 0);
  EXPECT_EQ(javaCalls().find("gameExit"), std::string::npos);
}

TEST_F(JniLibrary, OptionsTheGameDoesNotKnowAreRefused) {
  EXPECT_EQ(runGame({"--no-such-option"}), 2);
  EXPECT_EQ(javaCalls(), "") << "the game did not start";
}

}  // namespace
}  // namespace jnitest
