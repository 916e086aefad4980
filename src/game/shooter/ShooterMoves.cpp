// The launcher's shot count: extra and lost moves flying to the label, more balls after a
// continue, and the win celebration that fires every remaining ball for points.
#include <algorithm>
#include <cstdlib>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionIntervalDelay.h"
#include "engine/actions/ActionIntervalMove.h"
#include "engine/actions/ActionIntervalTransform.h"
#include "engine/particles/ParticleSystem.h"
#include "game/balls/BaseBall.h"
#include "game/balls/LookParts.h"
#include "game/board/ChessLayout.h"
#include "game/data/DataManager.h"
#include "game/level/ScoreManager.h"
#include "game/shooter/Shooter.h"

namespace game {

namespace {
constexpr float kLabelPulseScale = 1.5f;
constexpr float kLabelPulseTime = 0.05f;
constexpr float kCelebrationInterval = 0.1f;
constexpr float kCelebrationParticleMinTime = 1.0f;
}  // namespace

void Shooter::changeMove(int amount, const eng::Vec2& worldPos) {
  DataManager::getInstance().playEffect("sfx_extraBubblereducer_hit.mp3");
  toMake_ = std::max(0, toMake_ + amount);

  const int count = std::abs(amount);
  const int sign = amount < 0 ? -1 : 1;
  const eng::Vec2 labelPos = movesLabel_->getPosition();
  for (int i = 0; i < count; ++i) {
    eng::Node* sprite = LookParts::createSprite("fly_add_move_ball.png");
    sprite->setPosition(convertToNodeSpace(worldPos));
    addChild(sprite, kFlyingSpriteZ);
    ++flyCount_;
    // The curve's first control point is the world point as it stands, unconverted.
    const eng::BezierConfig curve{worldPos, labelPos, labelPos};
    sprite->runAction(
        eng::Sequence::create({eng::DelayTime::create(static_cast<float>(i) * kFlyingSpriteGap),
                               eng::BezierTo::create(kFlyingSpriteTime, curve),
                               eng::CallFunc::create([this, sign] { onChangeMoveArrived(sign); }),
                               eng::RemoveSelf::create()}));
  }
  lockForTime(kFlyingSpriteTime + kFlyingSpriteGap * static_cast<float>(count - 1) + 0.1f);
}

void Shooter::onChangeMoveArrived(int sign) {
  DataManager::getInstance().playEffect("sfx_extraBubblereducer_hit-reduce.mp3");
  --flyCount_;
  shownPending_ += sign;
  if (shownPending_ < 0) {
    // More moves lost than were still to come: a loaded ball goes.
    removeSlotBall(slots_[1] ? 1 : 0);
    shownPending_ = 0;
  }
  // Gained and lost moves that cross in the air (a +3 and a -3 from one shot) can leave the
  // label counting balls that can no longer be made; once the last one lands, it counts
  // exactly what is still to come, or the launcher would wait for those balls for ever.
  if (flyCount_ == 0) shownPending_ = toMake_;
  updateBall();
  movesLabel_->runAction(
      eng::Sequence::create({eng::ScaleTo::create(kLabelPulseTime, kLabelPulseScale),
                             eng::ScaleTo::create(kLabelPulseTime, 1.0f)}));
  updateLabel();
}

void Shooter::addBalls(int n) {
  toMake_ += n;
  shownPending_ += n;
  updateBall();
}

float Shooter::celebrate() {
  if (celebrating_) return -1;
  celebrating_ = true;
  if (!hasBall()) return 0;

  const int occupied = (slots_[0] ? 1 : 0) + (slots_[1] ? 1 : 0);
  onCelebration();

  eng::Node* node = LookParts::createParticle("shooterCelebrateEffect.plist");
  addChild(node);
  const float d = static_cast<float>(occupied + toMake_) * moveTime_ + kCelebrationInterval;
  eng::RefPtr<eng::Node> particle(node);
  runAfter(std::max(d, kCelebrationParticleMinTime), [particle] {
    if (auto* system = dynamic_cast<eng::ParticleSystem*>(particle.get())) system->stopSystem();
  });
  return d;
}

void Shooter::onCelebration() {
  if (!hasBall()) return;
  moveTime_ = kCelebrationMoveTime;
  if (BaseBall* ball = slots_[0].get()) {
    eng::RefPtr<BaseBall> keep(ball);
    ScoreManager::updateScore(kCelebrationScore, convertToWorldSpace(ball->getPosition()));
    if (board_) {
      board_->addBallToRoot(ball);
      ball->createBody(board_->getB2World(), board_.get());
      ball->flyToAir();
    } else {
      ball->removeFromParent();
    }
    slots_[0] = nullptr;
  }
  updateBall();
  // Nothing reached slot 0 (no board to make balls for): nothing more to fire.
  if (hasBall() && slots_[0]) runAfter(kCelebrationInterval, [this] { onCelebration(); });
}

}  // namespace game
