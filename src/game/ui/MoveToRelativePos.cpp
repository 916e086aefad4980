#include "game/ui/MoveToRelativePos.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace game {

MoveToRelativePos* MoveToRelativePos::create(float duration, eng::Node* referenceNode,
                                             const eng::Vec2& localPoint, bool rotate,
                                             float angleOffset) {
  return eng::createAutoreleased<MoveToRelativePos>(duration, referenceNode, localPoint, rotate,
                                                    angleOffset);
}

bool MoveToRelativePos::init(float duration, eng::Node* referenceNode, const eng::Vec2& localPoint,
                             bool rotate, float angleOffset) {
  if (!referenceNode) {
    ENG_LOGW("ui", "MoveToRelativePos needs a reference node");
    return false;
  }
  if (!initWithDuration(duration)) return false;
  remainingTime_ = duration_;
  referenceNode_ = referenceNode;
  destination_ = localPoint;
  rotate_ = rotate;
  angleOffset_ = angleOffset;
  return true;
}

void MoveToRelativePos::startWithTarget(eng::Node* target) {
  ActionInterval::startWithTarget(target);
  remainingTime_ = duration_;  // a repeat starts with the whole time again
}

void MoveToRelativePos::update(float t) {
  if (!target_) return;
  float remaining = std::max(0.0f, duration_ * (1 - t));
  float before = remainingTime_;
  remainingTime_ = remaining;

  // The point as it is now, in the space the node's position is in.
  eng::Vec2 world = referenceNode_->convertToWorldSpace(destination_);
  eng::Node* parent = target_->getParent();
  eng::Vec2 p = parent ? parent->convertToNodeSpace(world) : world;
  eng::Vec2 d = p - target_->getPosition();

  if (rotate_) {
    // In double, which gives the same bits on every CPU (the float atan2 does not).
    double heading =
        std::atan2(static_cast<double>(d.y), static_cast<double>(d.x)) * 180.0 / std::numbers::pi;
    target_->setRotation(static_cast<float>(angleOffset_ - heading));
  }
  // With no time left before this update (an ease swinging back past the end) there is
  // no share to keep: stay on the point.
  if (remaining == 0 || before <= 0) {
    target_->setPosition(p);
  } else {
    target_->setPosition(p - d * (remaining / before));
  }
}

MoveToRelativePos* MoveToRelativePos::clone() const {
  return create(duration_, referenceNode_, destination_, rotate_, angleOffset_);
}

}  // namespace game
