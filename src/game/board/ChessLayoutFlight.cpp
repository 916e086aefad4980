// The shot's flight: one-unit sub-steps, walls, contact with the cluster and the slot the
// shot comes to rest in.

#include <algorithm>

#include "game/balls/BaseBall.h"
#include "game/board/ChessLayout.h"
#include "game/board/GameRuler.h"
#include "game/board/MyTile.h"
#include "game/data/DataManager.h"

namespace game {

namespace {
// A ball without a parent has no space to convert from, so its own position is taken as the world
// position.
eng::Vec2 worldPosOf(const BaseBall* ball) {
  const eng::Node* parent = ball->getParent();
  return parent ? parent->convertToWorldSpace(ball->getPosition()) : ball->getPosition();
}

// A fire ball stops at these; it burns through everything else.
bool stopsFireBall(BallType kind) {
  return kind == BallType::Witch || kind == BallType::Animal4 || kind == BallType::Animal5 ||
         kind == BallType::Animal6 || kind == BallType::BombCreator;
}
}  // namespace

void ChessLayout::addFlyingBall(BaseBall* ball) {
  if (!ball) return;
  addBallToRoot(ball);
  // checkTouchBall compares against this pointer, so only the ball registered here records its
  // impact point and direction.
  flyingBall_ = ball;
}

// Moves a ball onto the board layer without a visible jump: the world position is measured while
// the old parent is still attached, then converted back after the move.
void ChessLayout::addBallToRoot(BaseBall* ball) {
  if (!ball) return;
  // Detaching may drop the last other reference, so this one keeps the ball alive until addChild
  // has taken it.
  eng::RefPtr<BaseBall> keep(ball);
  const eng::Vec2 world = worldPosOf(ball);
  // Passing false leaves the ball's running actions in place across the change of parent.
  if (ball->getParent()) ball->removeFromParentAndCleanup(false);
  addChild(ball, elementRoot_->getLocalZOrder());
  ball->setPosition(convertToNodeSpace(world));
}

// Splits the frame into sub-steps so that a fast ball cannot skip past a contact. With a sub-step
// of 0.01, a frame of 0.035 runs as three steps of 0.01 and one of 0.005. A stop in any sub-step
// drops the time left.
void ChessLayout::checkMovingBall(float dt, BaseBall* ball, bool uncapped) {
  if (!ball || !ball->getIsMoving()) return;
  float remaining = uncapped ? dt : std::min(dt, frameTimeCap_);
  if (!(remaining > 0)) return;
  const bool fire = ball->getBallType() == BallType::FireBall;
  bool hitWall = false;
  while (ball->getIsMoving()) {
    const float step = std::min(remaining, subStepTime_);
    const eng::Vec2 p = ball->getPosition();
    // Fire balls skip the wall checks, so this test ends their flight: a radius above the top edge
    // or a diameter beyond either side.
    if (fire && (p.y > elementRootBasePos_.y + kBallRadius ||
                 p.x < elementRootBasePos_.x - kBallDiameter || p.x > rightEdge_ + kBallDiameter)) {
      ball->setIsMoving(false);
      break;
    }
    ball->setFlyingTime(step);
    checkBallPos(ball, hitWall);
    remaining -= step;
    if (remaining <= 0) break;
  }
}

// Balls are tested before walls, and either hit uses up the sub-step: the computed next position
// is not taken, so after a bounce the ball leaves from its last position inside the walls.
void ChessLayout::checkBallPos(BaseBall* ball, bool& hitWall) {
  ball->updateNextPos();
  if (checkTouchBall(ball)) return;
  if (checkTouchWall(ball)) {
    hitWall = true;
    DataManager::getInstance().playEffect("sfx_ball_bounce_wall.mp3");
    return;
  }
  ball->setPosInBoard(ball->getNextPos());
}

bool ChessLayout::checkTouchWall(BaseBall* ball) {
  if (ball->getBallType() == BallType::FireBall) return false;
  // The first wall that answers ends the test, so a ball in a corner turns one axis now and the
  // other in a later sub-step.
  return checkTopWall(ball) || checkLRWall(ball) || checkDownEdge(ball);
}

bool ChessLayout::checkLRWall(BaseBall* ball) {
  const eng::Vec2 next = ball->getNextPos();
  if (next.x <= elementRootBasePos_.x + kBallRadius ||
      next.x >= elementRootBasePos_.x + boardWidth_ - kBallRadius) {
    eng::Vec2 d = ball->getDirection();
    d.x = -d.x;
    ball->setDirection(d);
    return true;
  }
  return false;
}

bool ChessLayout::checkTopWall(BaseBall* ball) {
  if (ball->getNextPos().y >= elementRootBasePos_.y - kBallRadius) {
    eng::Vec2 d = ball->getDirection();
    d.y = -d.y;
    ball->setDirection(d);
    return true;
  }
  return false;
}

bool ChessLayout::checkDownEdge(BaseBall* ball) {
  if (ball->getNextPos().y <= bottomEdge_ + kBottomEdgeMargin) {
    eng::Vec2 d = ball->getDirection();
    d.y = -d.y;
    ball->setDirection(d);
    // Unlike the other walls, the lower edge ends the flight, and this flag records why the ball
    // stopped.
    ball->setIsClearByEdge(true);
    ball->setIsMoving(false);
    return true;
  }
  return false;
}

// Measures from the ball's current position, not its next one. A true result means the sub-step is
// spent, not that the ball has stopped: a fire ball may burn a ball and fly on.
bool ChessLayout::checkTouchBall(BaseBall* ball) {
  const CellList candidates = getMayTouchTiles(ball);
  const eng::Vec2 shotWorld = worldPosOf(ball);
  const eng::AffineTransform rootToWorld = elementRoot_->getNodeToWorldTransform();
  MyTile* nearestTile = nullptr;
  float nearest = 0;
  for (MyTile* tile : candidates) {
    BaseBall* other = tile->getBaseBall();
    if (!other || other == ball) continue;
    // Balls can hang under different parents, so distances are compared in world space; the root's
    // transform is computed once for its direct children.
    const eng::Vec2 otherWorld = other->getParent() == elementRoot_
                                     ? rootToWorld.apply(other->getPosition())
                                     : worldPosOf(other);
    const float d = otherWorld.distance(shotWorld);
    if (!nearestTile || d < nearest) {
      nearestTile = tile;
      nearest = d;
    }
  }
  if (!nearestTile) return false;

  const bool fire = ball->getBallType() == BallType::FireBall;
  if (!(nearest <= (fire ? kFireTouchDistance : kTouchDistance))) return false;

  BaseBall* touched = nearestTile->getBaseBall();
  if (fire) {
    // The kind is read before clearTile, which may take the ball out of its cell.
    const BallType kind = touched->getBallType();
    if (GameRuler::isRootType(kind)) {
      ball->setIsMoving(false);
      return true;
    }
    clearTile(nearestTile, 0, 0);
    if (stopsFireBall(kind)) ball->setIsMoving(false);
    // Burning a ball can cut others off from their support, even while the fire ball is still
    // flying.
    checkFall();
    return true;
  }

  if (ball == flyingBall_.get()) {
    impactPos_ = shotWorld;
    // ChessLayoutFly uses this direction as the heading of its cluster's flight.
    impactDirection_ = ball->getDirection();
  }
  ball->setBallReadyToTouch(touched);
  const eng::Vec2 slot = getTouchPosForBall(ball, touched);
  // The slot comes back in world coordinates and must be converted to the space of the ball's
  // parent.
  ball->setPosInBoard(ball->getParent() ? ball->getParent()->convertToNodeSpace(slot) : slot);
  ball->setIsMoving(false);
  return true;
}

eng::Vec2 ChessLayout::getTouchPosForBall(BaseBall* shot, BaseBall* touched) {
  const eng::Vec2 shotWorld = worldPosOf(shot);
  const std::vector<eng::Vec2> slots = touched->getSixPos();
  // With no slot on offer, the shot rests where it is.
  if (slots.empty()) return shotWorld;
  if (!wallReference_) {
    return pickLandingSlot(slots, shotWorld, [](const eng::Vec2&) { return true; });
  }
  // The row board keeps the slots inside its side walls and below its top edge; when none
  // is left the nearest slot of all is taken.
  const eng::Vec2 wall = wallReference_->convertToWorldSpace(eng::Vec2());
  const float width = boardWidth_;
  return pickLandingSlot(slots, shotWorld, [&wall, width](const eng::Vec2& s) {
    // The bounds are strict: with the wall at (100, 900) and a width of 1000, a slot at x = 100 is
    // refused and one at (101, 899) is accepted.
    return s.x > wall.x && s.x < wall.x + width && s.y < wall.y;
  });
}

}  // namespace game
