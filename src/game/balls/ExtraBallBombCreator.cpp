/*
 * Draws the three-cell ball as one sprite on the node and groups the anchor with its lower-left
 * and lower-right neighbours, so the anchor is the top cell of a triangle; clearing is left to the
 * base class.
 */
#include "game/balls/ExtraBallBombCreator.h"

#include "game/balls/LookParts.h"
#include "game/board/MyTile.h"

namespace game {

ExtraBallBombCreator* ExtraBallBombCreator::create(BallType type) {
  return eng::createAutoreleased<ExtraBallBombCreator>(type);
}

bool ExtraBallBombCreator::init(BallType type) {
  if (!initWithType(type)) return false;
  picture_ = LookParts::createSprite("special_ball_26.png");
  addChild(picture_);
  return true;
}

void ExtraBallBombCreator::initParts(MyTile* anchor) {
  if (!anchor) return;
  addPart(anchor);
  addPart(anchor->getNearTile(MyTile::kLowerLeft));
  addPart(anchor->getNearTile(MyTile::kLowerRight));
}

}  // namespace game
