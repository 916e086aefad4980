/*
 * Carries a dragon from the cell it lost to a new one, or off the screen. flyToBoard starts the
 * per-frame update and flyToNewPos locks a target cell; update then closes the distance and, on
 * arrival, either seats the ball under the element root or searches again. The lock taken by
 * setFromTile lasts until flyToNewPos has searched or moveOut runs. Both ways out stop the update,
 * and moveOut ends with the node removing itself.
 */
#include "game/balls/DragonBall.h"

#include <algorithm>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionIntervalLook.h"
#include "engine/actions/ActionIntervalMove.h"
#include "game/balls/FlyOff.h"
#include "game/balls/LookParts.h"
#include "game/board/ChessLayout.h"
#include "game/board/GameRuler.h"
#include "game/board/MyTile.h"
#include "game/ui/ArmatureHelper.h"

namespace game {

namespace {
constexpr float kFlightLock = 0.05f;  // renewed every frame while it flies
constexpr float kBlinkHalf = 0.4f;
}  // namespace

DragonBall* DragonBall::create(BallType type) {
  return eng::createAutoreleased<DragonBall>(type);
}

bool DragonBall::init(BallType type) {
  if (!BaseBall::init(type)) return false;
  state_ = kStateReady;
  isShooting_ = true;
  board_ = nullptr;
  flightRoot_ = nullptr;
  targetTile_ = nullptr;
  fromTile_ = nullptr;
  dragonArmature_ = ArmatureHelper::createAmature("LD");
  ArmatureHelper::playWithIndex(dragonArmature_, 0);
  addChild(dragonArmature_);
  setAmartureVisible(false);
  return true;
}

// Tolerates a missing look, since init calls it before the ball's look is built.
void DragonBall::setAmartureVisible(bool visible) {
  if (dragonArmature_) dragonArmature_->setVisible(visible);
  if (eng::Node* look = getMainLook()) look->setVisible(!visible);
}

void DragonBall::setFromTile(MyTile* tile) {
  fromTile_ = tile;
  if (tile) tile->lockBySpecial();
}

// Drops the references without unlocking, so a target that is still locked must go through
// releaseTarget instead.
void DragonBall::clearFlyInfo() {
  targetTile_ = nullptr;
  flightRoot_ = nullptr;
}

void DragonBall::releaseTarget() {
  if (targetTile_) targetTile_->unlockBySpecial();
  targetTile_ = nullptr;
}

void DragonBall::flyToBoard(ChessLayout* board) {
  if (getInfluenceCount() >= kLeavingCount) {
    moveOut();
    return;
  }
  clearFlyInfo();
  board_ = board;
  flightRoot_ = board->getElementRoot();
  scheduleUpdate();
  flyToNewPos();
}

void DragonBall::flyToNewPos() {
  // Searches while the cell it came from is still locked; that lock goes only afterwards.
  MyTile* tile = board_->getGoodTile(true, false, false);
  // Whether or not it found a cell, the dragon no longer needs the one it came from.
  if (fromTile_) fromTile_->unlockBySpecial();
  fromTile_ = nullptr;
  if (!tile) {
    unscheduleUpdate();
    moveOut();
    return;
  }
  tile->lockBySpecial();
  targetTile_ = tile;
  targetPos_ = tile->getPosInBoard();
  const eng::Vec2 target = flightRoot_->convertToWorldSpace(targetPos_);
  remainingTime_ = target.distance(FlyOff::worldPosOf(this)) / FlyOff::kCellSpeed;
}

void DragonBall::update(float dt) {
  if (!board_ || !targetTile_) return;
  board_->lockForTime(kFlightLock);
  // Holding a reference to the old root keeps its address from being reused, so comparing pointers
  // is reliable.
  if (board_->getElementRoot() != flightRoot_.get()) {
    // The cluster it was heading for is gone.
    releaseTarget();
    unscheduleUpdate();
    moveOut();
    return;
  }

  const float t = remainingTime_;
  const float left = std::max(t - dt, 0.0f);
  remainingTime_ = left;
  // Worked out anew each frame, because the root can move or turn during the flight.
  const eng::Vec2 world = flightRoot_->convertToWorldSpace(targetPos_);
  const eng::Vec2 p = getParent() ? getParent()->convertToNodeSpace(world) : world;
  if (left == 0) {
    setPosition(p);
  } else {
    // Shrinks the remaining gap by left / t: with t = 0.5 and dt = 0.1, 0.8 of it remains. A zero
    // t gives a zero left, so the branch above prevents a division by zero.
    setPosition(p - (p - getPosition()) * (left / t));
  }
  if (left > 0) return;

  // The local reference is needed because releaseTarget clears the member, while the cell is still
  // used below.
  eng::RefPtr<MyTile> tile = targetTile_;
  releaseTarget();
  if (tile->getBaseBall() || !GameRuler::checkHasNearBall(tile.get())) {
    flyToNewPos();  // filled or cut off on the way: another cell
    return;
  }
  // Keeps the ball alive between leaving one parent and joining the next.
  eng::RefPtr<DragonBall> keep(this);
  removeFromParentAndCleanup(false);
  flightRoot_->addChild(this, GameRuler::getZOrderByBallType(getBallType()));
  setPosition(targetPos_);
  // Cancels the root's turn so the ball stands upright: a root at 30 gives the ball -30.
  setRotation(-flightRoot_->getRotation());
  tile->setBaseBall(this);
  // Now a child of the root it held: keeping the hold would make each keep the other.
  clearFlyInfo();
  unscheduleUpdate();
  setAmartureVisible(false);
  flyEnd();
}

void DragonBall::flyEnd() {
  eng::Node* look = getMainLook();
  if (!look) return;
  switch (getInfluenceCount()) {
    case 1:
      LookParts::setFrame(
          look, LookParts::name("special_ball_%d_%d.png", static_cast<int>(BallType::Dragon), 1));
      break;
    case 2:
      look->runAction(eng::RepeatForever::create(
          eng::Sequence::create({eng::TintTo::create(kBlinkHalf, 255, 0, 0),
                                 eng::TintTo::create(kBlinkHalf, 255, 255, 255)})));
      break;
    default:
      break;
  }
}

void DragonBall::moveOut() {
  unscheduleUpdate();
  releaseTarget();
  if (fromTile_) fromTile_->unlockBySpecial();
  fromTile_ = nullptr;

  const eng::Vec2 world = FlyOff::worldPosOf(this);
  const eng::Vec2 delta(FlyOff::exitPointFor(world).x - world.x, FlyOff::kRise);
  // Constant speed whatever the distance: a path 780 long takes 0.5 s.
  runAction(eng::Sequence::create(
      {eng::MoveBy::create(delta.length() / kExitSpeed, delta), eng::RemoveSelf::create()}));
}

}  // namespace game
