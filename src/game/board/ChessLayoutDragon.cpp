// The flyers of the board: dragon balls knocked out of their cells and balls carried by a
// bat. They wait on the board layer for a stable board; then a dragon breathes its
// fireballs and flies, and a bat carries its ball to another cell.

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionIntervalDelay.h"
#include "engine/actions/ActionIntervalLook.h"
#include "engine/actions/ActionIntervalTransform.h"
#include "engine/base/Log.h"
#include "game/balls/BatBuff.h"
#include "game/balls/DragonBall.h"
#include "game/balls/FlyOff.h"
#include "game/balls/LookParts.h"
#include "game/board/ChessLayout.h"
#include "game/board/GameRuler.h"
#include "game/board/MyTile.h"
#include "game/data/DataManager.h"
#include "game/ui/MoveToRelativePos.h"

namespace game {

namespace {

constexpr const char* kTag = "ChessLayout";
constexpr int kFireballs = 3;
constexpr float kFireballFlight = 0.5f;
constexpr float kFireballHeading = 90.0f;  // the picture points up
constexpr float kFrameTime = 0.05f;
constexpr float kFireLock = 0.7f;
constexpr float kFireDone = 0.6f;  // after launch: ready to fly, and a fall check
constexpr float kFlashAt = 0.4f;   // after launch
constexpr float kFlightStartLock = 0.05f;
constexpr int kEffectZ = 4;

// The target's flash just before the fireball strikes: a pulse and two lights.
void flashTarget(MyTile* tile) {
  BaseBall* ball = tile->getBaseBall();
  if (!ball || ball->getBaseExtraBall() || ball->getBallType() == BallType::Dragon) return;
  ball->runAction(eng::Sequence::create(
      {eng::ScaleTo::create(0.08f, 1.5f), eng::ScaleTo::create(0.02f, 1.0f)}));
  eng::Node* parent = ball->getParent();
  if (!parent) return;
  for (int i = 0; i < 2; ++i) {
    eng::Node* light = LookParts::createSprite(LookParts::name("fire_ball_hit_light_%d.png", i));
    light->setPosition(ball->getPosition());
    parent->addChild(light, kEffectZ);
    light->runAction(eng::FadeOut::create(0.4f));
    light->runAction(
        eng::Sequence::create({eng::DelayTime::create(0.2f), eng::RemoveSelf::create()}));
  }
}

}  // namespace

// --- leaving a cell -----------------------------------------------------------------------

void ChessLayout::clearDragonTile(MyTile* tile) {
  auto* dragon = dynamic_cast<DragonBall*>(tile ? tile->getBaseBall() : nullptr);
  if (!dragon) return;
  // A dragon that is a part of a multi-cell object is cleared with its object instead.
  if (dragon->getBaseExtraBall()) {
    tile->clear(0);
    return;
  }
  eng::RefPtr<DragonBall> keep(dragon);
  dragon->setFromTile(tile);
  tile->setBaseBall(nullptr);
  addBallToRoot(dragon);
  dragon->setRotation(0);
  dragon->setInfluenceCount(dragon->getInfluenceCount() + 1);
  dragon->setAmartureVisible(true);
  pendingFlyers_.emplace_back(dragon);
}

bool ChessLayout::dragonBallLeaves(MyTile* tile) {
  auto* dragon = dynamic_cast<DragonBall*>(tile->getBaseBall());
  if (!dragon) return false;
  // A fallen dragon breathes nothing and leaves at once.
  dragon->setIsShooting(false);
  dragon->setInfluenceCount(DragonBall::kLeavingCount);
  clearDragonTile(tile);
  return true;
}

bool ChessLayout::batBallLeaves(MyTile* tile) {
  BaseBall* ball = tile->getBaseBall();
  auto* bat = dynamic_cast<BatBuff*>(ball->getBallBuff());
  if (!bat) return false;  // a bat that was never drawn carries nothing
  eng::RefPtr<BaseBall> keep(ball);
  bat->setFromTile(tile);
  tile->setBaseBall(nullptr);
  addBallToRoot(ball);
  ball->setRotation(0);
  pendingFlyers_.emplace_back(ball);
  DataManager::getInstance().playEffect("bat_flapping.mp3");
  return true;
}

// --- on a stable board --------------------------------------------------------------------

void ChessLayout::checkBatBall(BaseBall* ball) {
  showBall(ball);
  auto* bat = dynamic_cast<BatBuff*>(ball->getBallBuff());
  if (!bat) {
    // Its bat was taken off while it waited: nothing carries it any more.
    ENG_LOGW(kTag, "a waiting bat ball lost its bat; it is taken off the board");
    discardBall(ball);
    return;
  }
  bat->flyToBoard(this, ball);
}

void ChessLayout::checkDragonBall(BaseBall* ball) {
  auto* dragon = dynamic_cast<DragonBall*>(ball);
  if (!dragon) return;
  showBall(dragon);
  switch (dragon->getState()) {
    case DragonBall::kStateFiring:
      pendingFlyers_.emplace_back(dragon);  // its fireballs are still in the air
      return;
    case DragonBall::kStateFired:
      lockForTime(kFlightStartLock);
      dragon->setState(DragonBall::kStateReady);
      dragon->flyToBoard(this);
      return;
    default:
      break;
  }

  dragon->setState(DragonBall::kStateFiring);
  int launched = 0;
  if (dragon->getIsShooting()) {
    for (int i = 0; i < kFireballs; ++i) {
      MyTile* target = getGoodTile(false, false, true);
      if (!target) continue;
      breatheFireball(dragon, target);
      ++launched;
    }
  }
  if (launched == 0) {
    dragon->setState(DragonBall::kStateReady);
    dragon->flyToBoard(this);
    return;
  }
  pendingFlyers_.emplace_back(dragon);
  lockForTime(kFireLock, "dragonBallFly");
  eng::RefPtr<DragonBall> keep(dragon);
  runAfter(kFireDone, [this, keep] {
    keep->setState(DragonBall::kStateFired);
    checkFall();
  });
}

void ChessLayout::breatheFireball(DragonBall* dragon, MyTile* target) {
  target->lockBySpecial();  // so the next fireball picks another ball

  eng::Node* fireball = LookParts::createSprite("fly_dragon_ball_0.png");
  fireball->runAction(eng::RepeatForever::create(
      LookParts::createFrameAnimation("fly_dragon_ball_%d.png", 0, 4, kFrameTime)));
  addChild(fireball, kEffectZ);
  fireball->setPosition(convertToNodeSpace(FlyOff::worldPosOf(dragon)));

  // The root is kept until the fireball has struck: the move homes in on a point of it.
  eng::RefPtr<eng::Node> root(elementRoot_);
  eng::RefPtr<MyTile> tile(target);
  const eng::Vec2 aim = target->getPosInBoard();
  fireball->runAction(eng::Sequence::create(
      {MoveToRelativePos::create(kFireballFlight, root.get(), aim, true, kFireballHeading),
       eng::CallFunc::create([this, root, tile, aim] {
         eng::Node* blast = LookParts::createSprite("huoguang_1.png");
         blast->setPosition(aim);
         root->addChild(blast, kEffectZ);
         blast->runAction(eng::Sequence::create(
             {LookParts::createFrameAnimation("huoguang_%d.png", 1, 6, kFrameTime),
              eng::RemoveSelf::create()}));
         tile->unlockBySpecial();
         clearTile(tile.get(), 0, 0);
       }),
       eng::RemoveSelf::create()}));

  runAfter(kFlashAt, [tile] { flashTarget(tile.get()); });
}

}  // namespace game
