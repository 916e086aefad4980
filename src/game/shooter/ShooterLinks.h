#pragma once
// What the launcher asks of the play scene. The play scene plugs in by deriving from the
// interface; with no scene linked the launcher skips the call.

#include "game/data/GameTypes.h"
#include "game/shooter/BoosterLinks.h"

namespace game {

// The play scene as the launcher sees it: the screen effects of its booster glow, plus the
// booster buttons and the tutorial clip.
class ShooterSceneLink : public BoosterSceneLink {
 public:
  // A booster ball was loaded (its booster), or unloaded or fired (ToolType::None).
  virtual void updateItemState(ToolType tool) = 0;
  // The first balls are in: opens the level's tutorial clip, if it has one, over the scene
  // at drawing order `zOrder`.
  virtual void checkAddGuideLayer(int zOrder) = 0;
};

}  // namespace game
