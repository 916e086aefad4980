#pragma once
// The launcher at the bottom of the play field. It holds the ball to be fired next (slot 0,
// the current ball) and the one after it (slot 1, the next ball), counts and shows the shots
// left, turns the player's touch into an aim, a dotted aim line and a shot, swaps the two
// balls, loads booster balls in place of the current ball (setting the next ball aside on
// a stash), and at a win fires every remaining ball into the air for points.
//
// New balls take a colour still on the board (ColorCollector). The board drives the
// launcher through ShooterLink; the launcher reaches the play scene through
// ShooterSceneLink.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"
#include "game/board/BallTypes.h"
#include "game/board/BoardLinks.h"
#include "game/data/GameTypes.h"

namespace eng {
class EventListenerTouchOneByOne;
class Touch;
}  // namespace eng

namespace game {

class BaseBall;
class ChessLayout;
class FreeBooster;
class GuideBall;
class ShooterSceneLink;
class ToolBallEffect;

class Shooter : public eng::Node, public ShooterLink {
 public:
  static constexpr int kSlotCount = 2;
  static constexpr eng::Vec2 kSlotAnchors[kSlotCount] = {{0, 0}, {162, -106}};
  static constexpr float kNextBallScale = 0.9f;
  static constexpr int kCurrentBallZ = 5;
  static constexpr int kNextBallZ = 4;
  // The change-ball area: a circle around the base sprite.
  static constexpr eng::Vec2 kBasePos{0, -170};
  static constexpr float kChangeBallRadius = 208.0f;
  static constexpr eng::Vec2 kLabelPos{0, -192};
  static constexpr float kLabelScale = 1.2f;
  static constexpr float kMoveTime = 0.35f;
  static constexpr float kCelebrationMoveTime = 0.1f;
  static constexpr float kToolBallPopTime = 0.35f;
  static constexpr float kGuideLockTime = 0.03f;
  static constexpr float kStartLockTime = 1.0f;
  static constexpr int32_t kCelebrationScore = 3000;
  // A plain shot that leaves this many balls turns the label red.
  static constexpr int kWarningCount = 5;
  static constexpr int kFlyingSpriteZ = 10;
  static constexpr float kFlyingSpriteGap = 0.15f;
  static constexpr float kFlyingSpriteTime = 1.0f;

  static Shooter* create();
  // Sprites, label, touch listener and per-frame update; both counts from the level's
  // "Limit".
  bool init() override;
  void update(float dt) override;

  // --- links ----------------------------------------------------------------------------
  // Links the board and puts the aim guide on it.
  void setChessLayout(ChessLayout* board);
  ChessLayout* getChessLayout() const { return board_.get(); }
  void setPlayScene(ShooterSceneLink* scene);
  ShooterSceneLink* getPlayScene() const { return scene_; }
  FreeBooster* getFreeBooster() const { return freeBooster_; }
  void setFreeBooster(FreeBooster* booster) { freeBooster_ = booster; }
  GuideBall* getGuideBall() const { return guide_.get(); }
  // The glow around a loaded booster ball, a hidden child at slot 0.
  ToolBallEffect* getToolBallEffect() const { return glow_; }

  // --- what the board calls (ShooterLink) -----------------------------------------------
  void showStartEffect() override;
  void updateBallColor(ColorCollector* collector) override;
  void lockForShootTime(float seconds) override;
  bool hasBall() const override;
  float celebrate() override;
  int getLockForChangeMove() const override { return flyCount_; }
  void setLockForChangeMove(int n) { flyCount_ = n; }
  void addBalls(int n) override;
  // The current ball's kind, else the next ball's, else Normal.
  BallType getBallTypeInUse() const override;

  // --- balls ----------------------------------------------------------------------------
  void updateBall();
  // A ball for a slot (the stash first); null when none can be made.
  BaseBall* createNewBall(ColorType color);
  void updateBallPos();
  void updateLabel();
  int getBallRealCount() const;
  // The current ball's colour, else the next ball's, else 0.
  ColorType getColorTypeInUse() const override;

  // --- aim and fire ---------------------------------------------------------------------
  // Fires at the touch, when it points into the aim window.
  void shootBall();
  // Fires the current ball in `direction` (a unit vector), as the touch did or as a level's
  // journal says; false, doing nothing, while the launcher is locked or empty.
  bool fireInDirection(const eng::Vec2& direction);
  void showLine();
  void hideLine();
  void updateArrow();
  bool isGoodPosShoot() const;
  // `p` in the launcher's own coordinates.
  bool isInChangeBallArea(const eng::Vec2& p) const;
  // The touch position in the launcher's own coordinates.
  eng::Vec2 getTargetPosForNode() const;
  static eng::Vec2 getDirectionByTargetNode(const eng::Vec2& p);
  // The aim direction for the stored touch: flipped when the touch is below the origin.
  eng::Vec2 getAimDirection() const;

  // --- swapping and boosters ------------------------------------------------------------
  // A press on the change-ball area: changeBall(). False outside it.
  bool isTouchChangeBall();
  // Swaps the two balls, or unloads a loaded booster.
  void changeBall();
  // A press on the free booster: loadFreeBooster(). False outside it.
  bool isTouchFreeBooster(const eng::Vec2& location);
  // Takes the full free booster's ball into the launcher (or puts it back); false when the
  // booster is not full or its ball is the last one.
  bool loadFreeBooster();
  void useToolBall(BallType kind);
  BaseBall* getToolBall(BallType kind);
  void showToolBall(BaseBall* ball);
  void useToolAimLine();

  // --- moves ----------------------------------------------------------------------------
  // Extra (amount > 0) or lost moves flying from `worldPos` to the moves label.
  void changeMove(int amount, const eng::Vec2& worldPos) override;

  // --- locks and the win ----------------------------------------------------------------
  void lockForTime(float seconds);
  bool getIsLock() const;
  float getLockTime() const { return lockTime_; }
  float getShootLock() const { return shootLock_; }
  void onCelebration();

  // --- touches --------------------------------------------------------------------------
  // The desktop keyboard: Left/Right (or A/D) turn the aim by kKeyAimStep and show the
  // guide, Space or Enter fires along it, Tab swaps the balls. Nothing happens while a
  // pop-up is open over the play scene, nor while a touch would be ignored.
  static constexpr float kKeyAimStep = 0.5f;  // degrees per press (or per frame held)
  static constexpr float kKeyRepeatDelay = 0.3f;
  void onKeyPressed(eng::KeyCode key);
  void onKeyReleased(eng::KeyCode key);
  // The aim in degrees above the horizontal (90: straight up).
  float getAimDegrees() const;
  bool getIsKeyAiming() const { return keyAiming_; }

  bool onTouchBegan(eng::Touch* touch);
  void onTouchMoved(eng::Touch* touch);
  void onTouchEnded(eng::Touch* touch);
  void onTouchCancelled(eng::Touch* touch);

  // --- state that tests and the play scene read -----------------------------------------
  BaseBall* getCurrentBall() const { return slots_[0].get(); }
  BaseBall* getNextBall() const { return slots_[1].get(); }
  const std::vector<eng::RefPtr<BaseBall>>& getStash() const { return stash_; }
  int getToMakeCount() const { return toMake_; }
  int getShownPendingCount() const { return shownPending_; }
  bool getIsUseToolBall() const { return toolLoaded_; }
  bool getIsTouching() const { return touching_; }
  bool getIsStarted() const { return started_; }
  bool getIsCelebrating() const { return celebrating_; }
  float getMoveTime() const { return moveTime_; }
  const eng::Vec2& getTouchPos() const { return touchPos_; }
  eng::Node* getMovesLabel() const { return movesLabel_; }
  eng::Node* getAimArrow() const { return aimArrow_; }
  eng::Node* getSwapArrow() const { return swapArrow_; }

 protected:
  Shooter() = default;
  ~Shooter() override;
  template <typename T, typename... A>
  friend T* eng::createAutoreleased(A&&...);

 private:
  static bool isBoosterBall(const BaseBall* ball);
  bool isAtAnchor(int slot) const;
  // Hides a freshly filled slot's ball for half the move time.
  void revealLater(BaseBall* ball);
  void onChangeMoveArrived(int sign);
  void removeSlotBall(int slot);
  void runAfter(float seconds, std::function<void()> fn);

  float lockTime_ = 0;
  int shownPending_ = 0;
  int toMake_ = 0;
  eng::Vec2 touchPos_{0, 100};
  bool touching_ = false;
  eng::Node* aimArrow_ = nullptr;  // children of the launcher
  eng::RefPtr<BaseBall> slots_[kSlotCount];
  eng::RefPtr<ChessLayout> board_;
  eng::RefPtr<GuideBall> guide_;  // a child of the board
  eng::Node* movesLabel_ = nullptr;
  eng::Node* baseSprite_ = nullptr;
  std::vector<eng::RefPtr<BaseBall>> stash_;  // hidden children of the launcher
  FreeBooster* freeBooster_ = nullptr;
  eng::Node* swapArrow_ = nullptr;
  float moveTime_ = kMoveTime;
  float shootLock_ = 0;
  bool celebrating_ = false;
  bool toolLoaded_ = false;
  ShooterSceneLink* scene_ = nullptr;
  bool started_ = false;
  ToolBallEffect* glow_ = nullptr;  // a child of the launcher
  int flyCount_ = 0;
  eng::EventListenerTouchOneByOne* touchListener_ = nullptr;
  void initKeys();
  bool keysBlocked() const;
  void turnAim(float degrees);
  void stepHeldAimKey(float dt);
  bool keyAiming_ = false;  // the guide shows the keyboard's aim
  int heldTurn_ = 0;        // +1 left held, -1 right held
  float heldTime_ = 0;
};

}  // namespace game
