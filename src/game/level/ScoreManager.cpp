/*
 * Works out how many points an event is worth and broadcasts them with their world position. The
 * ball overload picks a score or defers to the kind overload, and both end in the first overload,
 * the only one that posts.
 */
#include "game/level/ScoreManager.h"

#include "engine/base/Value.h"
#include "engine/notify/NotificationCenter.h"
#include "game/balls/BaseBall.h"
#include "game/board/GameRuler.h"

namespace game {

void ScoreManager::updateScore(int32_t score, const eng::Vec2& worldPos) {
  if (score == 0) return;
  eng::ValueMap payload;
  payload["score"] = eng::Value(score);
  payload["posX"] = eng::Value(worldPos.x);
  payload["posY"] = eng::Value(worldPos.y);
  eng::NotificationCenter::getInstance().postNotification("updateScoreMsg",
                                                          eng::Value(std::move(payload)));
}

void ScoreManager::updateScore(BallType kind, const eng::Vec2& worldPos) {
  const bool object =
      GameRuler::checkIsAnimalType(kind) || GameRuler::isRootType(kind) || kind == BallType::Witch;
  // Other kinds pass 0, which the first overload drops without posting.
  updateScore(object ? kObjectScore : 0, worldPos);
}

void ScoreManager::updateScore(const BaseBall* ball) {
  if (!ball || !ball->getParent()) return;
  // A ball's position is relative to its parent, so the parent has to do the conversion.
  const eng::Vec2 worldPos = ball->getParent()->convertToWorldSpace(ball->getPosition());
  if (ball->getBallType() != BallType::Normal) {
    updateScore(ball->getBallType(), worldPos);
    return;
  }
  const int32_t own = ball->getUpdateScore();
  updateScore(own != 0 ? own : GameRuler::getUpdateScoreOfNormal(), worldPos);
}

}  // namespace game
