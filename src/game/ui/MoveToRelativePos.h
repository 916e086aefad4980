#pragma once
// Flies a node to a point fixed to another node that may itself move or turn meanwhile
// (a ball homing in on a slot of a moving board). Each update the node closes the same
// share of its remaining distance as of its remaining time, so it arrives exactly on the
// point when the time is up, wherever the point has gone.

#include "engine/actions/Action.h"
#include "engine/math/Vec2.h"

namespace game {

class MoveToRelativePos : public eng::ActionInterval {
 public:
  // `localPoint` is in `referenceNode`'s space. The reference node is not retained: run
  // the action only while it exists. With `rotate` the node turns to face its way of
  // travel, plus `angleOffset` degrees. Null on failure (no reference node).
  static MoveToRelativePos* create(float duration, eng::Node* referenceNode,
                                   const eng::Vec2& localPoint, bool rotate, float angleOffset);
  bool init(float duration, eng::Node* referenceNode, const eng::Vec2& localPoint, bool rotate,
            float angleOffset);

  void startWithTarget(eng::Node* target) override;
  void update(float t) override;
  MoveToRelativePos* clone() const override;

 private:
  float remainingTime_ = 0;
  eng::Node* referenceNode_ = nullptr;
  eng::Vec2 destination_;
  bool rotate_ = false;
  float angleOffset_ = 0;
};

}  // namespace game
