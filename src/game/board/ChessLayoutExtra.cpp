// The board's side of the multi-cell objects (animals, witches, bomb creators): grouping
// their cells once the balls are built, and a shot landing next to a witch.

#include "game/balls/BaseBall.h"
#include "game/balls/BaseExtraBall.h"
#include "game/balls/ExtraBallWitch.h"
#include "game/balls/LookParts.h"
#include "game/board/BoardLinks.h"
#include "game/board/ChessLayout.h"
#include "game/board/GameRuler.h"
#include "game/board/MyTile.h"
#include "game/data/DataManager.h"

namespace game {

void ChessLayout::initExtraBaseBall(const TileRows& rows) {
  for (const auto& row : rows) {
    for (MyTile* cell : row) {
      BaseBall* ball = cell ? cell->getBaseBall() : nullptr;
      if (!ball || ball->getBaseExtraBall()) continue;
      const BallType kind = ball->getBallType();
      if (!GameRuler::checkHasExtraBall(kind)) continue;
      BaseExtraBall* extra = BaseExtraBall::createBaseExtraBall(kind);
      if (!extra) continue;
      if (kind == BallType::Animal3) {
        extra->setPosition(LookParts::centreOf(ball));
        ball->addChild(extra);
      } else if (eng::Node* parent = ball->getParent()) {
        extra->setPosition(ball->getPosition() + BaseExtraBall::offsetFromAnchor(kind));
        parent->addChild(extra, ball->getLocalZOrder());
      }
      extra->setChessLayout(this);
      extra->initParts(cell);
      // An anchor whose shape reaches past the grid still belongs to its object, so the
      // object can be cleared like any other.
      if (ball->getBaseExtraBall() != extra) extra->addPart(cell);
      if (auto* witch = dynamic_cast<ExtraBallWitch*>(extra)) {
        witch->setColorType(
            GameRuler::getRandomColor(kColorNone, DataManager::getInstance().getPossibleColors()));
      }
    }
  }
}

void ChessLayout::reactToWitchNear(MyTile* shotCell, MyTile* witchCell) {
  (void)shotCell;
  BaseBall* shot = landedBall_.get();
  BaseBall* part = witchCell ? witchCell->getBaseBall() : nullptr;
  if (!shot || !part) return;
  auto* witch = dynamic_cast<ExtraBallWitch*>(part->getBaseExtraBall());
  if (!witch || witch->wasChangedBy(shot)) return;

  const BallType kind = shot->getBallType();
  if (kind == BallType::RainbowBall || shot->getColorType() == witch->getColorType()) {
    if (freeBooster_) freeBooster_->setIsIncrease(true);
    if (fireBallTool_) fireBallTool_->setIsIncrease(true);
    clearTile(witchCell, 0, 0);
    return;
  }
  if (kind == BallType::BombBall || kind == BallType::FreeBoosterBall) return;
  witch->setColorType(GameRuler::getRandomColor(witch->getColorType(),
                                                DataManager::getInstance().getPossibleColors()));
  witch->setChangedBy(shot);
}

}  // namespace game
