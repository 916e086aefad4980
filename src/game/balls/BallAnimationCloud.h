#pragma once
// The cloud overlay: a turning back, a base, two wisps drifting across half a cycle apart,
// and a front puff.

#include "game/balls/BaseBallAniamtion.h"

namespace game {

class BallAnimationCloud : public BaseBallAniamtion {
 public:
  static constexpr float kTurnPerSecond = 90.0f;
  static constexpr float kWispSpeed = 20.0f;  // design units per second
  static constexpr float kWispScale = 0.7f;
  static constexpr int kWispPeakOpacity = 150;

  static BallAnimationCloud* create();
  bool init() override;
};

}  // namespace game
