#pragma once
// The overlay a ball can carry: a cloud, a bat, an ice shell or a honeycomb. It sits on the
// ball's main look and plays its own break when it is removed.

#include <string>

#include "engine/scene/Node.h"
#include "game/board/BallTypes.h"

namespace game {

class BallBuff : public eng::Node {
 public:
  // Null unless `type` is 1 to 4; the bat overlay is a BatBuff.
  static BallBuff* create(BuffType type);

  using eng::Node::init;
  virtual bool init(BuffType type);
  // A sprite of `frame` carrying the armature at its centre, playing animation 0; the
  // armature becomes the overlay's armature.
  eng::Node* createWithArmature(const std::string& armature, const std::string& frame);

  // Plays the overlay's break and takes it away; `node` is the parent of its ball. Always
  // null: nothing of the overlay stays.
  virtual BallBuff* disappear(eng::Node* node);

  BuffType getBuffType() const { return buffType_; }
  eng::Node* getLook() const { return look_; }
  eng::Node* getArmature() const { return armature_; }

 private:
  BuffType buffType_ = BuffType::None;
  eng::Node* look_ = nullptr;      // a child of the overlay
  eng::Node* armature_ = nullptr;  // the honeycomb's, a child of the look
};

}  // namespace game
