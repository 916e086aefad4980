#include "game/board/ChessLayoutFly.h"

#include <cstdlib>

#include "engine/base/Random.h"
#include "game/balls/BaseBall.h"
#include "game/board/GameRuler.h"
#include "game/board/MyTile.h"

namespace game {

namespace {
constexpr int kN = ChessLayoutRound::kClusterRadius;

// 1 on the rows that sit half a cell to the right of the root's row.
int shiftOf(int row) {
  return std::abs(row - kN) % 2;
}
}  // namespace

ChessLayoutFly* ChessLayoutFly::create() {
  return eng::createAutoreleased<ChessLayoutFly>();
}

bool ChessLayoutFly::init() {
  if (!ChessLayoutRound::init()) return false;
  flySpeed_ = 0;
  return true;
}

void ChessLayoutFly::update(float dt) {
  // A cluster that slides keeps its angle: nothing to keep upright or sweep by turning.
  ChessLayout::update(dt);
  checkRootFly(dt);
}

int ChessLayoutFly::coreFirstColumn(int row) {
  return kN - 4 - shiftOf(row);
}

int ChessLayoutFly::coreLastColumn(int row) {
  return kN + 5 - shiftOf(row);
}

bool ChessLayoutFly::isCoreTile(int col, int row) {
  return row >= kN - kCoreRows && row <= kN + kCoreRows && col >= coreFirstColumn(row) &&
         col <= coreLastColumn(row);
}

// --- after a shot
// ---------------------------------------------------------------------------------

void ChessLayoutFly::afterBallFall() {
  if (!checkClearRoot()) {
    if (ballAdded_) {
      turning_ = true;
      flySpeed_ = kFlySpeed;
    }
    ballAdded_ = false;
  }
  ChessLayout::afterBallFall();
}

bool ChessLayoutFly::checkClearRoot() {
  if (!currentRound_) return false;
  const MyTile* centre = currentRound_->getTile(kClusterRadius, kClusterRadius);
  if (centre && centre->getBaseBall()) return false;
  // A cluster is finished once: later fall checks find its centre still empty while the
  // next cluster waits for the board to come free.
  if (!hasRoot_) return false;
  hasRoot_ = false;
  turning_ = false;
  ballAdded_ = false;  // no flight for the next cluster
  checkMoveToNextRoot();
  return true;
}

// --- the flight
// -----------------------------------------------------------------------------------

void ChessLayoutFly::checkRootFly(float dt) {
  if (!turning_ || !currentRound_) return;
  eng::Vec2& heading = impactDirection_;
  const float left = leftEdge_ + kBallRadius;
  const float right = leftEdge_ + boardWidth_ - kBallRadius;
  const float top = topEdge_ - kBallRadius;
  const float bottom = topEdge_ - kLowerWallDepth;
  bool cleared = false;
  // A clear may set off reactions that reach the board's lists; the check walks a copy.
  const TileRows rows = currentTiles_;
  for (const auto& line : rows) {
    for (MyTile* tile : line) {
      BaseBall* ball = tile->getBaseBall();
      if (!ball || !ball->getParent()) continue;
      const eng::Vec2 w = worldOf(ball);
      const int col = tile->getCol();
      const int row = tile->getRow();
      bool outside = false;
      if (w.x < left) {
        outside = col < coreFirstColumn(row);
        if (!outside && heading.x < 0) heading.x = -heading.x;
      } else if (w.x > right) {
        outside = col > coreLastColumn(row);
        if (!outside && heading.x > 0) heading.x = -heading.x;
      } else if (w.y > top) {
        outside = row < kN - kCoreRows;
        if (!outside && heading.y > 0) heading.y = -heading.y;
      } else if (w.y < bottom) {
        outside = row > kN + kCoreRows;
        if (!outside && heading.y < 0) heading.y = -heading.y;
      }
      if (outside) {
        clearTile(tile, 0, 0);
        cleared = true;
      }
    }
  }

  currentRound_->setPosition(currentRound_->getPosition() + heading * (dt * flySpeed_));
  flySpeed_ -= kFlyBrake * dt;
  if (flySpeed_ <= kFlyStopSpeed) {
    turning_ = false;
    ChessLayout::afterBallFall();
  }
  // What hung only by the cleared balls falls now, not at the next shot.
  if (cleared) checkFall();
}

// --- special effects
// ------------------------------------------------------------------------------

MyTile* ChessLayoutFly::getGoodTile(bool wantEmpty, bool strict, bool excludeSpecial) {
  std::vector<MyTile*> candidates;
  for (const auto& line : currentTiles_) {
    for (MyTile* tile : line) {
      if (isCoreTile(tile->getCol(), tile->getRow()) && GameRuler::checkIsGoodTile(tile, strict) &&
          checkIsGoodTargetTile(tile, wantEmpty, excludeSpecial)) {
        candidates.push_back(tile);
      }
    }
  }
  if (candidates.empty()) return nullptr;
  const int pick = eng::Random::global().below(static_cast<int32_t>(candidates.size()));
  return candidates[static_cast<size_t>(pick)];
}

}  // namespace game
