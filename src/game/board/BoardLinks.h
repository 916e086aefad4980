#pragma once
// What the board asks of the pieces around it: the launcher, the two shot-streak meters
// (the free booster and the fire-ball button), the play scene and its target tracker.
//
// The board only ever talks to them through these interfaces, so it runs on its own in
// tests and tools, and each piece plugs in by deriving from its interface. Every link is
// optional: with a link missing the board skips the call.

#include <functional>

#include "engine/math/Vec2.h"
#include "game/board/BallTypes.h"

namespace game {

class ColorCollector;

// The launcher at the bottom of the play field.
class ShooterLink {
 public:
  virtual ~ShooterLink() = default;

  // Holds off the next shot for at least `seconds`.
  virtual void lockForShootTime(float seconds) = 0;
  // Whether any shot is left: in a slot, stashed or still to be made.
  virtual bool hasBall() const = 0;
  // Starts the win celebration; the time it takes, or -1 when it is already running.
  virtual float celebrate() = 0;
  // Extra-move pictures still flying to the shot counter.
  virtual int getLockForChangeMove() const = 0;
  // More shots after the player bought a continue.
  virtual void addBalls(int n) = 0;
  // Play starts: the launcher shows its first balls.
  virtual void showStartEffect() = 0;
  // The colours on the board changed: loaded balls of a colour that is gone change colour.
  virtual void updateBallColor(ColorCollector* collector) = 0;
  // The kind of ball about to be fired (the aim guide traces a fire ball straight through).
  virtual BallType getBallTypeInUse() const { return BallType::Normal; }

  // Special balls: moves won or lost (flying from `worldPos`) and the colour about to be fired.
  virtual void changeMove(int amount, const eng::Vec2& worldPos) {
    (void)amount;
    (void)worldPos;
  }
  virtual ColorType getColorTypeInUse() const { return kColorNone; }
};

// A meter that grows with every shot that clears something: the free booster and the
// fire-ball button. The board marks each shot and then lets the meter settle; settling also
// moves the combo counter that prices plain balls.
class ChargeLink {
 public:
  virtual ~ChargeLink() = default;

  virtual void setIsIncrease(bool on) = 0;
  virtual void setIsKeep(bool on) = 0;
  virtual void setIsIgnore(bool on) = 0;
  virtual void dealWithIncrease() = 0;
};

// The level's target tracker, as far as the board needs it.
class TargetCollecterLink {
 public:
  virtual ~TargetCollecterLink() = default;

  // One target object counted at once, without a flying picture.
  virtual void increaseCollected() = 0;
};

// The scene the level is played in.
class PlaySceneLink {
 public:
  virtual ~PlaySceneLink() = default;

  // Whether the level's target is met.
  virtual bool isComplete() = 0;
  // Out of shots: the continue offer.
  virtual void showProgressLayer() = 0;
  // The celebration is over: the win.
  virtual void showWinLayer() = 0;
  virtual TargetCollecterLink* getTargetCollecter() = 0;
  // Opens the target tips over the scene; `onClose` runs when the player closes them.
  virtual void showTargetTips(std::function<void()> onClose) = 0;
};

}  // namespace game
