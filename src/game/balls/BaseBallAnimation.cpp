// The ball's own animations: idle, the wobble and the special-turn actions.
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionIntervalDelay.h"
#include "engine/actions/ActionIntervalMove.h"
#include "engine/actions/ActionIntervalTransform.h"
#include "engine/base/Random.h"
#include "game/balls/BaseBall.h"
#include "game/board/GameRuler.h"
#include "game/ui/ArmatureHelper.h"

namespace game {

namespace {

// Plays the ball's own motions: the mud's idle loop, the wobble after a hit and the special-turn
// action of each kind that has one. For mud, influenceCount_ serves as a busy count: idle starts
// its animation at 0 and otherwise tries again later, while the special action and the clearing in
// disappear raise it to keep idle away. The delays are actions on the ball or its parts, and they
// call back into these same methods.
constexpr float kMudIdleBusy = 5.0f;
constexpr float kMudIdleRetry = 5.0f;  // times a random fraction
constexpr float kMudActionBusy = 1.5f;
constexpr float kWobbleStep = 0.12f;
constexpr float kWobbleEase = 1.2f;
constexpr float kWheelTurnTime = 0.2f;
constexpr float kWheelTurn = 60.0f;
constexpr float kChangerFlash = 0.5f;
constexpr float kPulseStep = 0.2f;

eng::Sequence* after(float seconds, std::function<void()> fn) {
  return eng::Sequence::create(
      {eng::DelayTime::create(seconds), eng::CallFunc::create(std::move(fn))});
}

}  // namespace

void BaseBall::idle() {
  if (ballType_ != BallType::Mud) return;
  if (armature_ && influenceCount_ == 0) {
    setInfluenceCount(1);
    ArmatureHelper::playWithIndex(armature_, 1);
    // Lowering by one, rather than setting 0, respects others that raised the count meanwhile: if
    // disappear made it 2, it drops to 1 and the mud still counts as busy.
    runAction(after(kMudIdleBusy, [this] { setInfluenceCount(influenceCount_ - 1); }));
    return;
  }
  // Still busy or without an armature, so it looks again after a random part of 5 seconds; a
  // fraction of 0.4 means 2 seconds.
  const float retry = kMudIdleRetry * static_cast<float>(eng::Random::global().fraction());
  runAction(after(retry, [this] { idle(); }));
}

void BaseBall::hitEffect(const eng::Vec2& from, int mode) {
  if (!mainLook_ || GameRuler::isRootType(ballType_) || ballType_ == BallType::BlackHole) return;
  eng::Vec2 d;
  switch (mode) {
    case 0:
      d = direction_ * (kDiameter * 0.1f);
      break;
    case 1:
      // `from` must be in the parent's coordinates, like getPosition. A neighbour 104 units away
      // moves 10.4 units, the same as mode 0 with a unit direction; in mode 2 a ball 208 away
      // moves about 12.5.
      d = (getPosition() - from) * 0.1f;
      break;
    case 2:
      d = (getPosition() - from) * 0.06f;
      break;
    default:
      d = getPosition() - from;
      break;
  }
  // The second move is the exact opposite of the first, so the ball ends where it started and
  // keeps its place in the grid.
  auto* thereAndBack = eng::Sequence::create(
      {eng::MoveBy::create(kWobbleStep, d), eng::MoveBy::create(kWobbleStep, -d)});
  runAction(eng::EaseOut::create(thereAndBack, kWobbleEase));
}

float BaseBall::doSpecialAction(float delay) {
  switch (ballType_) {
    case BallType::WheelClockwise:
    case BallType::WheelCounter: {
      const float turn = ballType_ == BallType::WheelClockwise ? kWheelTurn : -kWheelTurn;
      if (specialNode_) {
        // The plate waits for `delay`, but the armature below starts at once, and the returned 0.2
        // seconds cover the turn without the wait. The other kinds ignore `delay`.
        specialNode_->runAction(eng::Sequence::create(
            {eng::DelayTime::create(delay), eng::RotateBy::create(kWheelTurnTime, turn)}));
      }
      ArmatureHelper::playWithIndex(armature_, 1);
      return kWheelTurnTime;
    }
    case BallType::Mud:
      ArmatureHelper::playWithIndex(armature_, 3);
      setInfluenceCount(1);
      runAction(after(kMudActionBusy, [this] {
        setInfluenceCount(influenceCount_ - 1);
        idle();
      }));
      return 0;
    case BallType::ColorChanger:
      if (armature_) {
        // A hide left over from an earlier flash would cut this one short: with a new flash at 0.3
        // seconds, the old hide at 0.5 would leave it just 0.2.
        armature_->stopActionByTag(kTagChangerFlash);
        armature_->setVisible(true);
        ArmatureHelper::playWithIndex(armature_, 0);
        eng::Action* hide = armature_->runAction(
            eng::Sequence::create({eng::DelayTime::create(kChangerFlash), eng::Hide::create()}));
        hide->setTag(kTagChangerFlash);
      }
      return 0;
    case BallType::BlackHole:
      if (!mainLook_) return 0;
      // The count must be set before this call, because setInfluenceCount starts no motion for a
      // black hole. Count 1 takes 3 seconds per turn; count 2 takes 1.5 and pulses in a 0.4 second
      // cycle.
      if (influenceCount_ == 1) {
        mainLook_->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.0f, -120.0f)));
      } else if (influenceCount_ == 2) {
        mainLook_->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.0f, -240.0f)));
        mainLook_->runAction(eng::RepeatForever::create(eng::Sequence::create(
            {eng::ScaleTo::create(kPulseStep, 1.1f), eng::ScaleTo::create(kPulseStep, 0.9f)})));
      }
      return 0;
    default:
      return 0;
  }
}

}  // namespace game
