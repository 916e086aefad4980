#pragma once
// The wall clock in whole milliseconds since the epoch. The map's fling test reads it; runs
// that must repeat exactly (tests, the simulator) put a clock of their own in its place.

#include <cstdint>
#include <functional>

namespace game {

// Seconds × 1000 + microseconds ÷ 1000, or the replacement clock's answer.
int64_t getCurrentTimeMills();

// Replaces the clock; an empty function brings the wall clock back.
void setCurrentTimeMillsSource(std::function<int64_t()> source);

}  // namespace game
