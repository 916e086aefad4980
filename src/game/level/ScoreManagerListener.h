#pragma once
// The play scene's score keeper: a node that hears every "updateScoreMsg" while it is in
// the scene and adds the points to the score bar. (The static entry points that post the
// message belong to the same class.)

#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"
#include "engine/scene/Node.h"
#include "game/level/PlayProgress.h"

namespace game {

class ScoreManager : public eng::Node {
 public:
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
