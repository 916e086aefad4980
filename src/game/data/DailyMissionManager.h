#pragma once
// Once per start of the game: has a new day begun? If so, the daily bonus is due on the
// next visit to the map, once.
//
// The new-day marker "missionDay" is set when the local date of a start is later than the
// date of the last start ("lastStartDate", yyyymmdd); the first start only records its date.

#include <cstdint>

namespace game {

class DailyMissionManager {
 public:
  static DailyMissionManager& getInstance();

  // The start-up check against today's local date.
  bool checkResetState();
  // The same for a given date (yyyymmdd): records the start, sets the marker on a new day,
  // then hands a set marker on to the daily-bonus flag. True when a new day was handled.
  bool checkResetState(int32_t today);

  bool NeedToShowDailyBonus();
  void setNeedToShowDailyBonus(bool show);

  // "missionDay" truncated toward zero; nonzero means a new day not yet handled.
  int64_t getNowDay();
  void setNowDay(int64_t day);

  // Today's local date as yyyymmdd.
  static int32_t localDate();

 private:
  DailyMissionManager() = default;
  void noteStartDate(int32_t today);
};

}  // namespace game
