// The launcher's touches, aim geometry, aim line and firing.
#include <cmath>
#include <numbers>

#include "engine/input/Touch.h"
#include "game/balls/BaseBall.h"
#include "game/board/ChessLayout.h"
#include "game/data/DataManager.h"
#include "game/data/PlayJournal.h"
#include "game/shooter/FreeBooster.h"
#include "game/shooter/GuideBall.h"
#include "game/shooter/PlayItem.h"
#include "game/shooter/Shooter.h"
#include "game/shooter/ShooterLinks.h"
#include "game/shooter/ToolStock.h"

namespace game {

namespace {
// Aims are allowed strictly between 15° and 165° above the horizontal.
constexpr double kMinAimHalfDegrees = 30.0;
constexpr double kMaxAimHalfDegrees = 330.0;
// Compared with the x of a unit vector, so it covers aims within about 0.06° of the vertical.
constexpr float kVerticalLimit = 0.001f;
}  // namespace

// --- touches ------------------------------------------------------------------------------

bool Shooter::onTouchBegan(eng::Touch* touch) {
  keyAiming_ = false;  // a finger takes the aim over from the keyboard
  heldTurn_ = 0;
  // Returning true keeps the touch, so its later events still arrive; touchPos_ stays at the old
  // aim until the finger moves.
  if (getIsLock()) return true;
  touchPos_ = touch->getLocation();
  // The booster is tried first, and a press that either one takes ends here, so lifting that
  // finger fires nothing. Both come before the shootLock_ test, so that hold alone does not stop a
  // swap or a booster load.
  if (isTouchFreeBooster(touchPos_) || isTouchChangeBall()) {
    DataManager::getInstance().playEffect("sfx_ball_exchange.mp3");
    return false;
  }
  if (shootLock_ > 0) return true;
  touching_ = true;
  showLine();
  return true;
}

void Shooter::onTouchMoved(eng::Touch* touch) {
  // A finger that went down while the launcher was held fires once it moves after the hold.
  touching_ = true;
  touchPos_ = touch->getLocation();
  // The position is stored even during a hold; only the drawing waits.
  if (!getIsLock() && !(shootLock_ > 0)) showLine();
}

void Shooter::onTouchEnded(eng::Touch* touch) {
  (void)touch;  // the shot goes where the last began or moved event pointed
  // touching_ is still false when the finger went down during a hold and never moved, so such a
  // tap does not shoot.
  if (touching_) shootBall();
  touching_ = false;
  hideLine();
}

void Shooter::onTouchCancelled(eng::Touch* touch) {
  touching_ = false;
  touchPos_ = touch->getLocation();
  hideLine();
}

// --- aim geometry -------------------------------------------------------------------------

eng::Vec2 Shooter::getTargetPosForNode() const {
  return convertToNodeSpace(touchPos_);
}

bool Shooter::isInChangeBallArea(const eng::Vec2& p) const {
  // The circle reaches up to y = -170 + 208 = 38 on the centre line, past slot 0 at the origin. A
  // touch at (0, 30) is 200 away and so counts as a swap press, not an aim.
  return p.distance(kBasePos) < kChangeBallRadius;
}

bool Shooter::isGoodPosShoot() const {
  const eng::Vec2 p = getTargetPosForNode();
  if (isInChangeBallArea(p)) return false;
  if (p.y < 0) return false;
  // This is twice the angle in degrees, to match the limits: (100, 100) gives 90 and passes, while
  // (100, 20) gives about 22.6 and is refused.
  const double halfDegrees =
      std::atan2(static_cast<double>(p.y), static_cast<double>(p.x)) / std::numbers::pi * 360.0;
  return halfDegrees > kMinAimHalfDegrees && halfDegrees < kMaxAimHalfDegrees;
}

eng::Vec2 Shooter::getDirectionByTargetNode(const eng::Vec2& p) {
  const eng::Vec2 d = p.normalized();
  if (std::fabs(d.x) < kVerticalLimit) return {0, 1};
  return d;
}

eng::Vec2 Shooter::getAimDirection() const {
  const eng::Vec2 p = getTargetPosForNode();
  const eng::Vec2 d = getDirectionByTargetNode(p);
  return p.y < 0 ? -d : d;
}

void Shooter::updateArrow() {
  eng::Vec2 p = getTargetPosForNode();
  if (p.y < 0) p = -p;
  const double degrees =
      std::atan2(static_cast<double>(p.y), static_cast<double>(p.x)) * 180.0 / std::numbers::pi;
  // Straight up (90°) becomes rotation 0, and an aim of 120° becomes -30.
  aimArrow_->setRotation(static_cast<float>(90.0 - degrees));
}

// --- the aim line -------------------------------------------------------------------------

void Shooter::showLine() {
  BaseBall* current = slots_[0].get();
  if (!current) return;
  if (!isGoodPosShoot() || !hasBall()) {
    hideLine();
    return;
  }
  // The guide's short lock limits how often the line is worked out again. Moves in between leave
  // the old line standing, but touchPos_ is already newer and the shot follows that.
  if (!guide_ || guide_->getIsLock()) return;
  guide_->lockForTime(kGuideLockTime);
  guide_->clearState();
  // The board is handed only the guide, so the direction must be set on it before
  // checkGuideLine().
  guide_->setDirection(getAimDirection());
  board_->checkGuideLine(guide_.get());
  guide_->showLine(current->getColorType(), current->getBallType());
  aimArrow_->setVisible(true);
}

void Shooter::hideLine() {
  if (guide_) {
    guide_->clearState();
    guide_->hideLine();
  }
  aimArrow_->setVisible(false);
}

// --- firing -------------------------------------------------------------------------------

void Shooter::shootBall() {
  // The aim window is tested here and not in fireInDirection(), which takes whatever direction it
  // is given.
  if (!isGoodPosShoot()) return;
  fireInDirection(getAimDirection());
}

bool Shooter::fireInDirection(const eng::Vec2& direction) {
  if (getIsLock() || !slots_[0]) return false;
  // Recorded after the guard, so refused shots leave no entry.
  PlayJournal::record({.kind = JournalAction::Kind::Shot, .dx = direction.x, .dy = direction.y});
  // This reference keeps the ball alive after its slot is cleared below.
  eng::RefPtr<BaseBall> ball = slots_[0];
  const BallType kind = ball->getBallType();
  DataManager& data = DataManager::getInstance();

  if (freeBooster_) freeBooster_->clearHitInfo();
  if (kind == BallType::FreeBoosterBall && freeBooster_) freeBooster_->useBall();
  if (isBoosterBall(ball.get())) toolLoaded_ = false;

  // The fire, colour and bomb balls spend their booster now; loading them cost nothing.
  const ToolType tool = PlayItem::getToolTypeByBallType(kind);
  if (tool != ToolType::None) {
    ToolStock::spend(tool);
    if (scene_) scene_->updateItemState(ToolType::None);
  }
  if (kind == BallType::FireBall) data.playEffect("explode_fireball.mp3");

  ball->setDirection(direction);
  ball->setIsMoving(true);
  board_->addFlyingBall(ball.get());
  board_->checkSpecialBallIncreasing();

  // The slot has to be empty before updateBall(), which moves the remaining balls up and refills.
  slots_[0] = nullptr;
  updateBall();
  data.playEffect("sfx_ball_shoot.mp3");

  // Counted after the refill. The test is for equality, so going on from 5 to 4 does not play the
  // warning again.
  if (kind == BallType::Normal && getBallRealCount() == kWarningCount) {
    movesLabel_->setColor(eng::Color3B::RED);
    data.playEffect("fivemoves_left.mp3");
  }
  return true;
}

}  // namespace game
