// What follows a landing: the reactions of the balls around the shot, the wobble, the
// booster marks, matching and clearing, and the flyers that wait for a stable board.

#include <algorithm>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionIntervalDelay.h"
#include "game/balls/BaseBall.h"
#include "game/board/BoardLinks.h"
#include "game/board/ChessLayout.h"
#include "game/board/GameRuler.h"
#include "game/board/MyTile.h"
#include "game/data/DataManager.h"
#include "game/ui/ArmatureHelper.h"

namespace game {

namespace {
// Neither a booster ball nor the free-booster ball.
bool isOrdinaryShot(BallType kind) {
  // The mirror of the booster test in checkActionAfterAddBall: true for any kind that is neither a
  // tool ball nor FreeBoosterBall, and used to decide whether a minus-three ball costs shots.
  return !GameRuler::isToolBall(kind) && kind != BallType::FreeBoosterBall;
}
}  // namespace

// Runs the landing in a fixed order: the neighbours react first and may take the shot, then it is
// matched, then the special neighbours go off, and only then are the collected cells cleared. The
// fall check comes last, because it must see the board the clears leave behind.
void ChessLayout::checkActionAfterAddBall() {
  specialCheckPending_ = true;
  landedOnce_ = true;

  // This may set landedBall_ to null (root machine, black hole, colour bomb), in which case the
  // matching block below is skipped. The result is the number of seconds the fall check has to
  // wait.
  const float delay = checkHitSpecialBallBefore();
  addHitEffect();

  if (BaseBall* landed = landedBall_.get()) {
    const BallType kind = landed->getBallType();
    if (GameRuler::isToolBall(kind)) {
      const bool rainbow = kind == BallType::RainbowBall;
      // A rainbow ball raises both charges, any other tool ball leaves them as they are, and
      // FreeBoosterBall marks them to be ignored. The marks only take effect in dealWithIncrease,
      // after matching has had its chance to add its own.
      for (ChargeLink* link : {freeBooster_, fireBallTool_}) {
        if (!link) continue;
        if (rainbow) {
          link->setIsIncrease(true);
        } else {
          link->setIsKeep(true);
        }
      }
    } else if (kind == BallType::FreeBoosterBall) {
      if (freeBooster_) freeBooster_->setIsIgnore(true);
      if (fireBallTool_) fireBallTool_->setIsIgnore(true);
    }
    // checkClear only lists cells, and clearTilesInRemove clears and empties that list.
    // checkHitSpecialBall has to sit between them, since checkMudBall reads the list to learn
    // whether the shot matched.
    checkClear();
    checkHitSpecialBall();
    clearTilesInRemove();
  }

  // Outside the block above on purpose: a shot that was swallowed or spent has already marked the
  // links through increaseChargeLinks.
  if (freeBooster_) freeBooster_->dealWithIncrease();
  if (fireBallTool_) fireBallTool_->dealWithIncrease();

  // The delay is non-zero only when a touched ball swallowed the shot. For the root machine it is
  // 1.3 s against clears at 1.25 s, so the fall check finds both cells already dealt with.
  if (delay == 0) {
    checkFall();
  } else {
    runAfter(delay, [this] { checkFall(); });
  }
}

void ChessLayout::addHitEffect() {
  BaseBall* landed = landedBall_.get();
  if (!landed) return;
  const eng::Vec2 from = landed->getPosition();
  MyTile* cell = tileOfBall(landed);
  if (cell) {
    const CellList ring = getTilesNearTile(cell);
    std::vector<BaseBall*> firstRing;
    for (MyTile* near : ring) {
      if (BaseBall* ball = near->getBaseBall()) {
        ball->hitEffect(from, 1);
        firstRing.push_back(ball);
      }
    }
    // Second ring: the neighbours of the first ring, without the balls already pushed at strength
    // 1. The walk can also reach the landed ball through its neighbours, so its own call with 0 is
    // made last.
    for (size_t i = ring.size(); i-- > 0;) {
      if (!ring[i]->getBaseBall()) continue;
      for (MyTile* outer : getTilesNearTile(ring[i])) {
        BaseBall* ball = outer->getBaseBall();
        if (!ball) continue;
        if (std::find(firstRing.begin(), firstRing.end(), ball) != firstRing.end()) continue;
        ball->hitEffect(from, 2);
      }
    }
  }
  landed->hitEffect(from, 0);
}

// Handles the dragons and bats that were waiting for the board to settle; other entries stay in
// the list. A dragon that also carries a bat is treated as a dragon.
void ChessLayout::checkActionAfterStable() {
  for (size_t i = pendingFlyers_.size(); i-- > 0;) {
    // The local reference keeps the ball alive once the list has dropped it. Walking from the end
    // makes the swap below harmless: with three entries and i = 1, entry 2 moves into slot 1 and
    // has already been looked at.
    eng::RefPtr<BaseBall> ball = pendingFlyers_[i];
    const bool dragon = ball->getBallType() == BallType::Dragon;
    const bool bat = ball->getBuffType() == BuffType::Bat;
    if (!dragon && !bat) continue;
    pendingFlyers_[i] = pendingFlyers_.back();
    pendingFlyers_.pop_back();
    if (dragon) {
      checkDragonBall(ball.get());
    } else {
      checkBatBall(ball.get());
    }
  }
}

// --- reactions around the shot ------------------------------------------------------------

float ChessLayout::checkHitSpecialBallBefore() {
  BaseBall* shot = landedBall_.get();
  if (!shot) {
    lockForTime(0);
    return 0;
  }
  MyTile* shotCell = tileOfBall(shot);
  float delay = 0;
  // Only the ball the shot actually touched can swallow it. If that happens the ring below is not
  // examined, and input stays locked for as long as the fall check is put off.
  if (BaseBall* touched = shot->getBallReadyToTouch();
      touched && reactToTouchedBall(shotCell, touched, delay)) {
    lockForTime(delay);
    afterBallFall();
    return delay;
  }
  if (shotCell) {
    for (int i = 0; i < MyTile::kDirectionCount; ++i) {
      MyTile* near = shotCell->getNearTile(i);
      BaseBall* ball = near ? near->getBaseBall() : nullptr;
      if (!ball) continue;
      if (ball->getBuffType() == BuffType::Cloud) ball->setBuffType(BuffType::None);
      const BallType kind = ball->getBallType();
      if (kind == BallType::ColorBomb) {
        // The first colour bomb that goes off ends the loop, so a second one beside the shot is
        // not set off here. An ordinary shot is spent by it, while a booster stays in landedBall_
        // and is still matched.
        if (reactToColorBombNear(shotCell, near)) break;
      } else if (kind == BallType::ShotBreaker || kind == BallType::Ice || kind == BallType::Wood ||
                 kind == BallType::Snow) {
        // The shot goes with the matched group, matched or not.
        addTileToRemove(shotCell);
      }
    }
  }
  lockForTime(0);
  return 0;
}

// Sets off the special balls beside the shot, after matching but before the matched cells are
// cleared. Does nothing when an earlier reaction has already taken the shot.
void ChessLayout::checkHitSpecialBall() {
  BaseBall* shot = landedBall_.get();
  MyTile* shotCell = shot ? tileOfBall(shot) : nullptr;
  if (!shotCell) return;
  const bool ordinary = isOrdinaryShot(shot->getBallType());
  const auto keep = [this] {
    if (freeBooster_) freeBooster_->setIsKeep(true);
    if (fireBallTool_) fireBallTool_->setIsKeep(true);
  };

  bool clearShotToo = false;
  for (int i = 0; i < MyTile::kDirectionCount; ++i) {
    MyTile* near = shotCell->getNearTile(i);
    BaseBall* ball = near ? near->getBaseBall() : nullptr;
    if (!ball) continue;
    switch (ball->getBallType()) {
      case BallType::LineClearer:
      case BallType::RectBomb:
      case BallType::PlusThree:
        keep();
        clearTile(near, 0, 0);
        break;
      case BallType::MinusThree:
        // Without this flag clearSpecialTile refuses the ball and onClearTile falls back to a
        // plain clear, so a booster removes a minus-three ball at no cost in shots.
        if (ordinary) ball->setIsRemoveMove(true);
        clearTile(near, 0, 0);
        break;
      case BallType::Ice:
      case BallType::Wood:
        clearTile(near, 0, 0);
        break;
      case BallType::Dragon:
        keep();
        clearDragonTile(near);
        break;
      case BallType::Witch:
        reactToWitchNear(shotCell, near);
        break;
      case BallType::Snow:
        clearTile(near, 0, 0);
        // Held back until the loop is over, so that a later neighbour such as the witch is still
        // handed the shot's cell before it is cleared.
        clearShotToo = true;
        break;
      default:
        break;
    }
    // Read again from the cell: the reaction above may have removed or replaced the ball, so the
    // earlier pointer must not be used here.
    if (BaseBall* still = near->getBaseBall(); still && still->getBuffType() == BuffType::Cloud) {
      still->setBuffType(BuffType::None);
    }
  }
  if (clearShotToo) clearTile(shotCell, 0, 0);

  if (!landedBall_) return;
  // At most one of the three acts, in this order. Mud comes last and leaves the charge links
  // unmarked; it also refuses a cell that is already on the remove list.
  if (checkSnowCreator(shotCell)) {
    keep();
  } else if (checkAreaColor(shotCell)) {
    keep();
  } else {
    checkMudBall(shotCell);
  }
}

// The point is in the element root's space, which is why clearLineTile converts it first. Each
// blast is turned against the root: with the root at 30 degrees the blast gets -30 and stays
// level.
void ChessLayout::addHornBombEffect(const eng::Vec2& point) {
  // Two blasts, kept level on screen however the element root is turned.
  for (int i = 0; i < 2; ++i) {
    eng::Node* blast = ArmatureHelper::createAmature("hengxiao fenkaixin");
    blast->setPosition(point);
    blast->setRotation(-elementRoot_->getRotation());
    if (i == 1) blast->setScale(1.1f, 1.0f);
    elementRoot_->addChild(blast, 4);
    ArmatureHelper::playWithIndex(blast, i);
    blast->runAction(
        eng::Sequence::create({eng::DelayTime::create(2.0f), eng::RemoveSelf::create()}));
  }
  DataManager::getInstance().playEffect("sfx_linebooster_destroyed.mp3");
}

}  // namespace game
