/*
 * Turns an action's progress into opacity, colour and visibility writes on the target node.
 * startWithTarget captures the node's current look, and update then works out each frame's value
 * from that capture and t, not from the previous frame's step. FadeTo and TintTo overwrite
 * whatever others set meanwhile, while TintBy compares the node with its own last write and keeps
 * the difference. Blink is the one that also acts in stop, where it puts the captured visibility
 * back.
 */
#include "engine/actions/ActionIntervalLook.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Lerp.h"
#include "engine/scene/Node.h"

namespace eng {
namespace {
// Eases may carry the progress past either end; channels stay within 0..255.
int toChannel(float v) {
  // Clamping has to come before the callers cast to uint8_t: an overshoot to 280 would otherwise
  // wrap to 24 instead of staying at 255. Rounding takes 127.5 to 128 where a plain cast would cut
  // it to 127.
  return static_cast<int>(std::lround(std::clamp(v, 0.0f, 255.0f)));
}
}  // namespace

// --- FadeTo / FadeIn / FadeOut ---------------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
  return createAutoreleased<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, uint8_t opacity) {
  to_ = opacity;
  return initWithDuration(duration);
}

void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // Read at start rather than at creation, so a fade that follows another begins from the opacity
  // the node has by then.
  from_ = target->getOpacity();
}

void FadeTo::update(float t) {
  if (!target_) return;
  target_->setOpacity(static_cast<uint8_t>(toChannel(lerpExact(from_, to_, t))));
}

FadeIn* FadeIn::create(float duration) {
  return createAutoreleased<FadeIn>(duration);
}

FadeOut* FadeOut::create(float duration) {
  return createAutoreleased<FadeOut>(duration);
}

// --- TintTo / TintBy -------------------------------------------------------------------

TintTo* TintTo::create(float duration, const Color3B& color) {
  return createAutoreleased<TintTo>(duration, color);
}

bool TintTo::init(float duration, const Color3B& color) {
  to_ = color;
  return initWithDuration(duration);
}

void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  from_ = target->getColor();
}

void TintTo::update(float t) {
  if (!target_) return;
  target_->setColor({static_cast<uint8_t>(toChannel(lerpExact(from_.r, to_.r, t))),
                     static_cast<uint8_t>(toChannel(lerpExact(from_.g, to_.g, t))),
                     static_cast<uint8_t>(toChannel(lerpExact(from_.b, to_.b, t)))});
}

TintBy* TintBy::create(float duration, int16_t dr, int16_t dg, int16_t db) {
  return createAutoreleased<TintBy>(duration, dr, dg, db);
}

bool TintBy::init(float duration, int16_t dr, int16_t dg, int16_t db) {
  delta_[0] = dr;
  delta_[1] = dg;
  delta_[2] = db;
  return initWithDuration(duration);
}

void TintBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  const Color3B& c = target->getColor();
  int channels[3] = {c.r, c.g, c.b};
  for (int i = 0; i < 3; ++i) {
    // Setting last_ to the current colour makes the first update see no foreign change, and
    // clearing drift_ lets the action be started again.
    start_[i] = last_[i] = channels[i];
    drift_[i] = 0;
  }
}

void TintBy::update(float t) {
  if (!target_) return;
  const Color3B& c = target_->getColor();
  int now[3] = {c.r, c.g, c.b};
  for (int i = 0; i < 3; ++i) {
    drift_[i] += now[i] - last_[i];
    float end = static_cast<float>(start_[i] + delta_[i]);
    // The clamped value is stored because it is what the node will hold. From 200 with a delta of
    // 100, t = 0.75 gives 275 and stores 255; storing 275 would make the next frame read 255 as a
    // foreign change of -20.
    last_[i] =
        toChannel(lerpExact(static_cast<float>(start_[i]), end, t) + static_cast<float>(drift_[i]));
  }
  target_->setColor({static_cast<uint8_t>(last_[0]), static_cast<uint8_t>(last_[1]),
                     static_cast<uint8_t>(last_[2])});
}

// --- Blink -----------------------------------------------------------------------------

Blink* Blink::create(float duration, unsigned times) {
  return createAutoreleased<Blink>(duration, times);
}

bool Blink::init(float duration, unsigned times) {
  times_ = times;
  return initWithDuration(duration);
}

void Blink::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  originalVisible_ = target->isVisible();
}

void Blink::stop() {
  // Runs before the base stop because it needs target_, and also covers a blink that is stopped
  // halfway through a hidden phase.
  if (target_) target_->setVisible(originalVisible_);
  ActionInterval::stop();
}

void Blink::update(float t) {
  // Zero times would divide by zero below, and at the end the visibility is left for stop to
  // restore.
  if (!target_ || times_ == 0 || t >= 1) return;
  // Each blink is hidden for the first half of its slice and shown for the second.
  float slice = 1.0f / static_cast<float>(times_);
  // With two blinks the slice is 0.5: t = 0.6 gives 0.1, under 0.25, so hidden; t = 0.8 gives 0.3,
  // so shown.
  float within = std::fmod(t, slice);
  target_->setVisible(within > slice / 2);
}

}  // namespace eng
