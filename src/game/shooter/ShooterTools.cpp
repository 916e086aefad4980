// The launcher's swapping and boosters: booster balls loaded in place of the current ball
// (the next ball waits on the stash), the free booster's ball and the long aim line.
#include <utility>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionIntervalDelay.h"
#include "engine/actions/ActionIntervalTransform.h"
#include "game/balls/BaseBall.h"
#include "game/data/DataManager.h"
#include "game/data/PlayJournal.h"
#include "game/shooter/FreeBooster.h"
#include "game/shooter/GuideBall.h"
#include "game/shooter/PlayItem.h"
#include "game/shooter/Shooter.h"
#include "game/shooter/ShooterLinks.h"
#include "game/shooter/ToolBallEffect.h"
#include "game/shooter/ToolStock.h"

namespace game {

bool Shooter::isTouchChangeBall() {
  if (!isInChangeBallArea(getTargetPosForNode())) return false;
  changeBall();
  return true;
}

void Shooter::changeBall() {
  PlayJournal::record({.kind = JournalAction::Kind::Swap});
  BaseBall* current = slots_[0].get();
  const bool freeBallLoaded =
      toolLoaded_ && current && current->getBallType() == BallType::FreeBoosterBall;
  // With one ball left a loaded free-booster ball stays; another booster is unloaded.
  if (getBallRealCount() == 1 && freeBallLoaded) return;
  if (toolLoaded_ && current) {
    if (freeBallLoaded && freeBooster_) freeBooster_->setIsInUse(!freeBooster_->getIsInUse());
    useToolBall(current->getBallType());
    return;
  }
  if (slots_[0] && slots_[1]) {
    std::swap(slots_[0], slots_[1]);
    updateBallPos();
  }
}

bool Shooter::isTouchFreeBooster(const eng::Vec2& location) {
  if (!freeBooster_ || !freeBooster_->isTouchInArea(location)) return false;
  return loadFreeBooster();
}

bool Shooter::loadFreeBooster() {
  if (!freeBooster_ || !freeBooster_->isFull()) return false;
  const BaseBall* current = slots_[0].get();
  if (getBallRealCount() == 1 && current && current->getBallType() == BallType::FreeBoosterBall) {
    return false;
  }
  PlayJournal::record({.kind = JournalAction::Kind::FreeBooster});
  useToolBall(BallType::FreeBoosterBall);
  freeBooster_->setIsInUse(!freeBooster_->getIsInUse());
  return true;
}

BaseBall* Shooter::getToolBall(BallType kind) {
  BaseBall* ball = BaseBall::create(kind);
  if (!ball) return nullptr;
  ball->initNode();
  addChild(ball);
  ball->setPosition(kSlotAnchors[1]);
  return ball;
}

void Shooter::showToolBall(BaseBall* ball) {
  if (!ball) return;
  ball->setScale(0);
  ball->runAction(
      eng::Sequence::create({eng::DelayTime::create(0.25f), eng::ScaleTo::create(0.1f, 1.0f)}));
  lockForTime(kToolBallPopTime);
}

void Shooter::useToolBall(BallType kind) {
  if (getIsLock()) return;
  if (kind != BallType::FreeBoosterBall && getBallRealCount() == 0) return;
  const ToolType tool = PlayItem::getToolTypeByBallType(kind);

  if (!slots_[0]) {
    if (!toolLoaded_) {
      slots_[0] = getToolBall(kind);
      if (scene_) scene_->updateItemState(tool);
      toolLoaded_ = true;
      updateBall();
    }
  } else if (!toolLoaded_) {
    // The next ball waits on the stash; the current ball becomes the next one.
    if (slots_[1]) {
      slots_[1]->setVisible(false);
      stash_.push_back(slots_[1]);
    }
    slots_[1] = slots_[0];
    slots_[0] = getToolBall(kind);
    if (scene_) scene_->updateItemState(tool);
    toolLoaded_ = true;
    updateBall();
  } else if (slots_[0]->getBallType() == kind) {
    // The same booster again: unloaded; the balls come back from slot 1 and the stash.
    slots_[0]->removeFromParent();
    slots_[0] = nullptr;
    toolLoaded_ = false;
    if (scene_) scene_->updateItemState(ToolType::None);
    updateBall();
  } else if (slots_[0]->getBallType() == BallType::FreeBoosterBall) {
    updateBall();
  } else {
    slots_[0]->removeFromParent();
    slots_[0] = getToolBall(kind);
    if (scene_) scene_->updateItemState(tool);
    glow_->hide();
    glow_->showEffect();
    showToolBall(slots_[0].get());
    updateBall();
  }
  DataManager::getInstance().playEffect("sfx_ball_exchange.mp3");
}

void Shooter::useToolAimLine() {
  ToolStock::useToolAimLine(guide_.get());
}

}  // namespace game
