#pragma once
// Scoring events of a level. Whatever earns points calls one of the static entry points,
// which broadcast "updateScoreMsg" with {"score", "posX", "posY"}; the play scene's score
// keeper, a ScoreManager node, hears them while it is in the scene and adds them to the
// score bar.

#include <cstdint>

#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"
#include "game/board/BallTypes.h"
#include "game/level/PlayProgress.h"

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

  // --- the score keeper (ScoreManagerNode.cpp) ---
  static ScoreManager* create();
  // Starts observing "updateScoreMsg".
  bool init() override;
  // Stops observing everything this node observes.
  void onExit() override;
  ~ScoreManager() override;

  // Adds the payload's "score" to the linked score bar ("posX" and "posY" are not used).
  void onReciveScoreMsg(const eng::Value& payload);

  void setPlayProgress(PlayProgress* progress) { playProgress_ = progress; }
  PlayProgress* getPlayProgress() const { return playProgress_.get(); }

 private:
  eng::RefPtr<PlayProgress> playProgress_;
};

}  // namespace game
