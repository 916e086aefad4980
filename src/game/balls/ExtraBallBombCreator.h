#pragma once
// The bomb creator (kind 26): one picture over three cells. It throws rectangular bombs on
// the special turn; here it is only drawn, grouped and cleared. It leaves quietly: no
// message, no sound, its node gone 1 s later.

#include "game/balls/BaseExtraBall.h"

namespace game {

class ExtraBallBombCreator : public BaseExtraBall {
 public:
  static ExtraBallBombCreator* create(BallType type);
  using eng::Node::init;
  bool init(BallType type);

  void initParts(MyTile* anchor) override;

  eng::Node* getPicture() const { return picture_; }

 private:
  eng::Node* picture_ = nullptr;  // a child of the node
};

}  // namespace game
