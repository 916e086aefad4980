/*
 * Sends level reports through the analytics manager to two kinds of host. The recording host shows
 * which calls arrive and in what order; the desktop host appends each report as a line of JSON to
 * a file in the fixture's scratch folder, which the tests read back. The last tests replace the
 * host midway and make the file impossible to write.
 */
#include <gtest/gtest.h>
#include <json/json.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "BridgeTestSupport.h"
#include "game/bridge/AnalyticsManager.h"
#include "game/bridge/desktop/AnalyticsEventsFile.h"
#include "game/bridge/desktop/DesktopHostBridge.h"

namespace game {
namespace {

// Wall-clock milliseconds since the Unix epoch, the same scale as the "time" field, so readings
// taken before and after the reports bound it.
int64_t nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// A newline at the end of the text adds no empty entry, so the size of the result equals the
// number of reports written.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// Uses EXPECT because ASSERT cannot be used in a function that returns a value: a bad line fails
// the test, but the caller still gets a value and goes on.
Json::Value parseLine(const std::string& line) {
  Json::Value v;
  std::string errors;
  std::istringstream in(line);
  EXPECT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &v, &errors)) << line;
  return v;
}

class Analytics : public bridgetest::BridgeTest {
 protected:
  // Installing the desktop host destroys the recording one, so host_ is cleared rather than left
  // dangling. Tests read the events file from here on.
  void useDesktop() {
    setHostBridge(std::make_unique<DesktopHostBridge>());
    host_ = nullptr;
  }
  std::string eventsFile() const { return (dir_.path() / AnalyticsEventsFile::kFileName).string(); }
  static AnalyticsManager& analytics() { return AnalyticsManager::getIntance(); }
};

TEST_F(Analytics, ReportsGoToTheHostInOrder) {
  EXPECT_TRUE(analytics().init());
  EXPECT_TRUE(host_->take().empty()) << "init reports nothing";
  // A level lost after a video continue: fail, start, fail.
  analytics().failLevel(AnalyticsManager::levelText(12));
  analytics().startLevel("12");
  analytics().failLevel("12");
  analytics().finishLevel("13");
  analytics().useLevel(13);
  EXPECT_EQ(host_->take(),
            (std::vector<std::string>{"reportLevel 2 12", "reportLevel 0 12", "reportLevel 2 12",
                                      "reportLevel 1 13", "reportPlayerLevel 13"}));
}

TEST_F(Analytics, DesktopAppendsOneJsonObjectALineWithItsTime) {
  useDesktop();
  const int64_t before = nowMs();
  analytics().startLevel("5");
  analytics().finishLevel("5");
  analytics().failLevel("6");
  analytics().useLevel(5);
  // The quotes and the newline must be escaped in the file. A raw newline would split this report
  // in two and give six lines instead of five.
  analytics().startLevel("odd \"level\"\nname");
  const int64_t after = nowMs();

  const auto all = lines(gametest::readFileBytes(eventsFile()));
  ASSERT_EQ(all.size(), 5u);
  struct Expected {
    const char* event;
    // Kept as a JSON value so that the type is compared too: startLevel("5") must store the text
    // "5", useLevel(5) the number 5.
    Json::Value level;
  };
  const Expected expected[] = {{"startLevel", "5"},
                               {"finishLevel", "5"},
                               {"failLevel", "6"},
                               {"useLevel", 5},
                               {"startLevel", "odd \"level\"\nname"}};
  for (size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(all[i]);
    const Json::Value v = parseLine(all[i]);
    EXPECT_EQ(v["event"].asString(), expected[i].event);
    EXPECT_EQ(v["level"], expected[i].level);
    ASSERT_TRUE(v["time"].isInt64());
    EXPECT_GE(v["time"].asInt64(), before);
    EXPECT_LE(v["time"].asInt64(), after);
  }
}

TEST_F(Analytics, DesktopKeepsEarlierReportsAcrossRuns) {
  useDesktop();
  analytics().startLevel("1");
  // Removing the host and installing a new one stands for a restart. The new host must append to
  // the file, so the line for level 1 is still first.
  setHostBridge(nullptr);
  analytics().startLevel("2");  // no host: reported nowhere
  useDesktop();
  analytics().finishLevel("1");
  const auto all = lines(gametest::readFileBytes(eventsFile()));
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(parseLine(all[0])["level"].asString(), "1");
  EXPECT_EQ(parseLine(all[1])["event"].asString(), "finishLevel");
}

TEST_F(Analytics, AnUnwritableFileLosesOnlyTheReport) {
  useDesktop();
  std::filesystem::create_directories(eventsFile());  // a folder where the file should be
  analytics().startLevel("1");
  EXPECT_FALSE(AnalyticsEventsFile::append(Json::Value(Json::objectValue)));
  EXPECT_TRUE(std::filesystem::is_directory(eventsFile()));
  // The game's own settings are still written.
  eng::SettingsStore::getInstance().setIntegerForKey("COIN", 5);
  EXPECT_EQ(eng::SettingsStore::getInstance().getIntegerForKey("COIN"), 5);
}

}  // namespace
}  // namespace game
