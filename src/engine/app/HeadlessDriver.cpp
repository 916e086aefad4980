/*
 * Drives the shared director by calling its main loop with a constant dt, and passes input
 * straight to its dispatcher. Input is dispatched at the call, so its place among the step() calls
 * decides which frame it precedes.
 */
#include "engine/app/HeadlessDriver.h"

#include <cmath>

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace eng {
namespace {
EventDispatcher& events() {
  return Director::getInstance().getEventDispatcher();
}
}  // namespace

HeadlessDriver::HeadlessDriver(double framesPerSecond)
    : dt_(static_cast<float>(1.0 / (framesPerSecond > 0 ? framesPerSecond : 60))) {}

void HeadlessDriver::step(int frames) {
  for (int i = 0; i < frames; ++i) Director::getInstance().mainLoop(dt_);
}

int HeadlessDriver::stepSeconds(double seconds) {
  // Rounds up, but forgives float error in dt_: 60.0000005 frames gives 60, while 60.6 gives 61.
  int frames = static_cast<int>(std::ceil(seconds / dt_ - 1e-6));
  step(frames);
  return frames;
}

void HeadlessDriver::touchBegan(const Vec2& p, int id) {
  events().dispatchTouchBegan(id, p);
}
void HeadlessDriver::touchMoved(const Vec2& p, int id) {
  events().dispatchTouchMoved(id, p);
}
void HeadlessDriver::touchEnded(const Vec2& p, int id) {
  events().dispatchTouchEnded(id, p);
}
void HeadlessDriver::touchCancelled(const Vec2& p, int id) {
  events().dispatchTouchCancelled(id, p);
}

void HeadlessDriver::tap(const Vec2& p, int id) {
  touchBegan(p, id);
  step();
  // No frame follows the release; the caller must step again for anything that needs one.
  touchEnded(p, id);
}

void HeadlessDriver::keyPressed(KeyCode key, KeyModifiers modifiers) {
  events().dispatchKeyPressed(key, modifiers);
}
void HeadlessDriver::keyReleased(KeyCode key, KeyModifiers modifiers) {
  events().dispatchKeyReleased(key, modifiers);
}

void HeadlessDriver::mouseScroll(float dy) {
  events().dispatchMouseScroll(dy);
}

}  // namespace eng
