#pragma once
// Runs the game from Java through the native library's entry (com.tarn.testhost.GameRun),
// headless, in a scratch data folder, and reads what it saved.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "JavaVmSupport.h"

namespace jnitest {

// Design points of the 540 × 960 window the runs use.
struct DesignPoint {
  int x, y;
};
inline constexpr const char* kWindow = "540x960";
inline constexpr DesignPoint kMapVideoButton{294, 1640};
inline constexpr DesignPoint kMapExitButton{1244, 1950};
inline constexpr DesignPoint kGoalCardPlay{768, 512};
inline constexpr DesignPoint kLeaveYes{570, 1109};  // on the "Leave the game?" card
inline constexpr DesignPoint kLeaveNo{964, 1109};

inline std::string tap(double seconds, DesignPoint at) {
  return "--tap=" + std::to_string(seconds) + "," + std::to_string(at.x) + "," +
         std::to_string(at.y);
}

class GameRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(javaVM(), nullptr) << "cannot start a Java VM";
    // The settings store syncs every write; a folder in memory keeps the runs quick.
    const char* base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string pattern = std::string(base) + "/lumarids-jni-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dataDir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }

  // The game's exit code; GameRun.TIMED_OUT (-1000) when it was still running after
  // `seconds`. Every run is headless, on fixed frames, with this test's data folder.
  int runGame(std::vector<std::string> extra, int seconds = 300) {
    std::vector<std::string> args = {"--window", kWindow, "--fixed-step", "--no-draw",
                                     "--seed",   "7",     "--data-dir",   dataDir_};
    args.insert(args.end(), extra.begin(), extra.end());
    JNIEnv* e = env();
    jobjectArray array = toJavaStrings(e, args);
    const int code = callStaticInt("com/tarn/testhost/GameRun", "run", "([Ljava/lang/String;I)I",
                                   array, static_cast<jint>(seconds));
    e->DeleteLocalRef(array);
    return code;
  }

  // The saved settings, key to value.
  std::map<std::string, std::string> savedSettings() const {
    std::map<std::string, std::string> out;
    std::ifstream in(dataDir_ + "/settings.txt");
    for (std::string line; std::getline(in, line);) {
      const size_t eq = line.find('=');
      if (eq != std::string::npos) out[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return out;
  }

  std::string dataDir_;
};

}  // namespace jnitest
