// The rescue board in play: the turn a hit sets off, the balls kept upright and swept out
// while the cluster turns, and the root freed once nothing is left around it.

#include <cmath>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionIntervalTransform.h"
#include "game/balls/BaseBall.h"
#include "game/board/ChessLayoutRound.h"
#include "game/board/MyTile.h"
#include "game/data/DataManager.h"

namespace game {

void ChessLayoutRound::update(float dt) {
  ChessLayout::update(dt);
  checkClearBallOutSide();
  checkBallRotate();
}

void ChessLayoutRound::afterBallFall() {
  if (checkClearRoot()) {
    ChessLayout::afterBallFall();
    return;
  }
  collectColorInBoard();
  // The success check waits for the turn to end.
  commonAfterBallFallAfter(affectRoot());
}

void ChessLayoutRound::commonAfterBallFallAfter(float seconds) {
  if (seconds > 0) {
    runAfter(seconds, [this] { ChessLayout::afterBallFall(); });
  } else {
    ChessLayout::afterBallFall();
  }
}

// --- the root -----------------------------------------------------------------------------------

bool ChessLayoutRound::checkClearRoot() {
  if (!currentRound_) return false;
  MyTile* centre = currentRound_->getTile(kClusterRadius, kClusterRadius);
  if (!centre || !centre->getBaseBall()) return false;
  for (int i = 0; i < MyTile::kDirectionCount; ++i) {
    const MyTile* near = centre->getNearTile(i);
    if (near && near->getBaseBall()) return false;
  }
  clearTile(centre, 0, 0);
  checkFall();
  hasRoot_ = false;
  turning_ = false;
  // The shot that freed the root turns nothing: not this empty cluster at the fall check
  // just asked for, nor the next one.
  ballAdded_ = false;
  checkMoveToNextRoot();
  return true;
}

void ChessLayoutRound::checkMoveToNextRoot() {
  // The launcher is held meanwhile (getIsLock), so the board comes free for the retry.
  nextRootPending_ = !rounds_.empty();
  if (lockTimer_ > 0) {
    runAfter(kNextRootRetry, [this] { checkMoveToNextRoot(); });
    return;
  }
  // The scroll that follows locks the board until the cluster is in place.
  nextRootPending_ = false;
  const float t = initRootInUse();
  if (t != 0) runAfter(t, [this] { afterBallFall(); });
}

// --- the turn
// -------------------------------------------------------------------------------------

float ChessLayoutRound::affectRoot() {
  if (!ballAdded_) return 0;
  ballAdded_ = false;
  if (!currentRound_) return 0;

  const eng::Vec2 centre = currentRound_->convertToWorldSpace(eng::Vec2());
  const eng::Vec2 u = (impactPos_ - centre).normalized();
  const eng::Vec2 v = impactDirection_;
  // Only the part of the hit across the line to the centre turns the cluster.
  const eng::Vec2 across = v - u * v.dot(u);
  if (across.x == 0 && across.y == 0) {
    turning_ = false;
    return 0;
  }
  const float angle = std::min(kMaxTurn * across.length(), kMaxTurn);
  const float duration = 0.5f + angle / 180.0f;
  DataManager::getInstance().playEffect(duration < kShortCreakBelow ? "sfx_wheel_creak2.mp3"
                                                                    : "sfx_wheel_creak1.mp3");

  stopMoving();
  turning_ = true;
  // Nodes turn clockwise for positive angles; a positive cross product pushes the cluster
  // the other way.
  const float signedAngle = u.cross(v) > 0 ? -angle : angle;
  eng::Action* turn = eng::Sequence::create(
      {eng::EaseOut::create(eng::RotateBy::create(duration, signedAngle), kTurnEaseRate),
       eng::CallFunc::create([this] { turning_ = false; })});
  turn->setTag(kTurnTag);
  currentRound_->runAction(turn);
  return duration;
}

void ChessLayoutRound::checkBallRotate() {
  if (!currentRound_) return;
  const float r = currentRound_->getRotation();
  // The turn's last step lands in the frame its end clears the flag; it is kept up too.
  if (!turning_ && r == lastRotation_) return;
  const float delta = lastRotation_ - r;
  lastRotation_ = r;
  if (delta == 0) return;
  for (MyTile* tile : allTiles_) {
    BaseBall* ball = tile->getBaseBall();
    if (!ball) continue;
    ball->setRotation(ball->getRotation() + delta);
    eng::Node* special = ball->getSpecialNode();
    if (special && special->getParent() != ball) special->setRotation(ball->getRotation());
  }
}

void ChessLayoutRound::checkClearBallOutSide() {
  if (!currentRound_) return;
  if (!turning_ && currentRound_->getRotation() == lastRotation_) return;
  const float left = leftEdge_ + kBallRadius;
  const float right = leftEdge_ + boardWidth_ - kBallRadius;
  const float top = topEdge_ - kBallRadius;
  bool cleared = false;
  // A clear may set off reactions that reach the board's lists; the sweep walks a copy.
  const TileRows rows = currentTiles_;
  for (const auto& row : rows) {
    for (MyTile* tile : row) {
      BaseBall* ball = tile->getBaseBall();
      if (!ball || !ball->getParent()) continue;
      const eng::Vec2 w = worldOf(ball);
      if (w.x < left || w.x > right || w.y > top || w.y < kSweepFloor) {
        clearTile(tile, 0, 0);
        cleared = true;
      }
    }
  }
  // What hung only by the swept balls falls now, not at the next shot.
  if (cleared) checkFall();
}

}  // namespace game
