/*
 * Turns elapsed wall time into whole due frames and carries the remainder in the backlog.
 */
#include "engine/app/FrameClock.h"

#include <algorithm>
#include <cmath>

namespace eng {

int FrameClock::advance(double elapsed, double interval) {
  if (!(interval > 0)) return 0;
  if (!(elapsed > 0)) elapsed = 0;  // also NaN: a clock that went back gives nothing
  const double whole = std::round(elapsed / interval);
  if (whole >= 1 && std::fabs(elapsed - whole * interval) < kSnap) elapsed = whole * interval;
  backlog_ = std::min(backlog_ + elapsed, kMaxBacklog);
  // The 1e-9 absorbs rounding: a quotient of 14.9999999999 still gives 15 frames.
  const int due = static_cast<int>(std::floor(backlog_ / interval + 1e-9));
  backlog_ = std::max(0.0, backlog_ - due * interval);
  return due;
}

}  // namespace eng
