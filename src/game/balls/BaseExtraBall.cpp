#include "game/balls/BaseExtraBall.h"

#include <algorithm>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionIntervalDelay.h"
#include "engine/base/RefPtr.h"
#include "game/balls/BaseBall.h"
#include "game/balls/ExtraBallAnimal.h"
#include "game/balls/ExtraBallBombCreator.h"
#include "game/balls/ExtraBallWitch.h"
#include "game/board/GameRuler.h"
#include "game/board/MyTile.h"
#include "game/data/DataManager.h"
#include "game/level/ScoreManager.h"
#include "game/level/TargetCollecter.h"

namespace game {

BaseExtraBall* BaseExtraBall::createBaseExtraBall(BallType type) {
  if (GameRuler::checkIsAnimalType(type)) return ExtraBallAnimal::create(type);
  if (type == BallType::Witch) return ExtraBallWitch::create(type);
  if (type == BallType::BombCreator) return ExtraBallBombCreator::create(type);
  return nullptr;
}

eng::Vec2 BaseExtraBall::offsetFromAnchor(BallType type) {
  constexpr float kHalfRow = 45.032f;
  constexpr float kFullRow = 90.064f;
  switch (type) {
    case BallType::Animal3:
      return {0.0f, 0.0f};
    case BallType::Animal5:
      return {52.0f, -kHalfRow};
    case BallType::Animal6:
    case BallType::Witch:
      return {52.0f, -kFullRow};
    default:  // kinds 4 and 26
      return {0.0f, -kHalfRow};
  }
}

bool BaseExtraBall::initWithType(BallType type) {
  if (!eng::Node::init()) return false;
  ballType_ = type;
  return true;
}

void BaseExtraBall::addPart(MyTile* cell) {
  if (!cell || !cell->getBaseBall()) return;
  parts_.push_back(cell);
  cell->getBaseBall()->setBaseExtraBall(this);
}

bool BaseExtraBall::ownsBallIn(const MyTile* cell) const {
  return cell && cell->getBaseBall() && cell->getBaseBall()->getBaseExtraBall() == this;
}

void BaseExtraBall::addSevenParts(MyTile* anchor) {
  MyTile* centre = anchor ? anchor->getNearTile(MyTile::kLowerRight) : nullptr;
  addPart(centre);
  if (!centre) return;
  for (int i = 0; i < MyTile::kDirectionCount; ++i) addPart(centre->getNearTile(i));
}

void BaseExtraBall::changePart(MyTile* cell) {
  // While a wheel moves its ring, the carried ball may still be linked from the cell it
  // left; that cell is no longer a part either.
  const BaseBall* carried = cell ? cell->getBaseBall() : nullptr;
  parts_.erase(std::remove_if(parts_.begin(), parts_.end(),
                              [this, cell, carried](MyTile* p) {
                                return p == cell || !ownsBallIn(p) || p->getBaseBall() == carried;
                              }),
               parts_.end());
  if (carried) {
    parts_.push_back(cell);
    cell->getBaseBall()->setBaseExtraBall(this);
  }
}

BaseBall* BaseExtraBall::fall(BaseBall* part) {
  return disappear(part);
}

BaseBall* BaseExtraBall::disappear(BaseBall* part) {
  if (cleared_) {
    // A ball still linked to an object that is already gone clears on its own.
    if (part && part->getBaseExtraBall() == this) {
      part->setBaseExtraBall(nullptr);
      return part->disappear(0);
    }
    return nullptr;
  }
  cleared_ = true;
  // The node, and the asking ball in its own part cell, may lose their last owners while
  // the cells are cleared (a part that blows up leaves its parent at once).
  eng::RefPtr<BaseExtraBall> keepAlive(this);
  eng::RefPtr<BaseBall> keepPart(part);

  if (isRunning() && getParent()) {
    ScoreManager::updateScore(ballType_, getParent()->convertToWorldSpace(getPosition()));
  }
  const Departure how = departure();

  // Each part ball forgets the object first, so its own clear is the plain one. A cell that
  // now holds some other ball (one a gear wheel brought in) is left alone. A part that
  // survives its own clear (a wood block's first hit) stays in its cell; when that is the
  // asking ball, its cell must keep it too, or the block is left on the board in no cell.
  const std::vector<MyTile*> cells = parts_;
  parts_.clear();
  BaseBall* left = nullptr;
  for (MyTile* cell : cells) {
    if (!ownsBallIn(cell)) continue;
    cell->getBaseBall()->setBaseExtraBall(nullptr);
    cell->clear(0);
    if (part && cell->getBaseBall() == part) left = part;
  }
  // The asking ball may not sit in a part cell (it was carried off); it goes as well.
  if (part && part->getBaseExtraBall() == this) {
    part->setBaseExtraBall(nullptr);
    left = part->disappear(0);
  }

  if (how.message >= 0)
    TargetCollecter::postMessage(static_cast<CollectMessage>(how.message), this);
  if (how.sound) DataManager::getInstance().playEffect(how.sound);
  runAction(
      eng::Sequence::create({eng::DelayTime::create(how.removeDelay), eng::RemoveSelf::create()}));
  return left;
}

}  // namespace game
