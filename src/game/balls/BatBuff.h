#pragma once
// The bat overlay: a bat armature on an ordinary ball. When its ball would fall, the bat
// carries it to a free cell instead; when its ball is cleared, the bat flies off alone.
// Here the bat is drawn and leaves with its ball; its flights join it on the board.

#include "game/balls/BallBuff.h"

namespace game {

class BatBuff : public BallBuff {
 public:
  static BatBuff* create(BuffType type);

  using BallBuff::init;
  bool init(BuffType type) override;
  BallBuff* disappear(eng::Node* node) override;

  eng::Node* getBatArmature() const { return batArmature_; }

 private:
  eng::Node* batArmature_ = nullptr;  // "bianfulong_", a child of the look
};

}  // namespace game
