/*
 * Hands each request to the class that builds that look or explosion, so callers get a plain node
 * and need not know those classes.
 */
#include "game/balls/BallEffects.h"

#include "game/balls/BallAnimationCloud.h"
#include "game/balls/BallAnimationRectBomb.h"
#include "game/shooter/ToolRectBombEffect.h"

namespace game {

eng::Node* BallEffects::createCloudLook() {
  return BallAnimationCloud::create();
}

eng::Node* BallEffects::createRectBombLook() {
  return BallAnimationRectBomb::create();
}

eng::Node* BallEffects::createRectBombExplosion() {
  return ToolRectBombEffect::create();
}

}  // namespace game
