#pragma once
// What the launcher asks of the play scene. The play scene plugs in by deriving from the
// interface; with no scene linked the launcher skips the call.

#include "game/data/GameTypes.h"
#include "game/shooter/BoosterLinks.h"

namespace eng {
class Node;
}

namespace game {

// The play scene as the launcher sees it: the screen effects of its booster glow, plus the
// booster buttons and the node the tutorial clip opens on.
class ShooterSceneLink : public BoosterSceneLink {
 public:
  // A booster ball was loaded (its booster), or unloaded or fired (ToolType::None).
  virtual void updateItemState(ToolType tool) = 0;
  // The scene's own node, where the tutorial clip opens once the first balls are in.
  virtual eng::Node* getSceneNode() = 0;
};

}  // namespace game
