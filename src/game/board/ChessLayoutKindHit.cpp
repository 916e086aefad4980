// What the special balls do to a shot that lands next to them, before the shot is matched:
// the root machine and the black hole swallow it, the colour bomb goes off with its colour;
// and, after matching, mud turns a shot that matched nothing into mud.

#include "engine/actions/ActionIntervalMove.h"
#include "game/balls/BaseBall.h"
#include "game/board/ChessLayout.h"
#include "game/board/GameRuler.h"
#include "game/board/MyTile.h"
#include "game/data/DataManager.h"

namespace game {

namespace {
constexpr float kMachineSwallowTime = 1.25f;
constexpr float kMachineDelay = 1.3f;
constexpr float kHoleSwallowTime = 0.25f;
constexpr float kHoleDelay = 0.3f;
// A black hole goes with the shot that finds it this many shots full.
constexpr int kHoleCapacity = 2;

// Neither a booster ball nor the free-booster ball.
bool isOrdinaryShot(const BaseBall* ball) {
  const BallType kind = ball->getBallType();
  return !GameRuler::isToolBall(kind) && kind != BallType::FreeBoosterBall;
}

// From `ball` to `target`, in `ball`'s parent's space.
eng::Vec2 offsetTo(const BaseBall* ball, const BaseBall* target) {
  const eng::Node* from = ball->getParent();
  const eng::Node* to = target->getParent();
  if (!from || !to || from == to) return target->getPosition() - ball->getPosition();
  return from->convertToNodeSpace(to->convertToWorldSpace(target->getPosition())) -
         ball->getPosition();
}
}  // namespace

bool ChessLayout::reactToTouchedBall(MyTile* shotCell, BaseBall* touched, float& delay) {
  BaseBall* shot = landedBall_.get();
  MyTile* touchedCell = tileOfBall(touched);
  if (!shot || !shotCell || !touchedCell) return false;

  switch (touched->getBallType()) {
    case BallType::RootMachine:
      shot->runAction(eng::MoveBy::create(kMachineSwallowTime, offsetTo(shot, touched)));
      touched->setInfluenceCount(1);
      clearTile(touchedCell, kMachineSwallowTime, 0);
      clearTile(shotCell, kMachineSwallowTime, 0);
      landedBall_ = nullptr;
      increaseChargeLinks();
      delay = kMachineDelay;
      return true;
    case BallType::BlackHole: {
      if (!isOrdinaryShot(shot)) return false;
      DataManager::getInstance().playEffect("blackHole.mp3");
      const int32_t swallowed = touched->getInfluenceCount();
      shot->setLocalZOrder(touched->getLocalZOrder());
      shot->runAction(eng::MoveBy::create(kHoleSwallowTime, offsetTo(shot, touched)));
      clearTile(shotCell, 0, kHoleSwallowTime);
      landedBall_ = nullptr;
      touched->setInfluenceCount(swallowed + 1);
      touched->doSpecialAction(0);
      if (swallowed >= kHoleCapacity) clearTile(touchedCell, kHoleSwallowTime, 0);
      delay = kHoleDelay;
      return true;
    }
    default:
      return false;
  }
}

bool ChessLayout::reactToColorBombNear(MyTile* shotCell, MyTile* bombCell) {
  BaseBall* shot = landedBall_.get();
  BaseBall* bomb = bombCell->getBaseBall();
  if (!shot || !bomb) return false;
  ColorType color;
  if (isOrdinaryShot(shot)) {
    // The shot is spent: it goes with its colour, not with a match. A block next to it may
    // already have put its cell on the remove list, which no clearing pass empties now.
    color = shot->getColorType();
    landedBall_ = nullptr;
    std::erase(tilesToRemove_, shotCell);
  } else {
    color = GameRuler::getRandomColor(kColorNone, colorsOnBoard_);
  }
  bomb->setColorToClear(color);
  increaseChargeLinks();
  clearTile(bombCell, 0, 0);
  return true;
}

bool ChessLayout::checkMudBall(MyTile* tile) {
  if (!tile || tileInVector(tile, tilesToRemove_) || !tile->getBaseBall()) return false;
  for (int i = 0; i < MyTile::kDirectionCount; ++i) {
    MyTile* near = tile->getNearTile(i);
    BaseBall* neighbour = near ? near->getBaseBall() : nullptr;
    if (!neighbour || neighbour->getBallType() != BallType::Mud) continue;
    BaseBall* mud = BaseBall::create(BallType::Mud);
    if (!mud) return false;
    replaceTileBall(tile, mud);
    mud->initNode();
    mud->setRotation(-elementRoot_->getRotation());
    mud->doSpecialAction(0);
    // The new mud may complete a mud group of its own.
    checkClear();
    return true;
  }
  return false;
}

}  // namespace game
