/*
 * Turns the date of a start into a stored request for the daily bonus. checkResetState passes the
 * date to noteStartDate, which may leave a nonzero marker, then swaps that marker for the bonus
 * flag. Both live in the settings store, so a marker left by an earlier run is still honoured. The
 * flag stays raised until a caller passes false to its setter.
 */
#include "game/data/DailyMissionManager.h"

#include <cmath>
#include <ctime>

#include "engine/storage/SettingsStore.h"

namespace game {

namespace {

eng::SettingsStore& settings() {
  return eng::SettingsStore::getInstance();
}

// Converting NaN or an out-of-range double to an integer is undefined, so those cases are settled
// before the cast. The upper limit rounds to 2^63 as a double, hence >=.
int64_t truncateToInt64(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 9223372036854775807.0) return INT64_MAX;
  if (v <= -9223372036854775808.0) return INT64_MIN;
  return static_cast<int64_t>(v);
}

}  // namespace

DailyMissionManager& DailyMissionManager::getInstance() {
  static DailyMissionManager* instance = new DailyMissionManager();
  return *instance;
}

bool DailyMissionManager::checkResetState() {
  return checkResetState(localDate());
}

bool DailyMissionManager::checkResetState(int32_t today) {
  noteStartDate(today);
  if (getNowDay() == 0) return false;
  setNowDay(0);
  setNeedToShowDailyBonus(true);
  return true;
}

void DailyMissionManager::noteStartDate(int32_t today) {
  const int32_t last = settings().getIntegerForKey("lastStartDate", 0);
  // A clock set back is not a new day; the latest date seen is kept.
  if (today <= last) return;
  // With 20240131 stored, a start on 20240201 sets the marker to 20240201; with 0 stored there is
  // no earlier day to compare.
  if (last != 0) setNowDay(today);
  settings().setIntegerForKey("lastStartDate", today);
}

bool DailyMissionManager::NeedToShowDailyBonus() {
  return settings().getBoolForKey("needshowdailybonus", false);
}

void DailyMissionManager::setNeedToShowDailyBonus(bool show) {
  settings().setBoolForKey("needshowdailybonus", show);
}

int64_t DailyMissionManager::getNowDay() {
  return truncateToInt64(settings().getDoubleForKey("missionDay", 0.0));
}

void DailyMissionManager::setNowDay(int64_t day) {
  settings().setDoubleForKey("missionDay", static_cast<double>(day));
}

int32_t DailyMissionManager::localDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // 5 March 2024 gives 2024 * 10000 + 3 * 100 + 5 = 20240305, so comparing the numbers compares
  // the dates.
  return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

}  // namespace game
