/*
 * Keeps a cell, its ball and its top star in step. Clearing and falling both pass the ball's
 * leftover through setBaseBall, so the ball's coordinates and the star are updated in one place.
 * Neighbour links are plain pointers, normally set in pairs.
 */
#include "game/board/MyTile.h"

#include "engine/base/Log.h"
#include "game/balls/BaseBall.h"
#include "game/board/GameRuler.h"
#include "game/board/TopStarLink.h"

namespace game {

namespace {
bool isDirection(int i) {
  return i >= 0 && i < MyTile::kDirectionCount;
}
}  // namespace

int MyTile::oppositeDirection(int i) {
  // Upper left (1) gives lower right (4), and 4 gives 7 mod 6 = 1 again.
  return isDirection(i) ? (i + 3) % kDirectionCount : 0;
}

MyTile* MyTile::create(int32_t col, int32_t row) {
  return eng::createAutoreleased<MyTile>(col, row);
}

bool MyTile::init(int32_t col, int32_t row) {
  col_ = col;
  row_ = row;
  return true;
}

MyTile* MyTile::getNearTile(int i) const {
  return isDirection(i) ? nearTiles_[static_cast<size_t>(i)] : nullptr;
}

void MyTile::setNearTile(MyTile* tile, int i, bool mutual) {
  if (isDirection(i)) {
    nearTiles_[static_cast<size_t>(i)] = tile;
  } else {
    // There is no such slot on this cell; only the back link below can be made.
    ENG_LOGW("MyTile", "cell (%d, %d): no neighbour direction %d", col_, row_, i);
  }
  if (tile && mutual) tile->nearTiles_[static_cast<size_t>(oppositeDirection(i))] = this;
}

void MyTile::setBaseBall(BaseBall* ball) {
  if (ball) {
    ball->setCol(col_);
    ball->setRow(row_);
  }
  ball_ = ball;
  // The star is told after ball_ has changed, so code reached from show or hide already sees the
  // new content.
  if (!topStar_) return;
  if (ball) {
    topStar_->hide();
  } else {
    topStar_->show();
  }
}

void MyTile::clear(float delay) {
  if (ball_) setBaseBall(ball_->disappear(delay));
}

void MyTile::ballFall(b2World* world, ChessLayout* board) {
  if (ball_) setBaseBall(ball_->fall(world, board));
}

void MyTile::resetFallState() {
  searched_ = false;
  // An always-firm cell without a ball still starts as not firm.
  firm_ = ball_ && (alwaysFirm_ || GameRuler::isFirmBallType(ball_->getBallType()));
}

void MyTile::unlockBySpecial() {
  if (lockCount_ <= 0)
    ENG_LOGW("MyTile", "cell (%d, %d) unlocked more often than locked", col_, row_);
  --lockCount_;
}

}  // namespace game
