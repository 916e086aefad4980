// Matching the landed shot, clearing the matched cells in a spreading ring, and the fall
// check that drops whatever lost its hold on the cluster.

#include <cmath>

#include "engine/base/Value.h"
#include "engine/notify/NotificationCenter.h"
#include "game/balls/BaseBall.h"
#include "game/board/BoardLinks.h"
#include "game/board/ChessLayout.h"
#include "game/board/GameRuler.h"
#include "game/board/MyTile.h"
#include "game/data/DataManager.h"

namespace game {

namespace {
// Both sizes count the landed ball itself, so an ordinary shot needs two more balls of its colour
// and mud needs four more.
constexpr int kMinGroup = 3;
constexpr int kMinMudGroup = 5;

// These balls have no colour to match: checkClear just lists their own cell, and clearing that
// cell sets off the blast.
bool isBombToolBall(BallType kind) {
  return kind == BallType::BombBall || kind == BallType::LineBombBall ||
         kind == BallType::FreeBoosterBall;
}

// Must name the same kinds as the switch in clearSpecialTile, since a kind found in only one of
// them gets no reaction. True is not the last word: a minus-three ball may still be refused there
// and cleared plainly.
bool hasOwnClearReaction(BallType kind) {
  switch (kind) {
    case BallType::LineClearer:
    case BallType::LineBombBall:
    case BallType::RectBomb:
    case BallType::FreeBoosterBall:
    case BallType::PlusThree:
    case BallType::MinusThree:
    case BallType::Dragon:
    case BallType::ColorBomb:
    case BallType::AreaColor:
    case BallType::SnowCreator:
    case BallType::BombBall:
      return true;
    default:
      return false;
  }
}
}  // namespace

// --- matching -----------------------------------------------------------------------------

void ChessLayout::checkClear() {
  // Decides what the shot matches but clears no cell; it fills tilesToRemove_ for
  // clearTilesInRemove. checkMudBall calls it a second time, when landedBall_ is already the new
  // mud ball.
  BaseBall* landed = landedBall_.get();
  if (!landed) return;
  MyTile* cell = tileOfBall(landed);
  if (!cell) return;
  const BallType kind = landed->getBallType();

  if (isBombToolBall(kind)) {
    addTileToRemove(cell);
    return;
  }
  const ColorType color = landed->getColorType();
  const bool rainbow = kind == BallType::RainbowBall;
  if (color == kColorNone && !rainbow) return;

  ColorType first = color;
  ColorType last = color;
  int minSize = color == kColorMud ? kMinMudGroup : kMinGroup;
  // A rainbow ball tries each colour in turn. The group starts with the shot's own cell, so a
  // minimum of 1 is always met and even a single neighbour of a colour is taken. Black holes
  // beside it are listed here, before the colour search.
  if (rainbow) {
    for (MyTile* near : getTilesNearTile(cell)) {
      if (near->getBaseBall() && near->getBaseBall()->getBallType() == BallType::BlackHole) {
        addTileToRemove(near);
      }
    }
    addTileToRemove(cell);
    first = kColorFirst;
    last = kColorLast;
    minSize = 1;
  }

  // The counter's value from before this shot prices every ball of the match.
  const int32_t score = GameRuler::getUpdateScoreOfNormal();
  for (ColorType c = first; c <= last; ++c) {
    // Both lists restart with the shot's cell for each colour, so a ball that fits two colours can
    // be found twice; addTileToRemove drops the repeat.
    matchGroup_.assign(1, cell);
    matchVisited_.assign(1, cell);
    findSameColorTileBySeed(cell, matchGroup_, matchVisited_, c);
    // An ordinary shot with one matching neighbour makes a group of 2 and is left alone; with two
    // it makes 3 and goes on.
    if (static_cast<int>(matchGroup_.size()) < minSize) continue;
    if (color != kColorMud) {
      if (freeBooster_) freeBooster_->setIsIncrease(true);
      if (fireBallTool_) fireBallTool_->setIsIncrease(true);
    }
    for (MyTile* tile : matchGroup_) {
      BaseBall* ball = tile->getBaseBall();
      if (!ball) continue;
      // An iced ball counts towards the size of the group, but the match only takes its ice and
      // the ball stays on the board.
      if (ball->getBuffType() == BuffType::Ice) {
        ball->setBuffType(BuffType::None);
        continue;
      }
      addTileToRemove(tile);
      if (ball->getBallType() == BallType::Normal || ball->getBallType() == BallType::DoubleColor) {
        ball->setUpdateScore(score);
      }
    }
  }
}

// Depth-first flood fill from the seed, which the caller must already have put in both lists. A
// cell is marked visited before its colour is tested, so it is tested once per search, and the
// fill spreads only through matching balls.
void ChessLayout::findSameColorTileBySeed(MyTile* seed, std::vector<MyTile*>& group,
                                          std::vector<MyTile*>& visited, ColorType color) {
  if (!seed || !seed->getBaseBall()) return;
  for (MyTile* near : getTilesNearTile(seed)) {
    if (tileInVector(near, visited)) continue;
    visited.push_back(near);
    BaseBall* ball = near->getBaseBall();
    if (GameRuler::isMatchableBall(ball) && GameRuler::checkIsSameColor(color, ball)) {
      group.push_back(near);
      findSameColorTileBySeed(near, group, visited, color);
    }
  }
}

// Keeps the list free of nulls and repeats. Order matters too: the first cell added becomes the
// centre of the clearing ring.
void ChessLayout::addTileToRemove(MyTile* tile) {
  if (tile && !tileInVector(tile, tilesToRemove_)) tilesToRemove_.push_back(tile);
}

// --- clearing -----------------------------------------------------------------------------

void ChessLayout::clearTilesInRemove() {
  if (tilesToRemove_.empty()) return;
  // Reactions set off by the clears may touch the list; the pass walks a copy of it.
  const std::vector<MyTile*> cells = tilesToRemove_;
  // The ring spreads from the first listed cell, which for an ordinary match is the shot's own.
  // The delay grows with grid distance: a cell 3 columns and 4 rows away waits 5 times
  // kRingDelayPerCell.
  const int c0 = cells.front()->getCol();
  const int r0 = cells.front()->getRow();
  std::vector<MyTile*> around;
  for (MyTile* tile : cells) {
    const double dc = tile->getCol() - c0;
    const double dr = tile->getRow() - r0;
    clearTile(tile, 0, kRingDelayPerCell * static_cast<float>(std::sqrt(dc * dc + dr * dr)));
    for (MyTile* near : getTilesNearTile(tile)) {
      if (!tileInVector(near, around)) around.push_back(near);
    }
  }
  // Clouds and honeycombs beside the cleared cells are stripped after the whole pass, and a
  // neighbour shared by several cleared cells is handled once.
  for (MyTile* near : around) {
    BaseBall* ball = near->getBaseBall();
    if (!ball) continue;
    if (ball->getBuffType() == BuffType::Cloud || ball->getBuffType() == BuffType::Honeycomb) {
      ball->setBuffType(BuffType::None);
    }
  }
  tilesToRemove_.clear();
}

// The wait postpones the whole reaction, while the delay is handed on to the clear itself. With a
// wait of 0 the reaction runs before this call returns, so callers must expect the board to have
// changed.
void ChessLayout::clearTile(MyTile* tile, float wait, float delay) {
  if (!tile) return;
  lockForTime(wait);
  if (wait == 0) {
    onClearTile(tile, delay);
    return;
  }
  // The reference keeps the cell, not its ball. onClearTile looks up the ball when the wait is
  // over, and does nothing if the cell is empty by then.
  eng::RefPtr<MyTile> keep(tile);
  runAfter(wait, [this, keep, delay] { onClearTile(keep.get(), delay); });
}

// Accepts a missing neighbour or an empty cell, so blasts can pass getNearTile results straight
// in. Whether a bomb may clear the kind is decided now, not after the wait.
void ChessLayout::clearTileByBomb(MyTile* tile, float wait, float delay) {
  if (!tile || !tile->getBaseBall()) return;
  if (!GameRuler::isClearableByBomb(tile->getBaseBall()->getBallType())) return;
  clearTile(tile, wait, delay);
}

void ChessLayout::onClearTile(MyTile* tile, float delay) {
  if (!tile || !tile->getBaseBall()) return;
  if (hasOwnClearReaction(tile->getBaseBall()->getBallType()) && clearSpecialTile(tile, delay)) {
    return;
  }
  tile->clear(delay);
}

// --- falling ------------------------------------------------------------------------------

void ChessLayout::checkFall() {
  // Only raises a flag. However many clears ask for it, the next checkFallNextFrame does the work
  // in one pass.
  fallPending_ = true;
}

void ChessLayout::resetAllTileFallState() {
  for (MyTile* tile : allTiles_) tile->resetFallState();
}

std::vector<MyTile*> ChessLayout::getFirmTiles() {
  std::vector<MyTile*> firm;
  for (MyTile* tile : allTiles_) {
    if (tile->getIsFirm()) firm.push_back(tile);
  }
  return firm;
}

// Spreads firmness from a firm cell through neighbours that hold a ball; an empty cell passes
// nothing on. The searched mark stops a cell from being expanded twice, which ends the recursion
// on loops.
void ChessLayout::checkFallBySeed(MyTile* tile) {
  if (!tile->getIsFirm() || tile->getHasSearchFirm()) return;
  tile->setHasSearchFirm(true);
  for (int i = 0; i < MyTile::kDirectionCount; ++i) {
    MyTile* near = tile->getNearTile(i);
    if (near && !near->getIsFirm() && near->getBaseBall()) {
      near->setIsFirm(true);
      checkFallBySeed(near);
    }
  }
}

bool ChessLayout::explodesInsteadOfFalling(BallType kind) {
  return kind == BallType::RectBomb || kind == BallType::LineClearer;
}

void ChessLayout::checkFallNextFrame() {
  if (!fallPending_) return;
  // Lowered before the work starts, so that a checkFall made by a reaction during this pass
  // survives and brings another one.
  fallPending_ = false;

  resetAllTileFallState();
  // Read straight after the reset, so these are just the cells that resetFallState leaves firm.
  // What cannot be reached from them through balls is loose.
  fallSeeds_ = getFirmTiles();
  while (!fallSeeds_.empty()) {
    MyTile* seed = fallSeeds_.back();
    fallSeeds_.pop_back();
    checkFallBySeed(seed);
  }

  // A loose rectangular bomb or line clearer goes off in place and may free more balls. Another
  // pass is then requested, and the flyers and afterBallFall wait for a pass that sets nothing
  // off.
  bool setOff = false;
  // Cells are walked by index: a set-off bomb's reaction may touch the list of cells.
  for (size_t i = 0; i < allTiles_.size(); ++i) {
    MyTile* tile = allTiles_[i];
    BaseBall* ball = tile->getBaseBall();
    if (!ball || tile->getIsFirm()) continue;
    if (explodesInsteadOfFalling(ball->getBallType())) {
      clearTile(tile, 0, 0);
      setOff = true;
    } else {
      tileBallFall(tile);
      ++fallenBallCount_;
    }
  }

  if (setOff) {
    checkFall();
  } else {
    checkActionAfterStable();
    afterBallFall();
  }

  // Strictly more: exactly kFallenForBomb fallen balls earn nothing. Set-off bombs are not counted
  // above, and the count returns to zero after each pass, so falls from separate passes do not add
  // up.
  if (fallenBallCount_ > kFallenForBomb) {
    DataManager::getInstance().setToolCount(ToolType::Bomb, 1);
    eng::NotificationCenter::getInstance().postNotification(
        "MossfinToolCountChanged", eng::Value(static_cast<int>(ToolType::Bomb)));
  }
  fallenBallCount_ = 0;
}

void ChessLayout::tileBallFall(MyTile* tile) {
  BaseBall* ball = tile ? tile->getBaseBall() : nullptr;
  if (!ball) return;
  showBall(ball);
  // A part of a multi-cell object goes with its object, which is cleared in place: carried
  // off by its bat or flying as a dragon, it would leave the object still linked to it.
  if (!ball->getBaseExtraBall()) {
    // If either call returns true, the ball has left in its own way and must not enter the physics
    // world as well. The bat is asked first.
    if (ball->getBuffType() == BuffType::Bat && batBallLeaves(tile)) return;
    if (ball->getBallType() == BallType::Dragon && dragonBallLeaves(tile)) return;
  }
  tile->ballFall(world_.get(), this);
}

// Reached when a fall pass leaves the board stable, and also directly from
// checkHitSpecialBallBefore when a touched ball swallows the shot.
void ChessLayout::afterBallFall() {
  checkSuccess();
  collectColorInBoard();
}

}  // namespace game
