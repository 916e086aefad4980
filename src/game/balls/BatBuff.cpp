/*
 * Moves the ball under the overlay to another cell, or off the screen. setFromTile holds the cell
 * the ball lost, flyToBoard starts the per-frame update, and flyToNewPos picks and locks a target
 * that update then steers towards. The flight ends when update hands the ball to its cell or calls
 * moveOut. Held cells stay locked until releaseTarget or releaseFrom gives them back. In disappear
 * the bat lets go of the ball and flies off alone.
 */
#include "game/balls/BatBuff.h"

#include <algorithm>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionIntervalDelay.h"
#include "engine/actions/ActionIntervalMove.h"
#include "engine/base/Random.h"
#include "game/balls/BaseBall.h"
#include "game/balls/FlyOff.h"
#include "game/balls/LookParts.h"
#include "game/board/ChessLayout.h"
#include "game/board/GameRuler.h"
#include "game/board/MyTile.h"
#include "game/data/DataManager.h"
#include "game/ui/ArmatureHelper.h"

namespace game {

namespace {
constexpr float kFlightLock = 0.05f;  // renewed every frame while it flies
constexpr float kIdleBase = 5.0f;     // seconds between idle animations: 5 to 10
constexpr int kLooseZ = 4;            // a bat flying off alone, over the board
constexpr int kOverlaidBallZ = 2;     // a ball with an overlay draws over its neighbours
constexpr const char* kFlapSound = "bat_flapping.mp3";
}  // namespace

BatBuff* BatBuff::create(BuffType type) {
  return eng::createAutoreleased<BatBuff>(type);
}

bool BatBuff::init(BuffType type) {
  if (type != BuffType::Bat || !BallBuff::init(type)) return false;
  batArmature_ = ArmatureHelper::createAmature("bianfulong_");
  batArmature_->setPosition(LookParts::centreOf(getLook()));
  getLook()->addChild(batArmature_);
  ArmatureHelper::playWithIndex(batArmature_, 0);
  board_ = nullptr;
  flightRoot_ = nullptr;
  ball_ = nullptr;
  targetTile_ = nullptr;
  fromTile_ = nullptr;
  idleTime_ = 0;
  indleAction();
  return true;
}

void BatBuff::indleAction() {
  auto& random = eng::Random::global();
  // The timer chain goes on during a flight and only the animation is skipped, so idling resumes
  // after landing without a restart. A fraction of 0.5 gives a wait of 7.5 seconds.
  if (!isFlying_) ArmatureHelper::playWithIndex(batArmature_, random.below(kIdleAnimations));
  const auto wait = static_cast<float>(kIdleBase + kIdleBase * random.fraction());
  runAction(eng::Sequence::create(
      {eng::DelayTime::create(wait), eng::CallFunc::create([this] { indleAction(); })}));
}

void BatBuff::changeIsFlying(bool flying) {
  // Without this check a repeated call would start the current animation again from its beginning.
  if (flying == isFlying_) return;
  isFlying_ = flying;
  ArmatureHelper::playWithIndex(batArmature_, flying ? kFlyingAnimation : 0);
}

void BatBuff::setFromTile(MyTile* tile) {
  fromTile_ = tile;
  if (tile) tile->lockBySpecial();
}

// Forgets the target without unlocking it, unlike releaseTarget, so it belongs at the start of a
// flight, before a cell is taken.
void BatBuff::clearFlyInfo() {
  targetTile_ = nullptr;
  flightRoot_ = nullptr;
}

void BatBuff::releaseTarget() {
  if (targetTile_) targetTile_->unlockBySpecial();
  targetTile_ = nullptr;
}

void BatBuff::releaseFrom() {
  if (fromTile_) fromTile_->unlockBySpecial();
  fromTile_ = nullptr;
}

void BatBuff::flyToBoard(ChessLayout* board, BaseBall* ball) {
  clearFlyInfo();
  changeIsFlying(true);
  board_ = board;
  // A counted reference: the old root stays alive during the flight, so the pointer comparison in
  // update cannot match a new node at a reused address.
  flightRoot_ = board->getElementRoot();
  ball_ = ball;
  scheduleUpdate();
  flyToNewPos();
}

void BatBuff::flyToNewPos() {
  MyTile* tile = board_->getGoodTile(true, false, false);
  if (!tile) {
    // The cell the ball came from stays locked here; update searches again on the next frame until
    // kGiveUpTime is used up.
    targetTile_ = nullptr;
    return;
  }
  releaseFrom();
  tile->lockBySpecial();
  targetTile_ = tile;
  targetPos_ = tile->getPosInBoard();
  const eng::Vec2 target = flightRoot_->convertToWorldSpace(targetPos_);
  // The distance is measured in world space because the ball and the target may sit under
  // different parents.
  remainingTime_ = target.distance(FlyOff::worldPosOf(ball_)) / FlyOff::kCellSpeed;
}

void BatBuff::update(float dt) {
  if (!board_ || !ball_) return;
  if (!board_->getHasRoot()) {
    releaseTarget();
    moveOut();
    return;
  }
  board_->lockForTime(kFlightLock);
  if (GameRuler::isGameSuccess(board_->getGameState())) {
    moveOut();
    return;
  }
  if (board_->getElementRoot() != flightRoot_.get()) {
    releaseTarget();
    moveOut();
    return;
  }
  if (!targetTile_) {
    // Counts only time without a target. With frames of 0.06 s the sum runs 0.06, 0.12, 0.18, so
    // the third empty frame gives up and the first two search again.
    idleTime_ += dt;
    if (idleTime_ >= kGiveUpTime) {
      moveOut();
    } else {
      flyToNewPos();
    }
    return;
  }

  idleTime_ = 0;
  const float t = remainingTime_;
  const float left = std::max(t - dt, 0.0f);
  remainingTime_ = left;
  // The target is converted anew each frame, so the flight follows a root that moves or turns
  // meanwhile.
  const eng::Vec2 world = flightRoot_->convertToWorldSpace(targetPos_);
  eng::Node* parent = ball_->getParent();
  const eng::Vec2 p = parent ? parent->convertToNodeSpace(world) : world;
  if (left == 0) {
    ball_->setPosition(p);
  } else {
    // Fast at first, slowing down as it nears the cell.
    const float share = left / t;
    // The squared shares multiply up over the frames: for a target at rest, half the flight time
    // leaves a quarter of the distance. This branch has left above 0, so t is above 0 too and the
    // division is valid.
    ball_->setPosition(p - (p - ball_->getPosition()) * (share * share));
  }
  if (left > 0) return;

  // releaseTarget empties the member, so a local reference carries the cell through the landing.
  eng::RefPtr<MyTile> tile = targetTile_;
  releaseTarget();
  if (tile->getBaseBall() || !GameRuler::checkHasNearBall(tile.get())) {
    flyToNewPos();  // filled or cut off on the way: another cell, if there is one
    return;
  }
  // Holds the ball while it is between its old parent and the element root.
  eng::RefPtr<BaseBall> keep(ball_);
  ball_->removeFromParentAndCleanup(false);
  flightRoot_->addChild(ball_, kOverlaidBallZ);
  ball_->setPosition(targetPos_);
  tile->setBaseBall(ball_);
  // Cancels the root's own turn: under a root turned by 30 the ball gets -30 and stays upright.
  ball_->setRotation(-flightRoot_->getRotation());
  unscheduleUpdate();
  changeIsFlying(false);
}

void BatBuff::moveOut() {
  unscheduleUpdate();
  releaseTarget();
  releaseFrom();
  // The member is emptied before the exit starts, so a second call finds no ball and adds no
  // second move.
  BaseBall* ball = ball_;
  ball_ = nullptr;
  if (!ball) return;
  const eng::Vec2 world = FlyOff::worldPosOf(ball);
  const eng::Vec2 delta(FlyOff::exitPointFor(world).x - world.x, FlyOff::kRise);
  // The ball removes itself, and the bat on it goes too: no score, no target message.
  ball->runAction(
      eng::Sequence::create({eng::MoveBy::create(delta.length() / FlyOff::kCellSpeed, delta),
                             eng::RemoveSelf::create()}));
}

BallBuff* BatBuff::disappear(eng::Node* node) {
  eng::RefPtr<BatBuff> keepAlive(this);
  // Whatever it was doing, it is on its own now.
  unscheduleUpdate();
  // Both cells are given back first, since the bat no longer brings a ball to either.
  releaseTarget();
  releaseFrom();
  ball_ = nullptr;

  DataManager::getInstance().playEffect(kFlapSound);
  setRotation(0);
  changeIsFlying(true);

  eng::Node* parent = node ? node->getParent() : nullptr;
  if (!parent) {
    // Nowhere to fly from: it simply goes.
    removeFromParent();
    return nullptr;
  }
  // Must be read before the bat leaves its parent, because the world position depends on that
  // parent.
  const eng::Vec2 world = FlyOff::worldPosOf(this);
  removeFromParentAndCleanup(false);
  parent->addChild(this, kLooseZ);
  setPosition(parent->convertToNodeSpace(world));
  const eng::Vec2 exit = parent->convertToNodeSpace(FlyOff::exitPointFor(world));
  runAction(eng::Sequence::create(
      {eng::MoveTo::create(getPosition().distance(exit) / FlyOff::kCellSpeed, exit),
       eng::RemoveSelf::create()}));
  return nullptr;
}

}  // namespace game
