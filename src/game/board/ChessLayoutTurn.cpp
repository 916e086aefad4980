// The special turn: once a shot has been resolved and the board is quiet, the special balls
// in view act on their own. Colour changers take a new colour, vortexes count down and turn
// their row into black holes, three-eyed monsters spawn plain balls, the creators throw
// area-colour balls and rectangular bombs onto plain balls, and then the gear wheels turn.

#include <algorithm>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionIntervalDelay.h"
#include "engine/actions/ActionIntervalMove.h"
#include "engine/actions/ActionIntervalTransform.h"
#include "engine/base/Random.h"
#include "game/balls/BaseBall.h"
#include "game/balls/BaseExtraBall.h"
#include "game/balls/LookParts.h"
#include "game/board/BoardLinks.h"
#include "game/board/ChessLayout.h"
#include "game/board/GameRuler.h"
#include "game/board/MyTile.h"
#include "game/data/DataManager.h"

namespace game {

namespace {

constexpr int kThrowsPerBombCreator = 3;
constexpr int kSpawnsPerThreeEye = 3;
constexpr float kSpawnGrowDelay = 0.2f;
constexpr float kSpawnGrowTime = 0.3f;
constexpr float kSpawnTime = 0.5f;  // the board waits for the spawned balls to grow
constexpr float kThrowTime = 1.0f;
constexpr float kThrowHeight = 300.0f;
constexpr int kSmokeZ = 4;
constexpr float kSmokeFrameTime = 0.05f;

// The counter of a three-eyed monster or a creator: 0, 1, 2 and back to 0, acting on the
// step back to 0, so it acts on every third turn it takes part in.
bool advanceTurnCounter(BaseBall* ball) {
  const int32_t n = ball->getInfluenceCount();
  if (n >= 2) {
    ball->setInfluenceCount(0);
    return true;
  }
  ball->setInfluenceCount(n + 1);
  return false;
}

// Whether `ball` is of `kind` and takes part in this turn; counting kinds also need to have
// been in view at the shot.
bool takesPart(const BaseBall* ball, BallType kind, bool counting) {
  return ball && ball->getBallType() == kind && ball->getIsAwake() &&
         (!counting || ball->getIsIncreasing());
}

// Kinds a vortex's row of black holes passes over.
bool outlastsVortex(BallType kind) {
  return kind == BallType::Witch || GameRuler::checkIsAnimalType(kind) ||
         GameRuler::isRootType(kind) || kind == BallType::WheelClockwise ||
         kind == BallType::WheelCounter || kind == BallType::BombCreator;
}

}  // namespace

float ChessLayout::runSpecialTurn() {
  const std::vector<MyTile*> special = getSpecialTileInView();
  wakeSpecialTiles(special);
  float delay = 0;
  checkChangeColorBall(special, delay);
  checkVortexCreator(special, delay);
  checkThreeEye(special, delay);
  checkIceBuffSpread(special, delay);
  checkAreaColorCreator(special, delay);
  checkBombCreator(special, delay);

  // Every wheel of the board turns, not only those in view; the clockwise groups first.
  std::vector<MyTile*> wheels = getWheelTiles();
  wakeSpecialTiles(wheels);
  const float clockwise = checkWheelAction(wheels, delay, false);
  // The clockwise rings may have carried counter-clockwise wheels into other cells, which
  // still turn this turn.
  wheels = getWheelTiles();
  const float counter = checkWheelAction(wheels, delay, true);
  return std::max(clockwise, counter);
}

void ChessLayout::wakeSpecialTiles(const std::vector<MyTile*>& tiles) {
  for (MyTile* tile : tiles) {
    if (BaseBall* ball = tile ? tile->getBaseBall() : nullptr) ball->setIsAwake(true);
  }
}

void ChessLayout::checkChangeColorBall(const std::vector<MyTile*>& tiles, float& delay) {
  const std::vector<ColorType> possible = DataManager::getInstance().getPossibleColors();
  for (MyTile* tile : tiles) {
    BaseBall* ball = tile->getBaseBall();
    if (!takesPart(ball, BallType::ColorChanger, false)) continue;
    ball->setIsAwake(false);
    ball->changeColorType(GameRuler::getRandomColor(ball->getColorType(), possible));
    ball->doSpecialAction(delay);
  }
  delay = std::max(delay, 0.0f);
}

void ChessLayout::checkVortexCreator(const std::vector<MyTile*>& tiles, float& delay) {
  const auto turnIntoBlackHole = [this](MyTile* cell) {
    BaseBall* hole = BaseBall::create(BallType::BlackHole);
    if (!hole) return;
    hole->initNode();
    replaceTileBall(cell, hole);
    addSmokeEffect(hole, 0);
  };
  for (MyTile* tile : tiles) {
    // A vortex turned by an earlier vortex of its row is a black hole by now.
    BaseBall* ball = tile->getBaseBall();
    if (!takesPart(ball, BallType::Vortex, true)) continue;
    ball->setIsAwake(false);
    ball->setInfluenceCount(ball->getInfluenceCount() - 1);
    // A vortex made with a count of 0 goes on its first turn rather than never.
    if (ball->getInfluenceCount() > 0) continue;
    turnIntoBlackHole(tile);
    for (int direction : {MyTile::kLeft, MyTile::kRight}) {
      for (MyTile* cell = tile->getNearTile(direction); cell; cell = cell->getNearTile(direction)) {
        BaseBall* inRow = cell->getBaseBall();
        if (inRow && !outlastsVortex(inRow->getBallType())) turnIntoBlackHole(cell);
      }
    }
  }
  delay = std::max(delay, 0.0f);
}

void ChessLayout::checkThreeEye(const std::vector<MyTile*>& tiles, float& delay) {
  bool spawned = false;
  for (MyTile* tile : tiles) {
    BaseBall* ball = tile->getBaseBall();
    if (!takesPart(ball, BallType::ThreeEye, true)) continue;
    ball->setIsAwake(false);
    if (!advanceTurnCounter(ball)) continue;
    for (int i = 0; i < kSpawnsPerThreeEye; ++i) {
      MyTile* cell = getGoodTile(true, false, false);
      if (!cell) break;
      DataManager::getInstance().playEffect("three-eyes-bubble-add.mp3");
      BaseBall* spawn = BaseBall::create(BallType::Normal);
      spawn->setColorType(GameRuler::getRandomColor(kColorNone, colorsOnBoard_));
      spawn->initNode();
      cell->setBaseBall(spawn);
      spawn->setPosInBoard(cell->getPosInBoard());
      addElementToLayout(spawn, GameRuler::getZOrderByBallType(BallType::Normal));
      spawn->setScale(0);
      spawn->runAction(eng::Sequence::create(
          {eng::DelayTime::create(kSpawnGrowDelay), eng::ScaleTo::create(kSpawnGrowTime, 1.0f)}));
      addSmokeEffect(spawn, kSpawnGrowDelay);
      lockForTime(kSpawnTime);
      spawned = true;
    }
  }
  if (spawned) delay = std::max(delay, kSpawnTime);
  delay = std::max(delay, 0.0f);
}

void ChessLayout::checkIceBuffSpread(const std::vector<MyTile*>& tiles, float& delay) {
  (void)tiles;  // ice shells do not spread
  delay = std::max(delay, 0.0f);
}

void ChessLayout::checkAreaColorCreator(const std::vector<MyTile*>& tiles, float& delay) {
  for (MyTile* tile : tiles) {
    BaseBall* ball = tile->getBaseBall();
    if (!takesPart(ball, BallType::AreaColorCreator, true)) continue;
    ball->setIsAwake(false);
    if (!advanceTurnCounter(ball)) continue;
    MyTile* target = getNormalBallTileInView();
    if (!target) continue;
    throwBallOnto(BaseBall::create(BallType::AreaColor), tile->getPosInBoard(), target);
  }
  delay = std::max(delay, 0.0f);
}

void ChessLayout::checkBombCreator(const std::vector<MyTile*>& tiles, float& delay) {
  // Every part counts on its own, so the parts of one creator stay in step; the creator
  // itself acts at most once a turn.
  std::vector<const void*> seen;
  for (MyTile* tile : tiles) {
    BaseBall* ball = tile->getBaseBall();
    if (!takesPart(ball, BallType::BombCreator, true)) continue;
    ball->setIsAwake(false);
    const bool acts = advanceTurnCounter(ball);
    BaseExtraBall* creator = ball->getBaseExtraBall();
    const void* key = creator ? static_cast<const void*>(creator) : ball;
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
    seen.push_back(key);
    if (!acts) continue;

    std::vector<MyTile*> parts;
    if (creator) parts = creator->getParts();
    if (parts.empty()) parts.push_back(tile);
    // A creator missing some of its parts still throws three bombs, from the parts it has.
    for (int k = 0; k < kThrowsPerBombCreator; ++k) {
      MyTile* target = getNormalBallTileInView();
      if (!target) continue;
      MyTile* from = parts[static_cast<size_t>(k) % parts.size()];
      throwBallOnto(BaseBall::create(BallType::RectBomb), from->getPosInBoard(), target);
    }
  }
  delay = std::max(delay, 0.0f);
}

MyTile* ChessLayout::getNormalBallTileInView() {
  std::vector<MyTile*> candidates;
  for (MyTile* tile : allTiles_) {
    const BaseBall* ball = tile->getBaseBall();
    if (tile->getIsLock() || !ball || !ball->getIsInView()) continue;
    if (ball->getBallType() == BallType::Normal && ball->getBuffType() == BuffType::None) {
      candidates.push_back(tile);
    }
  }
  if (candidates.empty()) return nullptr;
  const int32_t pick = eng::Random::global().below(static_cast<int32_t>(candidates.size()));
  return candidates[static_cast<size_t>(pick)];
}

void ChessLayout::addSmokeEffect(eng::Node* node, float delay) {
  if (!node || !node->getParent()) return;
  eng::Node* smoke = LookParts::createSprite("smoke_animate_0.png");
  smoke->setPosition(node->getPosition());
  smoke->setVisible(false);
  node->getParent()->addChild(smoke, kSmokeZ);
  smoke->runAction(eng::Sequence::create(
      {eng::DelayTime::create(delay), eng::Show::create(),
       LookParts::createFrameAnimation("smoke_animate_%d.png", 0, 5, kSmokeFrameTime),
       eng::RemoveSelf::create()}));
}

// --- helpers ------------------------------------------------------------------------------

void ChessLayout::throwBallOnto(BaseBall* ball, const eng::Vec2& from, MyTile* target) {
  if (!ball || !target) return;
  DataManager::getInstance().playEffect("bomb_fly.mp3");
  ball->initNode();
  target->lockBySpecial();
  // The ball flies on the board layer, over the grid, from the thrower's place on screen.
  ball->setPosition(convertToNodeSpace(elementRoot_->convertToWorldSpace(from)));
  addChild(ball, elementRoot_->getLocalZOrder() + 1);
  eng::RefPtr<MyTile> keepTarget(target);
  ball->runAction(eng::Sequence::create(
      {eng::JumpBy::create(kThrowTime, target->getPosInBoard() - from, kThrowHeight, 1),
       eng::CallFunc::create(
           [this, ball, keepTarget] { landThrownBall(ball, keepTarget.get()); })}));
  if (shooter_) shooter_->lockForShootTime(kThrowTime);
}

void ChessLayout::landThrownBall(BaseBall* ball, MyTile* target) {
  DataManager::getInstance().playEffect("bomb_land.mp3");
  eng::RefPtr<BaseBall> keep(ball);
  ball->removeFromParentAndCleanup(false);
  // A gear wheel may have turned another ball into the target meanwhile. Wheels, roots and
  // the parts of multi-cell objects are never overwritten; the thrown ball is lost instead.
  const BaseBall* there = target->getBaseBall();
  if (there && !there->getBaseExtraBall() && GameRuler::isClearableByBomb(there->getBallType())) {
    replaceTileBall(target, ball);
  }
  target->unlockBySpecial();
}

}  // namespace game
