// How the special kinds leave the board when their cell is cleared: line clearers sweep
// their screen line, bombs blast the cells around them, the move balls give or take shots,
// the colour bomb takes every ball of one colour, and the spreading kinds spread.

#include <vector>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionIntervalTransform.h"
#include "game/balls/BaseBall.h"
#include "game/balls/LookParts.h"
#include "game/board/BoardLinks.h"
#include "game/board/ChessLayout.h"
#include "game/board/GameRuler.h"
#include "game/board/MyTile.h"

namespace game {

namespace {
// The line sweep: 100 probes of a tenth of a ball each way, past the edge of any row.
constexpr int kLineProbes = 100;
constexpr float kLineProbeStep = 10.4f;
// A rectangular bomb's neighbours go this long after the bomb itself.
constexpr float kRectBombWait = 0.15f;
constexpr int kMoveBallShots = 3;
// The colour bomb's mark on every ball it takes, and when those balls break.
constexpr float kColorMarkGrow = 0.15f;
constexpr float kColorMarkScale = 0.5f;
constexpr float kColorMarkTurn = 0.35f;
constexpr float kColorClearDelay = 0.35f;
}  // namespace

bool ChessLayout::clearSpecialTile(MyTile* tile, float delay) {
  switch (tile->getBaseBall()->getBallType()) {
    case BallType::LineClearer:
    case BallType::LineBombBall:
      clearLineTile(tile);
      return true;
    case BallType::RectBomb:
    case BallType::FreeBoosterBall:
      clearRectBombTile(tile, delay);
      return true;
    case BallType::BombBall:
      clearBombBallTile(tile, delay);
      return true;
    case BallType::PlusThree:
      clearMoveBallTile(tile, delay, kMoveBallShots);
      return true;
    case BallType::MinusThree:
      // Only a minus-three ball hit by an ordinary shot takes the shots away.
      if (!tile->getBaseBall()->getIsRemoveMove()) return false;
      clearMoveBallTile(tile, delay, -kMoveBallShots);
      return true;
    case BallType::ColorBomb:
      clearColorBombTile(tile);
      return true;
    case BallType::AreaColor:
      clearAreaColorTile(tile);
      return true;
    case BallType::SnowCreator:
      clearSnowCreatorTile(tile);
      return true;
    case BallType::Dragon:
      clearDragonTile(tile);
      return true;
    default:
      return false;
  }
}

void ChessLayout::clearLineTile(MyTile* tile) {
  BaseBall* ball = tile->getBaseBall();
  // The ball leaves its parent when it has shrunk; the sweep needs the parent now.
  eng::RefPtr<eng::Node> parent(ball->getParent() ? ball->getParent() : elementRoot_);
  const eng::Vec2 onRoot =
      elementRoot_->convertToNodeSpace(parent->convertToWorldSpace(ball->getPosition()));
  const eng::Vec2 world = parent->convertToWorldSpace(ball->getPosition());

  addHornBombEffect(onRoot);
  tile->clear(0);

  // The line is level on screen, whatever the grid's own rows do on a turning board.
  std::vector<MyTile*> found;
  for (const float side : {1.0f, -1.0f}) {
    for (int k = 1; k <= kLineProbes; ++k) {
      const eng::Vec2 probe(world.x + side * static_cast<float>(k) * kLineProbeStep, world.y);
      const eng::Vec2 local = parent->convertToNodeSpace(probe);
      const eng::Vec2 index = getIndexFromPos(local.x, local.y);
      MyTile* hit = getTile(static_cast<int>(index.x), static_cast<int>(index.y));
      if (!hit || hit == tile || tileInVector(hit, found)) continue;
      found.push_back(hit);
      clearTileByBomb(hit, 0, 0);
    }
  }
}

void ChessLayout::clearRectBombTile(MyTile* tile, float delay) {
  tile->clear(delay);
  lockForTime(kRectBombWait);
  eng::RefPtr<MyTile> keep(tile);
  runAfter(delay + kRectBombWait, [this, keep] {
    for (int i = 0; i < MyTile::kDirectionCount; ++i) {
      clearTileByBomb(keep->getNearTile(i), 0, 0);
    }
    checkFall();
  });
}

void ChessLayout::clearBombBallTile(MyTile* tile, float delay) {
  tile->clear(delay);
  for (MyTile* near : getTilesWithinTwoSteps(tile, false)) clearTileByBomb(near, 0, 0);
}

void ChessLayout::clearMoveBallTile(MyTile* tile, float delay, int amount) {
  BaseBall* ball = tile->getBaseBall();
  const eng::Vec2 world = ball->getParent()
                              ? ball->getParent()->convertToWorldSpace(ball->getPosition())
                              : ball->getPosition();
  tile->clear(delay);
  if (shooter_) shooter_->changeMove(amount, world);
}

void ChessLayout::clearColorBombTile(MyTile* tile) {
  ColorType color = tile->getBaseBall()->getColorToClear();
  // Set off by anything but a landing shot, the bomb takes a colour that is on the board.
  if (color == kColorNone) color = GameRuler::getRandomColor(kColorNone, colorsOnBoard_);
  tile->clear(0);

  // Cells are walked by index: the clears below set nothing else off, but keep it safe.
  for (size_t i = 0; i < allTiles_.size(); ++i) {
    MyTile* cell = allTiles_[i];
    BaseBall* ball = cell->getBaseBall();
    if (!ball || !ball->getIsInView() || !GameRuler::checkIsSameColor(color, ball)) continue;
    eng::Node* mark = LookParts::createSprite("special_ball_20_1.png");
    mark->setPosition(ball->getContentSize().width / 2, ball->getContentSize().height / 2);
    mark->setScale(0);
    ball->addChild(mark);
    mark->runAction(eng::ScaleTo::create(kColorMarkGrow, kColorMarkScale));
    mark->runAction(eng::Sequence::create(
        {eng::RotateBy::create(kColorMarkTurn, 90.0f), eng::RemoveSelf::create()}));
    clearTile(cell, 0, kColorClearDelay);
  }
}

void ChessLayout::keepChargeLinks() {
  if (freeBooster_) freeBooster_->setIsKeep(true);
  if (fireBallTool_) fireBallTool_->setIsKeep(true);
}

void ChessLayout::increaseChargeLinks() {
  if (freeBooster_) freeBooster_->setIsIncrease(true);
  if (fireBallTool_) fireBallTool_->setIsIncrease(true);
}

std::vector<MyTile*> ChessLayout::getTilesWithinTwoSteps(MyTile* tile, bool withSelf) {
  std::vector<MyTile*> cells;
  std::vector<MyTile*> ring;
  for (int i = 0; i < MyTile::kDirectionCount; ++i) {
    if (MyTile* near = tile->getNearTile(i)) ring.push_back(near);
  }
  cells = ring;
  for (MyTile* near : ring) {
    for (int i = 0; i < MyTile::kDirectionCount; ++i) {
      MyTile* outer = near->getNearTile(i);
      if (!outer || (outer == tile && !withSelf) || GameRuler::tileInVector(outer, cells)) continue;
      cells.push_back(outer);
    }
  }
  return cells;
}

void ChessLayout::replaceTileBall(MyTile* tile, BaseBall* ball) {
  BaseBall* old = tile ? tile->getBaseBall() : nullptr;
  if (!old || !ball) return;
  eng::RefPtr<BaseBall> gone(old);
  eng::Node* parent = old->getParent() ? old->getParent() : elementRoot_;
  parent->addChild(ball, GameRuler::getZOrderByBallType(ball->getBallType()));
  ball->setPosInBoard(old->getPosition());
  tile->setBaseBall(ball);
  if (landedBall_.get() == old) landedBall_ = ball;
  // A ball that was on screen is replaced by one that is.
  if (old->getIsInView()) showBall(ball);
  old->removeFromParent();
}

}  // namespace game
