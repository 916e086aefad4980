#pragma once
// The bat overlay: a bat armature on an ordinary ball. When its ball would fall, the bat
// carries it to a free cell next to the cluster instead (or off the screen with it when no
// cell can be had); when its ball is cleared, the bat flies off the screen alone.

#include "engine/base/RefPtr.h"
#include "game/balls/BallBuff.h"

namespace game {

class BaseBall;
class ChessLayout;
class MyTile;

class BatBuff : public BallBuff {
 public:
  // Armature animations: two idle ones, and the flight.
  static constexpr int kIdleAnimations = 2;
  static constexpr int kFlyingAnimation = 2;
  // How long a carrying bat keeps looking for a cell before it leaves with the ball.
  static constexpr float kGiveUpTime = 0.15f;

  static BatBuff* create(BuffType type);

  using BallBuff::init;
  bool init(BuffType type) override;
  // Flies off the screen alone from the parent of `node`; the ball keeps no overlay.
  BallBuff* disappear(eng::Node* node) override;

  // Remembers the cell its ball lost and holds it locked until it picks a target.
  void setFromTile(MyTile* tile);
  // Carries `ball` (the ball under this overlay, loose on `board`'s layer) to a free cell.
  void flyToBoard(ChessLayout* board, BaseBall* ball);
  void flyToNewPos();
  void update(float dt) override;
  // Off the screen with its ball, releasing every cell it holds; the ball goes with it.
  void moveOut();
  void changeIsFlying(bool flying);
  // One idle animation now and then, for as long as the overlay lives.
  void indleAction();
  void clearFlyInfo();

  eng::Node* getBatArmature() const { return batArmature_; }
  bool getIsFlying() const { return isFlying_; }
  MyTile* getTargetTile() const { return targetTile_.get(); }
  MyTile* getFromTile() const { return fromTile_.get(); }
  float getRemainingTime() const { return remainingTime_; }

 private:
  void releaseTarget();
  void releaseFrom();

  eng::Node* batArmature_ = nullptr;   // "bianfulong_", a child of the look
  ChessLayout* board_ = nullptr;       // its ball flies over it as its child
  eng::RefPtr<eng::Node> flightRoot_;  // the element root when the flight began
  BaseBall* ball_ = nullptr;           // the ball it carries: this overlay's ball
  eng::RefPtr<MyTile> targetTile_;     // held locked
  eng::Vec2 targetPos_;                // in the element root
  float remainingTime_ = 0;
  eng::RefPtr<MyTile> fromTile_;  // held locked
  float idleTime_ = 0;
  bool isFlying_ = false;
};

}  // namespace game
