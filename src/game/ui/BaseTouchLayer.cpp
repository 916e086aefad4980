/*
 * Sets up a coloured layer that registers one touch listener for itself and forwards the four
 * touch phases to virtual methods. Ended and cancelled touches both run into onTouchEnd, so a
 * subclass that overrides that one hook handles both.
 */
#include "game/ui/BaseTouchLayer.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"

namespace game {

bool BaseTouchLayer::init() {
  return initWithColor(eng::Color4B(0, 0, 0, 255));
}

bool BaseTouchLayer::initWithColor(const eng::Color4B& color) {
  if (!eng::LayerColor::initWithColor(color)) return false;
  // Runs only once the colour layer is set up, so a failed init registers no listener.
  initTouch();
  return true;
}

void BaseTouchLayer::initTouch() {
  auto* listener = eng::EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(true);
  // The lambdas call virtual methods, so a subclass override is reached without another listener.
  listener->onTouchBegan = [this](eng::Touch* t) { return onTouchBegan(t); };
  listener->onTouchMoved = [this](eng::Touch* t) { onTouchMoved(t); };
  listener->onTouchEnded = [this](eng::Touch* t) { onTouchEnded(t); };
  listener->onTouchCancelled = [this](eng::Touch* t) { onTouchCancelled(t); };
  eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener,
                                                                                           this);
}

bool BaseTouchLayer::onTouchBegan(eng::Touch*) {
  return true;
}

void BaseTouchLayer::onTouchMoved(eng::Touch*) {}

void BaseTouchLayer::onTouchEnded(eng::Touch* touch) {
  onTouchEnd(touch);
}

void BaseTouchLayer::onTouchCancelled(eng::Touch* touch) {
  onTouchEnd(touch);
}

void BaseTouchLayer::onTouchEnd(eng::Touch*) {}

}  // namespace game
