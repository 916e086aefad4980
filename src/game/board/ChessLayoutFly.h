#pragma once
// The board of the machine levels: the rescue board's clusters, one after the other, but a
// cluster does not turn when it is hit. It is knocked across the play field in the
// direction of the shot, slowing down and bouncing off the walls by the balls of its core,
// while its outer balls that reach a wall are cleared. A cluster is done when its machine
// root has been destroyed; then the next one scrolls in.

#include "game/board/ChessLayoutRound.h"

namespace game {

class ChessLayoutFly : public ChessLayoutRound {
 public:
  static constexpr float kFlySpeed = 520.0f;    // units per second at the start of a flight
  static constexpr float kFlyBrake = 364.0f;    // units per second, every second
  static constexpr float kFlyStopSpeed = 3.0f;  // a flight this slow is over
  // The lower bounce line lies this far below the play area's top edge.
  static constexpr float kLowerWallDepth = 1456.0f;
  // The core reaches this many rows above and below the root.
  static constexpr int kCoreRows = 5;

  static ChessLayoutFly* create();
  bool init() override;
  void update(float dt) override;

  // --- overrides ------------------------------------------------------------------------
  void afterBallFall() override;
  // Moves on once the machine root has gone from the centre; whether it did.
  bool checkClearRoot() override;
  MyTile* getGoodTile(bool wantEmpty, bool strict, bool excludeSpecial) override;

  // --- the fly board's own operation ----------------------------------------------------
  // One frame of the flight: walls first, then the move and the slowdown.
  virtual void checkRootFly(float dt);

  // Whether cell (col, row) of a cluster belongs to its core, the part that bounces.
  static bool isCoreTile(int col, int row);
  // The first and last core columns of a row.
  static int coreFirstColumn(int row);
  static int coreLastColumn(int row);

  bool getIsFlying() const { return turning_; }
  float getFlySpeed() const { return flySpeed_; }
  // The flight's heading: the last hit's direction, turned at every bounce.
  const eng::Vec2& getFlyDirection() const { return impactDirection_; }

 protected:
  ChessLayoutFly() = default;
  template <typename T, typename... A>
  friend T* eng::createAutoreleased(A&&...);

  float flySpeed_ = 0;
};

}  // namespace game
