#pragma once
// The star that flies from the middle of the screen to a score-bar mark when a star is
// earned: it pops up spinning, waits, swoops to the mark along a curve, plays its sound
// and removes itself.

#include <cstdint>

#include "engine/scene/Node.h"

namespace game {

class ProgressFlyStar : public eng::Node {
 public:
  static constexpr float kStarScale = 3;
  // One ball across, in design units: the curve's reach is three to four of them.
  static constexpr float kReachUnit = 104;

  static ProgressFlyStar* create();
  bool init() override;

  // 1 to 3: which star ("get_star%d.mp3" is played with it).
  int32_t getIndex() const { return index_; }
  void setIndex(int32_t index) { index_ = index; }

  // Starts the flight to `target` (in the parent's space); returns its length in seconds.
  float flyToTargetPos(const eng::Vec2& target);

 private:
  int32_t index_ = 1;
};

}  // namespace game
