/*
 * Builds a one-shot explosion out of sprites and a particle system, all started inside init().
 * Each piece runs its own actions in parallel, and a timer on the node removes the whole effect
 * after kLifeTime. The pieces have no link to that timer, so a longer animation would be cut off
 * unless kLifeTime grows with it.
 */
#include "game/shooter/ToolRectBombEffect.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionIntervalDelay.h"
#include "engine/actions/ActionIntervalLook.h"
#include "engine/actions/ActionIntervalTransform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/sprite/Sprite.h"

namespace game {

namespace {

constexpr float kSparkStep = 0.25f;
// With a step of 0.25 s these are 120, 160 and 200 degrees per second.
constexpr float kSparkTurns[] = {30, 40, 50};  // degrees per step of each spark
constexpr float kSecondWaveDelay = 0.1f;

eng::Sprite* addPiece(eng::Node* parent, const char* frame) {
  eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(frame);
  parent->addChild(sprite);
  return sprite;
}

}  // namespace

ToolRectBombEffect* ToolRectBombEffect::create() {
  return eng::createAutoreleased<ToolRectBombEffect>();
}

bool ToolRectBombEffect::init() {
  if (!eng::Node::init()) return false;
  setName("ToolRectBombEffect");

  // The flash.
  eng::Sprite* flash = addPiece(this, "tool_rect_bomb_effect_3.png");
  flash->setOpacity(0);
  // 0.125 + 0.875 + 0.5 adds up to 1.5 s, so the flash fades out just as the effect is removed.
  flash->runAction(eng::Sequence::create(
      {eng::FadeIn::create(0.125f), eng::DelayTime::create(0.875f), eng::FadeOut::create(0.5f)}));

  // The shock ring.
  eng::Sprite* ring = addPiece(this, "tool_rect_bomb_effect_1.png");
  ring->setScale(0.5f);
  // Three parts of 0.5 s: the ring also fills the 1.5 s exactly.
  ring->runAction(
      eng::Sequence::create({eng::ScaleTo::create(0.5f, 2.0f), eng::DelayTime::create(0.5f),
                             eng::ScaleTo::create(0.5f, 0.0f)}));

  // Two waves, the second a little later.
  for (int i = 0; i < 2; ++i) {
    eng::Sprite* wave = addPiece(this, "tool_rect_bomb_effect_2.png");
    wave->setScale(0.5f);
    // The growth to 2 ends halfway through the 0.5 s fade. The second wave is done after 0.1 +
    // 0.25 + 0.5 = 0.85 s.
    wave->runAction(eng::Sequence::create(
        {i == 1 ? eng::DelayTime::create(kSecondWaveDelay) : nullptr,
         eng::ScaleTo::create(0.25f, 1.0f),
         eng::Spawn::create({eng::ScaleTo::create(0.25f, 2.0f), eng::FadeOut::create(0.5f)})}));
  }

  // Three sparks turning at their own speeds.
  for (float degrees : kSparkTurns) {
    eng::Sprite* spark = addPiece(this, "tool_rect_bomb_effect_0.png");
    spark->setScale(0);
    // The turn runs as a separate action because it never ends; it stops when the node is removed.
    // The scaling beside it takes 0.25 + 0.5 + 0.25 = 1 s, after which the spark has size 0.
    spark->runAction(eng::RepeatForever::create(eng::RotateBy::create(kSparkStep, degrees)));
    spark->runAction(eng::Sequence::create(
        {eng::EaseBackOut::create(eng::ScaleTo::create(kSparkStep, 1.25f)),
         eng::DelayTime::create(0.5f), eng::ScaleTo::create(kSparkStep, 0.0f)}));
  }

  eng::ParticleSystem* burst = eng::ParticleSystem::create("ToolRectBomb.plist");
  burst->setPosition(0, 0);
  burst->setPositionType(eng::ParticlePositionType::Grouped);
  burst->setAutoRemoveOnFinish(true);
  addChild(burst);

  // The node leaves its parent by itself, so callers must not rely on a plain pointer to it after
  // that.
  runAction(eng::Sequence::create({eng::DelayTime::create(kLifeTime), eng::RemoveSelf::create()}));
  return true;
}

}  // namespace game
