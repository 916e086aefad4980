// The spreading kinds: a snow creator snows over the balls around it, an area-colour ball
// paints the plain balls within two steps the launcher's colour. Bombs, line clearers and
// their like inside the reach go off instead, and may spread it further.

#include <vector>

#include "game/balls/BaseBall.h"
#include "game/board/BoardLinks.h"
#include "game/board/ChessLayout.h"
#include "game/board/GameRuler.h"
#include "game/board/MyTile.h"
#include "game/data/DataManager.h"
#include "game/shooter/ColorCollector.h"

namespace game {

namespace {
bool snowSetsOff(BallType kind) {
  return kind == BallType::LineClearer || kind == BallType::RectBomb ||
         kind == BallType::ColorBomb || kind == BallType::SnowCreator;
}

// Animals, witches, wheels and roots are too big or too firm to be snowed over.
bool snowPasses(BallType kind) {
  return GameRuler::checkIsAnimalType(kind) || kind == BallType::Witch ||
         GameRuler::isRootType(kind) || kind == BallType::WheelClockwise ||
         kind == BallType::WheelCounter;
}

bool areaColorSetsOff(BallType kind) {
  return kind == BallType::LineClearer || kind == BallType::RectBomb ||
         kind == BallType::ColorBomb || kind == BallType::AreaColor;
}

bool areaColorPaints(BallType kind) {
  return kind == BallType::Normal || kind == BallType::ColorChanger ||
         kind == BallType::DoubleColor;
}

BaseBall* createPlainBall(ColorType color) {
  BaseBall* ball = BaseBall::create(BallType::Normal);
  if (ball) ball->setColorType(color);
  return ball;
}
}  // namespace

// --- snow ---------------------------------------------------------------------------------

bool ChessLayout::checkSnowCreator(MyTile* tile) {
  if (!tile) return false;
  bool found = false;
  for (int i = 0; i < MyTile::kDirectionCount; ++i) {
    MyTile* near = tile->getNearTile(i);
    BaseBall* ball = near ? near->getBaseBall() : nullptr;
    if (!ball || ball->getBallType() != BallType::SnowCreator) continue;
    clearSnowCreatorTile(near);
    found = true;
  }
  return found;
}

void ChessLayout::addTileNearSnowCreator(std::vector<MyTile*>& list, MyTile* tile) {
  if (!tile) return;
  for (int i = 0; i < MyTile::kDirectionCount; ++i) {
    MyTile* near = tile->getNearTile(i);
    BaseBall* ball = near ? near->getBaseBall() : nullptr;
    if (ball && !ball->getBaseExtraBall() && !tileInVector(near, list)) list.push_back(near);
  }
}

void ChessLayout::clearSnowCreatorTile(MyTile* tile) {
  if (!tile || !tile->getBaseBall()) return;
  replaceTileBall(tile, BaseBall::create(BallType::Snow));

  std::vector<MyTile*> reach;
  addTileNearSnowCreator(reach, tile);
  std::vector<MyTile*> setOff;
  for (MyTile* cell : reach) {
    const BallType kind = cell->getBaseBall()->getBallType();
    if (snowSetsOff(kind)) {
      setOff.push_back(cell);
    } else if (!snowPasses(kind)) {
      replaceTileBall(cell, BaseBall::create(BallType::Snow));
    }
  }
  if (setOff.empty()) return;
  for (MyTile* cell : setOff) clearTile(cell, 0, 0);
  checkFall();
}

// --- area colour --------------------------------------------------------------------------

bool ChessLayout::checkAreaColor(MyTile* tile) {
  if (!tile) return false;
  bool found = false;
  for (int i = 0; i < MyTile::kDirectionCount; ++i) {
    MyTile* near = tile->getNearTile(i);
    BaseBall* ball = near ? near->getBaseBall() : nullptr;
    if (!ball || ball->getBallType() != BallType::AreaColor) continue;
    clearAreaColorTile(near);
    found = true;
  }
  return found;
}

void ChessLayout::addTileNearAreaColor(std::vector<MyTile*>& list, MyTile* tile) {
  if (!tile) return;
  for (MyTile* cell : getTilesWithinTwoSteps(tile, true)) {
    BaseBall* ball = cell->getBaseBall();
    if (ball && !ball->getBaseExtraBall() && !tileInVector(cell, list)) list.push_back(cell);
  }
}

void ChessLayout::clearAreaColorTile(MyTile* tile) {
  if (!tile || !tile->getBaseBall()) return;
  const ColorType inUse = shooter_ ? shooter_->getColorTypeInUse() : kColorNone;

  // The ball itself: the launcher's colour, else the last colour still on the board.
  ColorType own = inUse;
  if (own == kColorNone) {
    const int32_t digit = colorCollector_ ? colorCollector_->getColorNum() % 10 : 0;
    own = digit >= kColorFirst && digit <= kColorLast ? digit : kColorFirst;
  }
  replaceTileBall(tile, createPlainBall(own));
  DataManager::getInstance().playEffect("splash.mp3");

  // The area: the launcher's colour, else the landed shot's. Without either, the ball's
  // own colour: a plain ball without a colour could be neither seen nor matched.
  ColorType paint = inUse;
  if (paint == kColorNone && landedBall_) {
    paint = landedBall_->getColorType() != kColorNone ? landedBall_->getColorType() : kColorFirst;
  }
  if (paint == kColorNone) paint = own;

  std::vector<MyTile*> area;
  addTileNearAreaColor(area, tile);
  std::vector<MyTile*> setOff;
  for (MyTile* cell : area) {
    const BallType kind = cell->getBaseBall()->getBallType();
    if (areaColorPaints(kind)) {
      replaceTileBall(cell, createPlainBall(paint));
    } else if (areaColorSetsOff(kind)) {
      setOff.push_back(cell);
    }
  }
  if (setOff.empty()) return;
  for (MyTile* cell : setOff) clearTile(cell, 0, 0);
  checkFall();
}

}  // namespace game
