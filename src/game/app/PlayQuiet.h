#pragma once
// Whether a level in play is waiting for the player: the board quiet (no shot in flight,
// nothing settling, turning, clearing or falling) and the launcher ready to fire, or the
// continue offer open and taking answers. The simulator waits for it before each action,
// and a replayed level stops there. Call afterFrame() once after every frame.

#include "engine/base/RefPtr.h"

namespace eng {
class Node;
}  // namespace eng

namespace game {

class ChessLayout;
class Shooter;

class PlayQuiet {
 public:
  // A falling ball slower than this (metres a second) for this many frames has come to rest.
  static constexpr float kStillSpeed = 0.05f;
  static constexpr int kStillFrames = 30;

  // `scene` is the engine scene the level's pop-ups open on.
  PlayQuiet(ChessLayout* board, Shooter* shooter, eng::Node* scene);
  ~PlayQuiet();

  void afterFrame();
  bool boardQuiet() const;
  // Nothing a shot threw or sent flying is still on its way: no moves flying to the
  // launcher, no dragon or bat between cells, no cell held for something arriving.
  bool nothingInTheAir() const;
  // The current ball in its place, nothing locked and no pop-up over the field.
  bool launcherReady() const;
  // The continue offer is open and takes answers.
  bool offerWaiting() const;
  // What a replay waits for: the next shot, or the answer to the continue offer.
  bool waitsForPlayer() const { return (launcherReady() && boardQuiet()) || offerWaiting(); }

 private:
  ChessLayout* board_;
  eng::RefPtr<Shooter> shooter_;
  eng::Node* scene_;
  int stillFrames_ = 0;  // frames for which every falling ball has lain still
};

}  // namespace game
