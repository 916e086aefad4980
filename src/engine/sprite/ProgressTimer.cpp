/*
 * Draws a rectangular part of a sprite's picture, sized by a percentage, and provides two actions
 * that animate that percentage. The setters clamp their input, getShownFraction turns it into a
 * rectangle of fractions, and draw cuts the sprite's quad to it. The actions work through
 * setPercentage and ignore targets that are not a ProgressTimer.
 */
#include "engine/sprite/ProgressTimer.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace eng {
namespace {
Vec2 clamp01(const Vec2& v) {
  return {std::clamp(v.x, 0.f, 1.f), std::clamp(v.y, 0.f, 1.f)};
}
// Multiplies two bytes as fractions of 255, rounding to nearest: 255 leaves the other value
// unchanged, and 128 by 128 gives 64.
uint8_t mul8(uint8_t a, uint8_t b) {
  return static_cast<uint8_t>((a * b + 127) / 255);
}
}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
  return createAutoreleased<ProgressTimer>(sprite);
}

bool ProgressTimer::init(Sprite* sprite) {
  if (!sprite) return false;
  setAnchorPoint({0.5f, 0.5f});
  setSprite(sprite);
  return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
  sprite_ = sprite;
  // The size is read at this call; a null sprite makes it empty.
  setContentSize(sprite ? sprite->getContentSize() : Size());
}

void ProgressTimer::setPercentage(float p) {
  percentage_ = std::clamp(p, 0.f, 100.f);
}

void ProgressTimer::setMidpoint(const Vec2& m) {
  midpoint_ = clamp01(m);
}

void ProgressTimer::setBarChangeRate(const Vec2& r) {
  rate_ = clamp01(r);
}

Rect ProgressTimer::getShownFraction() const {
  // Half the shown extent on each axis: the whole picture where the rate is 0, the
  // percentage of it where the rate is 1. It spreads both ways from the midpoint and is
  // pushed back inside where it would cross an edge.
  float alpha = percentage_ / 100.f;
  // At 40% with rate (1, 0) the halves are 0.2 and 0.5. A midpoint x of 0 spans -0.2 to 0.2, which
  // fit shifts to 0 to 0.4.
  Vec2 half{((1 - rate_.x) + alpha * rate_.x) * 0.5f, ((1 - rate_.y) + alpha * rate_.y) * 0.5f};
  Vec2 lo = midpoint_ - half, hi = midpoint_ + half;
  // Shifts the span without changing its length: 0.7 to 1.1 becomes 0.6 to 1. The last line stops
  // the second shift from leaving the start below 0.
  auto fit = [](float& a, float& b) {
    if (a < 0) b -= a, a = 0;
    if (b > 1) a -= b - 1, b = 1;
    a = std::max(a, 0.f);
  };
  fit(lo.x, hi.x);
  fit(lo.y, hi.y);
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void ProgressTimer::draw(Renderer& renderer, const DrawState& state) {
  if (!sprite_ || !sprite_->getTexture()) return;
  Rect f = getShownFraction();
  // Reached at 0% when either axis has rate 1.
  if (f.size.width <= 0 || f.size.height <= 0) return;
  TexturedQuad q = sprite_->getQuad().sub(f.getMinX(), f.getMinY(), f.getMaxX(), f.getMaxY());
  Color4B c = vertexColor(state);
  const Color3B& sc = sprite_->getColor();
  c = {mul8(c.r, sc.r), mul8(c.g, sc.g), mul8(c.b, sc.b), mul8(c.a, sprite_->getOpacity())};
  renderer.drawQuad(sprite_->getTexture(), state.world, q, c);
}

// --- actions ---------------------------------------------------------------------------

ProgressTo* ProgressTo::create(float duration, float percentage) {
  return createAutoreleased<ProgressTo>(duration, percentage);
}

bool ProgressTo::init(float duration, float percentage) {
  to_ = percentage;
  return initWithDuration(duration);
}

void ProgressTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  auto* bar = dynamic_cast<ProgressTimer*>(target);
  // Read at each start, so the move begins from wherever the bar then stands.
  from_ = bar ? bar->getPercentage() : 0;
}

void ProgressTo::update(float t) {
  if (auto* bar = dynamic_cast<ProgressTimer*>(target_))
    bar->setPercentage(from_ + (to_ - from_) * t);
}

ProgressFromTo* ProgressFromTo::create(float duration, float from, float to) {
  return createAutoreleased<ProgressFromTo>(duration, from, to);
}

// Unlike ProgressTo, the start value is fixed here, so every run begins from the same percentage.
bool ProgressFromTo::init(float duration, float from, float to) {
  from_ = from;
  to_ = to;
  return initWithDuration(duration);
}

void ProgressFromTo::update(float t) {
  if (auto* bar = dynamic_cast<ProgressTimer*>(target_))
    bar->setPercentage(from_ + (to_ - from_) * t);
}

}  // namespace eng
