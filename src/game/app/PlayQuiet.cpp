#include "game/app/PlayQuiet.h"

#include <box2d/box2d.h>

#include "engine/scene/Node.h"
#include "game/balls/BaseBall.h"
#include "game/board/ChessLayout.h"
#include "game/board/ChessLayoutRound.h"
#include "game/board/MyTile.h"
#include "game/level/ProgressLayer.h"
#include "game/shooter/Shooter.h"
#include "game/ui/BasePopLayer.h"

namespace game {
namespace {

// The first pop-up of type T on the scene: among its children and theirs.
template <typename T>
T* popUpOn(eng::Node* scene) {
  if (!scene) return nullptr;
  for (eng::Node* child : scene->getChildren()) {
    if (auto* hit = dynamic_cast<T*>(child)) return hit;
    for (eng::Node* inner : child->getChildren()) {
      if (auto* hit = dynamic_cast<T*>(inner)) return hit;
    }
  }
  return nullptr;
}

}  // namespace

PlayQuiet::PlayQuiet(ChessLayout* board, Shooter* shooter, eng::Node* scene)
    : board_(board), shooter_(shooter), scene_(scene) {}

PlayQuiet::~PlayQuiet() = default;

void PlayQuiet::afterFrame() {
  bool still = !board_->getFallingBalls().empty();
  for (const auto& ball : board_->getFallingBalls()) {
    const b2Body* body = ball->getBody();
    if (body && body->GetLinearVelocity().LengthSquared() > kStillSpeed * kStillSpeed) {
      still = false;
      break;
    }
  }
  stillFrames_ = still ? stillFrames_ + 1 : 0;
}

bool PlayQuiet::launcherReady() const {
  // A pop-up over the play field takes every touch until it is gone.
  if (popUpOn<BasePopLayer>(scene_)) return false;
  const BaseBall* current = shooter_->getCurrentBall();
  return current && current->isVisible() && !shooter_->getIsLock() &&
         shooter_->getShootLock() <= 0 && current->getPosition() == Shooter::kSlotAnchors[0];
}

bool PlayQuiet::offerWaiting() const {
  const ProgressLayer* offer = popUpOn<ProgressLayer>(scene_);
  return offer && !offer->getIsLock();
}

bool PlayQuiet::nothingInTheAir() const {
  if (shooter_->getLockForChangeMove() > 0) return false;
  for (const auto& flyer : board_->getPendingFlyers()) {
    if (flyer->getBallType() == BallType::Dragon || flyer->getBuffType() == BuffType::Bat) {
      return false;
    }
  }
  // A cell is held while a thrown ball, a fireball, a bat or a wheel's ball is on its way.
  for (const MyTile* tile : board_->getAllTiles()) {
    if (tile->getIsLock()) return false;
  }
  return true;
}

bool PlayQuiet::boardQuiet() const {
  if (board_->getFlyingBall() || board_->getIsLock() || board_->getSettleTimer() > 0 ||
      board_->getIsFallPending() || board_->getIsSpecialCheckPending()) {
    return false;
  }
  // A cluster of the rescue or machine board still turning or sliding from the last hit.
  if (const auto* round = dynamic_cast<const ChessLayoutRound*>(board_);
      round && round->getIsTurning()) {
    return false;
  }
  // Falling balls are done when they are in the buckets, or have lain still for a while
  // where they came to rest (on top of a divider, say).
  if (!board_->getFallingBalls().empty() && stillFrames_ < kStillFrames) return false;
  // Cleared balls stay on the board until their clear has played and scored.
  for (eng::Node* child : board_->getElementRoot()->getChildren()) {
    auto* ball = dynamic_cast<BaseBall*>(child);
    if (!ball) continue;
    MyTile* tile = board_->getTile(ball->getCol(), ball->getRow());
    if (!tile || tile->getBaseBall() != ball) return false;
  }
  return true;
}

}  // namespace game
