#include "game/balls/BallEffects.h"

#include "game/balls/BallAnimationCloud.h"
#include "game/balls/BallAnimationRectBomb.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionIntervalDelay.h"

namespace game {

namespace {

constexpr float kExplosionStandInLife = 1.0f;

eng::Node* named(const char* name) {
  eng::Node* node = eng::Node::create();
  node->setName(name);
  return node;
}

}  // namespace

eng::Node* BallEffects::createCloudLook() {
  return BallAnimationCloud::create();
}

eng::Node* BallEffects::createRectBombLook() {
  return BallAnimationRectBomb::create();
}

eng::Node* BallEffects::createRectBombExplosion() {
  eng::Node* effect = named("ToolRectBombEffect");
  effect->runAction(eng::Sequence::create(
      {eng::DelayTime::create(kExplosionStandInLife), eng::RemoveSelf::create()}));
  return effect;
}

}  // namespace game
