/*
 * Answers from a replacement clock when one is set, otherwise from the system's time of day.
 */
#include "game/ui/TimeMills.h"

#include <sys/time.h>

#include <utility>

namespace game {
namespace {

std::function<int64_t()>& replacement() {
  static std::function<int64_t()> source;
  return source;
}

}  // namespace

int64_t getCurrentTimeMills() {
  if (const auto& source = replacement()) return source();
  timeval now{};
  gettimeofday(&now, nullptr);
  // Seconds are widened before multiplying, so the product cannot overflow 32 bits; 5 s and 999999
  // µs give 5999.
  return static_cast<int64_t>(now.tv_sec) * 1000 + static_cast<int64_t>(now.tv_usec) / 1000;
}

void setCurrentTimeMillsSource(std::function<int64_t()> source) {
  replacement() = std::move(source);
}

}  // namespace game
