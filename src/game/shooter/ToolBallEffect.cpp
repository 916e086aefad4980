/*
 * Plays a layered glow from nine sprites, each with its own chain of scaling, fading or turning.
 * init() builds the layers hidden, showEffect() resets them and starts their actions through
 * runLayer(), and hide() makes the node invisible again. isShown_ ties these together: a second
 * showEffect() does nothing until hide() has run, so restarting the burst takes hide() followed by
 * showEffect(). A linked play scene gets its shadow and flash at the same time; without one the
 * glow plays alone.
 */
#include "game/shooter/ToolBallEffect.h"

#include <string>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionIntervalLook.h"
#include "engine/actions/ActionIntervalTransform.h"
#include "engine/sprite/Sprite.h"
#include "game/shooter/BoosterLinks.h"

namespace game {

namespace {

eng::FiniteTimeAction* scaleStep(float to) {
  return eng::ScaleTo::create(ToolBallEffect::kStepTime, to);
}

// Three scale steps, then a last part.
eng::Action* burst(float a, float b, float c, eng::FiniteTimeAction* last) {
  // With a last part of kStepTime the whole chain takes 4 × 0.2 = 0.8 s; with one of kLongStep it
  // takes 3 × 0.2 + 0.4 = 1 s.
  return eng::Sequence::create({scaleStep(a), scaleStep(b), scaleStep(c), last});
}

// Grows to `scale` while it fades away.
eng::FiniteTimeAction* swellAway(float scale) {
  return eng::Spawn::create({eng::ScaleTo::create(ToolBallEffect::kLongStep, scale),
                             eng::FadeOut::create(ToolBallEffect::kLongStep)});
}

eng::FiniteTimeAction* fadeStep() {
  return eng::FadeOut::create(ToolBallEffect::kStepTime);
}

}  // namespace

ToolBallEffect* ToolBallEffect::create() {
  return eng::createAutoreleased<ToolBallEffect>();
}

bool ToolBallEffect::init() {
  if (!eng::Node::init()) return false;
  for (int i = 0; i < kLayerCount; ++i) {
    // The number in the frame name is also the index that runLayer() uses to choose the layer's
    // animation.
    layers_[static_cast<size_t>(i)] =
        eng::Sprite::createWithSpriteFrameName("select_ball_effect_" + std::to_string(i) + ".png");
    addChild(layers_[static_cast<size_t>(i)]);
  }
  setVisible(false);
  isShown_ = false;
  return true;
}

void ToolBallEffect::showEffect() {
  if (isShown_) return;
  isShown_ = true;
  setVisible(true);
  for (int i = 0; i < kLayerCount; ++i) {
    eng::Sprite* layer = layers_[static_cast<size_t>(i)];
    layer->setScale(0);
    // An earlier burst leaves faded layers at opacity 0, so they would stay unseen without this
    // reset.
    layer->setOpacity(255);
    // Layer 1's endless turn never finishes by itself; without this stop, each new burst would add
    // another turn on top.
    layer->stopAllActions();
    runLayer(i, layer);
  }
  if (playScene_) {
    playScene_->showShadow();
    playScene_->shine();
  }
}

void ToolBallEffect::runLayer(int i, eng::Sprite* layer) {
  eng::Action* action = nullptr;
  switch (i) {
    case 0:
      action = burst(1, 1.2f, 1, swellAway(4));
      break;
    case 1: {
      // The last scale step and an endless turn start together.
      eng::FiniteTimeAction* turnAndShrink =
          eng::Sequence::create({eng::CallFuncN::create([](eng::Node* n) {
                                   // An endless action has no end for a sequence to wait on, so it
                                   // is started from a callback and runs beside the shrink. At 40°
                                   // per 0.2 s a full turn takes 1.8 s. This layer stays visible
                                   // at scale 0.7 after the others have faded or shrunk away.
                                   n->runAction(eng::RepeatForever::create(
                                       eng::RotateBy::create(kStepTime, kTurnDegrees)));
                                 }),
                                 eng::ScaleTo::create(kLongStep, 0.7f)});
      action = burst(1, 1.5f, 1, turnAndShrink);
      break;
    }
    case 2:
      action = burst(1, 1.5f, 1, fadeStep());
      break;
    case 3:
      action = burst(0.3f, 0.6f, 1, swellAway(2));
      break;
    case 4:
      action = eng::Sequence::create({scaleStep(1), scaleStep(0)});
      break;
    case 5:
    case 8:
      action = burst(1, 1.2f, 1, fadeStep());
      break;
    case 6:
      action = burst(1, 1.2f, 0.6f, fadeStep());
      break;
    case 7:
      action = burst(1, 2, 1.2f, fadeStep());
      break;
    default:
      return;
  }
  layer->runAction(action);
}

void ToolBallEffect::hide() {
  if (!isShown_) return;
  // The isShown_ check above means the shadow is taken away only after a showEffect() that has not
  // been hidden yet.
  if (playScene_) playScene_->hideShadow();
  isShown_ = false;
  setVisible(false);
}

}  // namespace game
