#pragma once
// The witch (kind 7): a body holding a ball of her colour over a turning grass base, across
// seven cells. A shot of her colour beats her, which also clears the ring of balls around
// her; a shot of another colour only changes her colour. She flashes now and then.

#include <vector>

#include "engine/base/RefPtr.h"
#include "game/balls/BaseBall.h"
#include "game/balls/BaseExtraBall.h"

namespace game {

class ExtraBallWitch : public BaseExtraBall {
 public:
  // Seconds between flashes: 5 plus up to 2 more; the first one comes 3 to 5 s in.
  static constexpr float kShineInterval = 5.0f;
  static constexpr float kFirstShine = 3.0f;
  static constexpr float kShineSpread = 2.0f;
  static constexpr float kShineHold = 0.4f;

  static ExtraBallWitch* create(BallType type);
  using eng::Node::init;
  bool init(BallType type);
  void update(float dt) override;

  void initParts(MyTile* anchor) override;
  BaseBall* disappear(BaseBall* part) override;

  ColorType getColorType() const override { return colorType_; }
  // Takes colour `c` and shows it on the grass and the held ball; nothing when she has it.
  void setColorType(ColorType c);
  // Flashes when the shine timer has run out, then schedules the next call.
  void shine();
  float getShineTimer() const { return shineTimer_; }

  // The shot that last changed her colour: one shot changes her once, however many of her
  // parts it touches.
  bool wasChangedBy(const BaseBall* shot) const { return shot && changedBy_.get() == shot; }
  void setChangedBy(BaseBall* shot) { changedBy_ = shot; }

  eng::Node* getBody() const { return body_; }
  eng::Node* getHand() const { return hand_; }
  eng::Node* getHeldBall() const { return heldBall_; }
  eng::Node* getGrassBase() const { return grassBase_; }
  eng::Node* getGrassCentre() const { return grassCentre_; }
  eng::Node* getShineSprite() const { return shineSprite_; }

 protected:
  Departure departure() const override;

 private:
  void addExplosion();

  ColorType colorType_ = kColorNone;
  eng::Node* body_ = nullptr;  // children of the node (the grass centre: of the base)
  eng::Node* heldBall_ = nullptr;
  eng::Node* hand_ = nullptr;
  eng::Node* grassBase_ = nullptr;
  eng::Node* grassCentre_ = nullptr;
  eng::Node* shineSprite_ = nullptr;
  float shineTimer_ = 0;
  // Hidden when she is beaten: the hand, the body, the held ball.
  std::vector<eng::Node*> hiddenWhenBeaten_;
  eng::RefPtr<BaseBall> changedBy_;
};

}  // namespace game
