// The Java desktop host (host/java) with the built liblumarids.so: the game runs in it and
// its analytics reach the data folder's JSON-lines file.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "GameRunSupport.h"

namespace jnitest {
namespace {

using JavaDesktopHost = GameRunTest;

TEST_F(JavaDesktopHost, ALevelStartIsOneLineOfTheAnalyticsFile) {
  JNIEnv* e = env();
  jobjectArray args = toJavaStrings(e, {"--data-dir", dataDir_});
  // Has to come before the run, so that the Java side already has its folder when the level
  // starts. runGame() passes the same --data-dir to the game.
  callStaticVoid("com/tarn/desktop/DesktopMain", "useDataFolderOf", "([Ljava/lang/String;)V", args);
  e->DeleteLocalRef(args);
  EXPECT_EQ(runGame({"--frames", "300", "--level", "1", tap(3, kGoalCardPlay)}), 0);

  std::ifstream in(dataDir_ + "/analytics-events.jsonl");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 1u);
  // rfind() from position 0 tests only the start of the line, because the time that follows
  // differs from run to run.
  EXPECT_EQ(lines[0].rfind(R"({"event":"startLevel","level":"1","time":)", 0), 0u) << lines[0];
}

// Only the values are encoded: the "@" of the address stays, while the subject's "&" and "?"
// become %26 and %3F and cannot start another field.
TEST_F(JavaDesktopHost, MailAddressesAreEncodedPartByPart) {
  JNIEnv* e = env();
  jstring to = e->NewStringUTF("help@lumarids.example");
  jstring subject = e->NewStringUTF("Hi & bye?");
  jstring body = e->NewStringUTF("two\nlines 100%");
  jclass c = e->FindClass("com/tarn/desktop/DesktopServices");
  jmethodID m = e->GetStaticMethodID(
      c, "mailto", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;");
  auto uri = static_cast<jstring>(e->CallStaticObjectMethod(c, m, to, subject, body));
  // Checked before toUtf8(), which makes further JNI calls that are not allowed while an exception
  // is pending.
  failOnException(e, "mailto");
  EXPECT_EQ(toUtf8(e, uri),
            "mailto:help@lumarids.example?subject=Hi%20%26%20bye%3F&body=two%0Alines%20100%25");
}

}  // namespace
}  // namespace jnitest
