#include "game/data/DailyMissionManager.h"

#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "engine/storage/SettingsStore.h"

namespace game {
namespace {

class DailyMission : public testing::Test {
 protected:
  void SetUp() override {
    eng::SettingsStore::getInstance().reset();
    eng::SettingsStore::getInstance().setDirectory(dir_.str());
  }
  void TearDown() override { eng::SettingsStore::getInstance().reset(); }

  static DailyMissionManager& daily() { return DailyMissionManager::getInstance(); }

  // What the map does on entry: consume the flag; true when the pop-up would open.
  static bool enterMap() {
    if (!daily().NeedToShowDailyBonus()) return false;
    daily().setNeedToShowDailyBonus(false);
    return true;
  }

  gametest::ScratchDir dir_;
};

TEST_F(DailyMission, NoMarkerNoBonus) {
  EXPECT_FALSE(daily().checkResetState(20250310));
  EXPECT_FALSE(enterMap());
  EXPECT_FALSE(daily().checkResetState(20250310));
  EXPECT_FALSE(enterMap());
}

TEST_F(DailyMission, MarkerArmsTheBonusForOneMapEntry) {
  daily().checkResetState(20250310);
  eng::SettingsStore::getInstance().setDoubleForKey("missionDay", 1.0);

  EXPECT_TRUE(daily().checkResetState(20250310));
  EXPECT_EQ(daily().getNowDay(), 0);
  EXPECT_EQ(eng::SettingsStore::getInstance().getDoubleForKey("missionDay", -1), 0.0);
  EXPECT_TRUE(enterMap());
  EXPECT_FALSE(enterMap());  // back from a level: nothing again
}

TEST_F(DailyMission, MarkerIsTruncatedTowardZero) {
  daily().checkResetState(20250310);
  const std::pair<double, int64_t> cases[] = {{0.5, 0}, {-0.9, 0}, {2.7, 2}, {-3.5, -3}};
  for (auto [stored, read] : cases) {
    eng::SettingsStore::getInstance().setDoubleForKey("missionDay", stored);
    EXPECT_EQ(daily().getNowDay(), read) << stored;
  }
  eng::SettingsStore::getInstance().setDoubleForKey("missionDay", 0.5);
  EXPECT_FALSE(daily().checkResetState(20250310));
  EXPECT_FALSE(daily().NeedToShowDailyBonus());
}

TEST_F(DailyMission, ANewCalendarDayArmsTheBonus) {
  // The very first start only records its date.
  EXPECT_FALSE(daily().checkResetState(20241230));
  EXPECT_FALSE(enterMap());
  // Later on the same day: nothing.
  EXPECT_FALSE(daily().checkResetState(20241230));
  // The next days, across a year end.
  EXPECT_TRUE(daily().checkResetState(20241231));
  EXPECT_TRUE(enterMap());
  EXPECT_TRUE(daily().checkResetState(20250101));
  EXPECT_TRUE(enterMap());
  EXPECT_FALSE(daily().checkResetState(20250101));
  EXPECT_FALSE(enterMap());
}

TEST_F(DailyMission, ClockSetBackIsNoNewDay) {
  daily().checkResetState(20250310);
  EXPECT_FALSE(daily().checkResetState(20250301));
  // Back to the real date: still the day already handled.
  EXPECT_FALSE(daily().checkResetState(20250310));
  EXPECT_TRUE(daily().checkResetState(20250311));
}

TEST_F(DailyMission, UnhandledBonusSurvivesUntilTheMapIsEntered) {
  daily().checkResetState(20250310);
  EXPECT_TRUE(daily().checkResetState(20250311));
  // Another start before the map was reached: the flag is still due.
  EXPECT_FALSE(daily().checkResetState(20250311));
  EXPECT_TRUE(enterMap());
}

TEST_F(DailyMission, LocalDateIsACalendarDate) {
  const int32_t today = DailyMissionManager::localDate();
  EXPECT_GE(today / 10000, 2024);
  const int month = today / 100 % 100, day = today % 100;
  EXPECT_GE(month, 1);
  EXPECT_LE(month, 12);
  EXPECT_GE(day, 1);
  EXPECT_LE(day, 31);
}

}  // namespace
}  // namespace game
