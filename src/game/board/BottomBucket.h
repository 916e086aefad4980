#pragma once
// One of the five scoring buckets under the dividers at the bottom of the play field. It
// draws nothing (the bucket art belongs to the play scene's background); it scores the
// balls that drop into it and plays a short burst when they do.

#include <cstdint>

#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"

namespace game {

class BottomBucket : public eng::Node {
 public:
  // The landing burst plays at most once in this time.
  static constexpr float kEffectCooldown = 0.1f;

  static BottomBucket* create();
  bool init() override;
  void update(float dt) override;

  void setEdge(float left, float right);
  void setBonusScore(int32_t bonus) { bonusScore_ = bonus; }
  float getLeftEdge() const { return leftEdge_; }
  float getRightEdge() const { return rightEdge_; }
  int32_t getBonusScore() const { return bonusScore_; }
  float getEffectCooldown() const { return effectCooldown_; }

  // Scores a ball that reached the bucket line at `worldPos` when its x lies within the
  // edges (both count as inside); whether it did.
  bool dropToBucket(const eng::Vec2& worldPos);

 private:
  void addLandingEffect();

  float leftEdge_ = 0;
  float rightEdge_ = 0;
  int32_t bonusScore_ = 0;
  float effectCooldown_ = 0;
};

}  // namespace game
