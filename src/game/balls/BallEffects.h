#pragma once
// Looks and effects that are classes of their own (the cloud overlay, the rectangular
// bomb and the bomb ball's explosion), made here so that balls name them in one place.

#include "engine/scene/Node.h"

namespace game {

class BallEffects {
 public:
  BallEffects() = delete;

  // The look of the cloud overlay (BallAnimationCloud).
  static eng::Node* createCloudLook();
  // The main look of a rectangular bomb (BallAnimationRectBomb).
  static eng::Node* createRectBombLook();
  // The explosion of a bomb ball (ToolRectBombEffect); removes itself when done.
  static eng::Node* createRectBombExplosion();
};

}  // namespace game
