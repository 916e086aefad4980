#pragma once
// What the booster pieces ask of the scene around them. The play scene plugs in by
// deriving from the interface; with no scene linked the call is skipped.

namespace game {

// The screen effects that go with a booster ball taken into the launcher.
class BoosterSceneLink {
 public:
  virtual ~BoosterSceneLink() = default;

  // Darkens the play field behind the launcher.
  virtual void showShadow() = 0;
  virtual void hideShadow() = 0;
  // A short white flash over the board.
  virtual void shine() = 0;
};

}  // namespace game
