#pragma once
// The map's vertical scrolling: dragging with a little give past the ends, a fling that
// slows by a fixed factor every frame, and a spring back when the map was left past an end.
// It keeps only the map's y; the scene moves its container to it.

#include <cstdint>

namespace game {

class MapScroll {
 public:
  // How far a drag may pull the map past either end.
  static constexpr float kEdgeMargin = 20.f;
  // What is left of the fling speed after each frame.
  static constexpr float kFlingDecay = 0.95f;
  // Below this (units per frame) a fling stops; below this much overshoot the map snaps home.
  static constexpr float kStopThreshold = 0.5f;
  // Share of the overshoot taken back each frame while springing back.
  static constexpr float kSettleShare = 0.2f;
  // The share of a drag's last step that carries on as fling speed.
  static constexpr float kFlingCarry = 0.5f;
  // A release at most this long after the last move flings.
  static constexpr int64_t kFlingWindowMs = 20;
  // Fling speed one wheel notch adds (units per frame; about 20 times that in all), and the
  // most the wheel can build up.
  static constexpr float kWheelSpeed = 15.f;
  static constexpr float kWheelMaxSpeed = 300.f;

  void setBounds(float minY, float maxY) {
    minY_ = minY;
    maxY_ = maxY;
  }
  float getMinY() const { return minY_; }
  float getMaxY() const { return maxY_; }
  // Places the map at `y` clamped to the bounds, with no motion.
  void jumpTo(float y);
  float getY() const { return y_; }

  // A finger down at height `touchY` at wall-clock time `nowMs`.
  void touchBegan(float touchY, int64_t nowMs);
  // The finger moved to `touchY`; false when the move was dropped because it would pull the
  // map more than the edge margin past an end.
  bool touchMoved(float touchY, int64_t nowMs);
  // The finger was lifted (or the touch cancelled).
  void touchEnded(int64_t nowMs);
  // A wheel turn of `dy` notches, positive away from the player: toward the top of the map.
  void wheel(float dy);

  // One frame: spring back when past an end (unless dragging), else carry on the fling.
  void step();

  bool getIsDragging() const { return dragging_; }
  bool getIsFling() const { return fling_; }
  bool getIsSettling() const { return settling_; }
  float getFlingSpeed() const { return speed_; }
  bool isInBounds() const { return clampToBounds(y_) == y_; }
  // The nearest place within the bounds.
  float clampToBounds(float y) const;

 private:
  float minY_ = 0, maxY_ = 0;
  float y_ = 0;
  float lastTouchY_ = 0;
  int64_t lastMoveMs_ = 0;
  bool movedThisTouch_ = false;
  bool dragging_ = false;
  bool fling_ = false;
  bool settling_ = false;
  float speed_ = 0;  // units per frame
};

}  // namespace game
