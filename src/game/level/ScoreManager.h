#pragma once
// Scoring events of a level. Whatever earns points calls one of the static entry points,
// which broadcast "updateScoreMsg" with {"score", "posX", "posY"}; the play scene's score
// keeper adds them up.

#include <cstdint>

#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"
#include "game/board/BallTypes.h"

namespace game {

class BaseBall;

class ScoreManager : public eng::Node {
 public:
  static constexpr int32_t kObjectScore = 1000;

  // Posts `score` earned at `worldPos`; a score of 0 posts nothing.
  static void updateScore(int32_t score, const eng::Vec2& worldPos);
  // An object leaving the board: 1000 for animals, roots and witches, nothing otherwise.
  static void updateScore(BallType kind, const eng::Vec2& worldPos);
  // A cleared ball at its world position: other kinds score by kind; a plain ball scores
  // its own score, or the streak score of a plain ball when it has none. Nothing for a null
  // ball or one without a parent.
  static void updateScore(const BaseBall* ball);
};

}  // namespace game
