#pragma once
// The rectangular bomb's look: a base that glows now and then while four sparks rise from
// it; the cycle comes back every 4.4 to 6.4 s.

#include <vector>

#include "game/balls/BaseBallAniamtion.h"

namespace eng {
class Sprite;
}

namespace game {

class BallAnimationRectBomb : public BaseBallAniamtion {
 public:
  static constexpr int kPieceCount = 4;
  static constexpr float kGlowTime = 1.0f;  // each way, up and down
  static constexpr float kRestMin = 2.0f;   // before the next cycle, plus up to kRestSpread
  static constexpr float kRestSpread = 2.0f;

  static BallAnimationRectBomb* create();
  bool init() override;
  // One glow-and-sparks cycle; schedules the next one.
  void idle();

  eng::Sprite* getLight() const { return light_; }
  eng::Sprite* getRoundLight() const { return roundLight_; }
  const std::vector<eng::Sprite*>& getPieces() const { return pieces_; }

 private:
  eng::Sprite* light_ = nullptr;
  eng::Sprite* roundLight_ = nullptr;
  std::vector<eng::Sprite*> pieces_;  // children of this node
};

}  // namespace game
