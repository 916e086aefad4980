#pragma once
// One ball of any kind: waiting in the launcher, in flight, held by a board cell, or
// falling under physics. It owns its look (chosen by its kind), its colour or colours, the
// small state the board and the special-ball rules keep on it, its overlay, and its own
// animations: idle loops, the wobble, special actions, clearing and falling.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"
#include "game/board/BallTypes.h"

class b2Body;
class b2World;

namespace game {

class BallBuff;
class BaseExtraBall;
class ChessLayout;

class BaseBall : public eng::Node {
 public:
  static constexpr float kDiameter = 104.0f;  // also the grid pitch
  static constexpr float kRadius = 52.0f;
  static constexpr float kFlightSpeed = 2912.0f;  // design units per second
  static constexpr float kUnitsPerMetre = 32.0f;  // the physics scale

  // Tags of the ball's own delayed actions.
  static constexpr int kTagChangerFlash = 10;   // on a colour changer's flash armature
  static constexpr int kTagChangerColour = 11;  // a colour changer's delayed new colour
  static constexpr int kTagThreeEyeStage = 50;  // a three-eyed monster's second animation

  // A new ball of `type` with no look yet; null when the kind cannot be made. Kind 18 is
  // made as a DragonBall.
  static BaseBall* create(BallType type);
  // A plain ball whose colour is one digit of `number` (getColorTypeByNum).
  static BaseBall* createWithNum(int32_t number);
  // One decimal digit of `number`, drawn uniformly by position (112 gives 1 with chance 2/3);
  // number mod 10 for number <= 0.
  static ColorType getColorTypeByNum(int32_t number);

  // --- overridable, in this order -------------------------------------------------------
  virtual void setPosInBoard(const eng::Vec2& point) { setPosition(point); }
  using eng::Node::init;
  // Clears every flag and counter, stores the kind and gives it its starting colour(s).
  virtual bool init(BallType type);

  virtual eng::Vec2 getDirection() const { return direction_; }
  virtual void setDirection(const eng::Vec2& d) { direction_ = d; }
  virtual bool getIsMoving() const { return isMoving_; }
  virtual void setIsMoving(bool v) { isMoving_ = v; }
  virtual float getFlyingTime() const { return flyingTime_; }
  virtual void setFlyingTime(float t) { flyingTime_ = t; }
  virtual BaseBall* getBallReadyToTouch() const { return ballReadyToTouch_; }
  virtual void setBallReadyToTouch(BaseBall* b) { ballReadyToTouch_ = b; }
  virtual int32_t getCol() const { return col_; }
  virtual void setCol(int32_t c) { col_ = c; }
  virtual int32_t getRow() const { return row_; }
  virtual void setRow(int32_t r) { row_ = r; }
  virtual bool getIsClearByEdge() const { return isClearByEdge_; }
  virtual void setIsClearByEdge(bool v) { isClearByEdge_ = v; }
  virtual bool getIsInView() const { return isInView_; }
  virtual void setIsInView(bool v) { isInView_ = v; }
  virtual bool getIsAwake() const { return isAwake_; }
  virtual void setIsAwake(bool v) { isAwake_ = v; }
  virtual ColorType getColorToClear() const { return colorToClear_; }
  virtual void setColorToClear(ColorType c) { colorToClear_ = c; }
  virtual int32_t getUpdateScore() const { return updateScore_; }
  virtual void setUpdateScore(int32_t s) { updateScore_ = s; }
  virtual bool getIsRemoveMove() const { return isRemoveMove_; }
  virtual void setIsRemoveMove(bool v) { isRemoveMove_ = v; }
  virtual bool getIsIncreasing() const { return isIncreasing_; }
  virtual void setIsIncreasing(bool v) { isIncreasing_ = v; }

  // --- look -----------------------------------------------------------------------------
  // Marks the ball in view and builds its look once.
  void initNode();
  // A sprite of `frame` carrying the armature `armature` at its centre, playing animation 0;
  // the armature becomes the ball's armature.
  eng::Node* createWithArmature(const std::string& armature, const std::string& frame);
  eng::Node* getMainLook() const { return mainLook_; }
  eng::Node* getArmature() const { return armature_; }
  // A wheel's floor plate or a vortex's count label; null for other kinds.
  eng::Node* getSpecialNode() const { return specialNode_.get(); }

  // --- kind and colour ------------------------------------------------------------------
  BallType getBallType() const { return ballType_; }
  ColorType getColorType() const { return colorType_; }
  void setColorType(ColorType c) { colorType_ = c; }
  // Takes colour `c` and shows it; nothing when it already has it.
  void changeColorType(ColorType c);
  // The ball's colour test. A double-colour ball matches either colour and remembers the
  // one that matched (0 when neither did) as its colour to clear.
  bool isSameColor(ColorType c);
  // The two colours of a double-colour ball; empty for other kinds.
  const std::vector<ColorType>& getColors() const { return colors_; }

  // --- counters, overlay, multi-cell parts ----------------------------------------------
  void setInfluenceCount(int32_t n);
  int32_t getInfluenceCount() const { return influenceCount_; }
  void updateInfluenceLabel();
  void setBuffType(BuffType t);
  BuffType getBuffType() const { return buffType_; }
  BallBuff* getBallBuff() const { return ballBuff_; }
  void setBaseExtraBall(BaseExtraBall* extra) { baseExtraBall_ = extra; }
  BaseExtraBall* getBaseExtraBall() const { return baseExtraBall_; }

  // --- flight and grid geometry ---------------------------------------------------------
  // Where the ball will be after the current flight step.
  void updateNextPos();
  eng::Vec2 getNextPos() const { return nextPos_; }
  // The six neighbour slots, 104 from the centre at 0°, 60°, ... 300° counter-clockwise, in
  // world coordinates; empty without a parent.
  std::vector<eng::Vec2> getSixPos() const;

  // --- animations and ends of life ------------------------------------------------------
  // Wobble away from `from`: mode 0 along the ball's own flight direction (the shot that
  // landed), 1 the ring next to it, 2 the ring beyond.
  void hitEffect(const eng::Vec2& from, int mode);
  void idle();
  // The kind's special-turn animation; returns how long it takes.
  float doSpecialAction(float delay);
  // Clears the ball; returns what stays in its cell (the ball itself for a wood block's
  // first hit, otherwise null).
  BaseBall* disappear(float delay);
  // Score report, score label and bursts of a cleared ball.
  void addNormalClearEffect();
  // Lets the ball fall under physics; returns what stays in its cell (null).
  BaseBall* fall(b2World* world, ChessLayout* board);
  void createBody(b2World* world, ChessLayout* board);
  void removeBody();
  // Throws a falling ball upward (the balls thrown out after a won level).
  void flyToAir();
  b2Body* getBody() const { return body_; }
  // How long a falling ball has lain still (seconds of game time); the board counts it.
  float getRestTime() const { return restTime_; }
  void setRestTime(float seconds) { restTime_ = seconds; }

 private:
  eng::Node* buildMainLook();
  void addVortexExtras();
  void addWheelPlate();
  void showColorFrame();
  void removeAfter(float seconds);
  eng::Node* addExplosion(const std::string& firstFrame, const char* format, int first, int last,
                          float scale, float hiddenFor);

  eng::Vec2 direction_;
  bool isMoving_ = false;
  float flyingTime_ = 0;
  BaseBall* ballReadyToTouch_ = nullptr;
  int32_t col_ = -1;
  int32_t row_ = -1;
  bool isClearByEdge_ = false;
  bool isInView_ = false;
  bool isAwake_ = false;
  ColorType colorToClear_ = kColorNone;
  int32_t updateScore_ = 0;
  bool isRemoveMove_ = false;
  bool isIncreasing_ = false;
  BaseExtraBall* baseExtraBall_ = nullptr;
  BuffType buffType_ = BuffType::None;
  int32_t influenceCount_ = 0;
  eng::Vec2 nextPos_;
  BallType ballType_ = BallType::Normal;
  ColorType colorType_ = kColorNone;
  eng::Node* mainLook_ = nullptr;  // a child of the ball
  b2World* world_ = nullptr;
  b2Body* body_ = nullptr;
  float restTime_ = 0;
  BallBuff* ballBuff_ = nullptr;  // a child of the main look
  std::vector<ColorType> colors_;
  eng::Node* armature_ = nullptr;  // a child of the main look
  // Kept alive by the ball: a wheel's plate lives on the ball's parent, not under the ball.
  eng::RefPtr<eng::Node> specialNode_;
};

}  // namespace game
