#pragma once
// What the launcher asks of the pieces around it that live outside the board: the play
// scene, the glow around a loaded booster ball and the free-booster orb.
//
// The launcher only talks to them through these interfaces; each piece plugs in by deriving
// from its interface. Every link is optional: with a link missing the launcher skips the call.

#include "engine/math/Vec2.h"
#include "game/data/GameTypes.h"

namespace game {

// The scene the level is played in.
class ShooterSceneLink {
 public:
  virtual ~ShooterSceneLink() = default;

  // A booster ball was loaded (its booster) or unloaded or fired (ToolType::None).
  virtual void updateItemState(ToolType tool) = 0;
  // The first balls are in: opens the level's tutorial clip, if it has one, over the scene
  // at drawing order `zOrder`.
  virtual void checkAddGuideLayer(int zOrder) = 0;
};

// The glow shown around a booster ball while it sits loaded in the launcher. Its node is a
// child of the launcher, hidden until shown.
class ToolBallGlowLink {
 public:
  virtual ~ToolBallGlowLink() = default;

  virtual void showEffect() = 0;
  virtual void hide() = 0;
  // The scene whose shadow and shine go with the glow.
  virtual void setPlayScene(ShooterSceneLink* scene) = 0;
};

// The free-booster orb: full after a streak of clearing shots, it loads its free ball.
class FreeBoosterLink {
 public:
  virtual ~FreeBoosterLink() = default;

  virtual bool isFull() const = 0;
  // Whether `worldPos` lies on the orb.
  virtual bool isTouchInArea(const eng::Vec2& worldPos) const = 0;
  // The free-booster ball is loaded in the launcher.
  virtual bool getIsInUse() const = 0;
  virtual void setIsInUse(bool inUse) = 0;
  // Forgets the marks of the last shot; called before every shot.
  virtual void clearHitInfo() = 0;
  // The free-booster ball was fired: the orb empties.
  virtual void useBall() = 0;
};

}  // namespace game
