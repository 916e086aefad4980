#pragma once
// The dragon ball. Each time it is knocked out of its cell it waits on the board layer for
// a stable board, breathes fireballs at up to three balls (the board's part), then flies
// by itself to a free cell next to the cluster. It lands after its first and second
// knock-out (marked, then blinking); the third time, or once it has fallen, it flies off
// the screen.

#include "engine/base/RefPtr.h"
#include "game/balls/BaseBall.h"

namespace game {

class ChessLayout;
class MyTile;

class DragonBall : public BaseBall {
 public:
  // Fireball turn of a dragon waiting on the board.
  static constexpr int kStateReady = 0;   // at rest, or ready to breathe
  static constexpr int kStateFiring = 1;  // its fireballs are in the air
  static constexpr int kStateFired = 2;   // fireballs done, ready to fly
  // Knock-outs after which the dragon leaves instead of landing.
  static constexpr int kLeavingCount = 3;
  static constexpr float kExitSpeed = 1560.0f;  // units per second off the screen

  static DragonBall* create(BallType type);

  using BaseBall::init;
  bool init(BallType type) override;

  // --- appended to the ball's overridable operations ------------------------------------
  virtual int getState() const { return state_; }
  virtual void setState(int state) { state_ = state; }
  virtual bool getIsShooting() const { return isShooting_; }
  virtual void setIsShooting(bool shooting) { isShooting_ = shooting; }

  // Shows the flying dragon (true) or the ball look (false).
  void setAmartureVisible(bool visible);
  // Remembers the cell it was knocked out of and holds it locked until it picks a target.
  void setFromTile(MyTile* tile);
  // Flies to a free cell of `board`, or off the screen after its third knock-out.
  void flyToBoard(ChessLayout* board);
  void flyToNewPos();
  void update(float dt) override;
  // Off the screen to the right and up, releasing every cell it holds; then gone.
  void moveOut();
  // The look of a dragon that has landed: marked after one knock-out, blinking after two.
  void flyEnd();
  void clearFlyInfo();

  eng::Node* getDragonArmature() const { return dragonArmature_; }
  MyTile* getTargetTile() const { return targetTile_.get(); }
  MyTile* getFromTile() const { return fromTile_.get(); }
  float getRemainingTime() const { return remainingTime_; }

 private:
  void releaseTarget();

  int state_ = kStateReady;
  bool isShooting_ = true;
  ChessLayout* board_ = nullptr;       // the dragon flies over it as its child
  eng::RefPtr<eng::Node> flightRoot_;  // the element root when the flight began
  eng::RefPtr<MyTile> targetTile_;     // held locked
  eng::Vec2 targetPos_;                // in the element root
  float remainingTime_ = 0;
  eng::RefPtr<MyTile> fromTile_;         // held locked
  eng::Node* dragonArmature_ = nullptr;  // "LD", a child of the ball
};

}  // namespace game
