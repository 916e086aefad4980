#pragma once
// A progress indicator that shows part of a sprite's picture. The bar kind shows a
// rectangle of it that grows from `midpoint` (0..1 in the picture) as the percentage
// rises, along the axes where `barChangeRate` is 1 (an axis whose rate is 0 is always
// shown whole): midpoint (0, y) with rate (1, 0) fills from the left, midpoint (x, 0)
// with rate (0, 1) fills upwards.
//
// The sprite is not a child: the indicator draws its picture, tinted by the sprite's
// colour and opacity as well as its own, in its own space (its content size is the
// sprite's).

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/sprite/Sprite.h"

namespace eng {

class ProgressTimer : public Node {
 public:
  enum class Type { Bar };

  // Null when `sprite` is null.
  static ProgressTimer* create(Sprite* sprite);
  bool init(Sprite* sprite);

  void setType(Type type) { type_ = type; }
  Type getType() const { return type_; }
  void setSprite(Sprite* sprite);
  Sprite* getSprite() const { return sprite_.get(); }

  // 0..100 (clamped).
  void setPercentage(float percentage);
  float getPercentage() const { return percentage_; }
  void setMidpoint(const Vec2& midpoint);
  const Vec2& getMidpoint() const { return midpoint_; }
  void setBarChangeRate(const Vec2& rate);
  const Vec2& getBarChangeRate() const { return rate_; }

  // The part of the picture shown, as fractions of it (origin bottom left); empty when
  // nothing shows.
  Rect getShownFraction() const;

  void draw(Renderer& renderer, const DrawState& state) override;

 private:
  RefPtr<Sprite> sprite_;
  Type type_ = Type::Bar;
  float percentage_ = 0;
  Vec2 midpoint_{0.5f, 0.5f};
  Vec2 rate_{1, 1};
};

// Moves a progress indicator's percentage to `percentage` over `duration`.
class ProgressTo : public ActionInterval {
 public:
  static ProgressTo* create(float duration, float percentage);
  bool init(float duration, float percentage);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  ProgressTo* clone() const override { return create(duration_, to_); }

 private:
  float from_ = 0, to_ = 0;
};

// Moves a progress indicator's percentage from `from` to `to` over `duration`.
class ProgressFromTo : public ActionInterval {
 public:
  static ProgressFromTo* create(float duration, float from, float to);
  bool init(float duration, float from, float to);
  void update(float t) override;
  ProgressFromTo* clone() const override { return create(duration_, from_, to_); }

 private:
  float from_ = 0, to_ = 0;
};

}  // namespace eng
