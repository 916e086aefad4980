#include "game/ui/MapScroll.h"

#include <algorithm>
#include <cmath>

namespace game {

float MapScroll::clampToBounds(float y) const {
  // Above the top bound wins over below the bottom one when the map is shorter than the view.
  return y > maxY_ ? maxY_ : (y < minY_ ? minY_ : y);
}

void MapScroll::jumpTo(float y) {
  y_ = clampToBounds(y);
  fling_ = settling_ = false;
  speed_ = 0;
}

void MapScroll::touchBegan(float touchY, int64_t nowMs) {
  lastTouchY_ = touchY;
  lastMoveMs_ = nowMs;
  movedThisTouch_ = false;
}

bool MapScroll::touchMoved(float touchY, int64_t nowMs) {
  const float step = touchY - lastTouchY_;
  const float y = y_ + step;
  if (y >= maxY_ + kEdgeMargin || y <= minY_ - kEdgeMargin) return false;
  y_ = y;
  lastTouchY_ = touchY;
  lastMoveMs_ = nowMs;
  movedThisTouch_ = true;
  dragging_ = true;
  speed_ = step * kFlingCarry;
  return true;
}

void MapScroll::touchEnded(int64_t nowMs) {
  dragging_ = false;
  // A touch that never moved the map leaves no move to fling from.
  if (movedThisTouch_ && nowMs - lastMoveMs_ <= kFlingWindowMs) fling_ = true;
  movedThisTouch_ = false;
}

void MapScroll::wheel(float dy) {
  if (dragging_) return;
  const float base = fling_ ? speed_ : 0.f;
  speed_ = std::clamp(base - dy * kWheelSpeed, -kWheelMaxSpeed, kWheelMaxSpeed);
  fling_ = std::fabs(speed_) >= kStopThreshold;
}

void MapScroll::step() {
  if (dragging_) return;
  const float home = clampToBounds(y_);
  if (y_ != home) {
    fling_ = false;
    const float overshoot = home - y_;
    // A fifth of the way home each frame; the last half unit in one go, which ends it.
    settling_ = std::fabs(overshoot) >= kStopThreshold;
    y_ = settling_ ? y_ + overshoot * kSettleShare : home;
    return;
  }
  settling_ = false;
  if (!fling_) return;
  y_ += speed_;
  speed_ *= kFlingDecay;
  if (std::fabs(speed_) < kStopThreshold) fling_ = false;
}

}  // namespace game
