#pragma once
// The board controller shared by every board mode. It owns the cells and the node that
// holds the balls, flies the shot, decides where it comes to rest, runs the checks that
// follow every landing (special reactions, wobble, matching, clearing, falling, success),
// owns the physics world the loose balls fall through, and drives the level's game state
// from its per-frame update.
//
// A board mode supplies the grid geometry (the abstract operations below). Special balls
// reach into the checks through the hooks grouped at the end of the class; their base
// behaviour is the plain one.

#include <box2d/box2d.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Scene.h"
#include "game/board/BallTypes.h"
#include "game/board/CellList.h"
#include "game/board/GuideCentre.h"
#include "game/data/GameTypes.h"

namespace game {

class BaseBall;
class BottomBucket;
class ChargeLink;
class ColorCollector;
class DragonBall;
class GuideBall;
class MyTile;
class PlaySceneLink;
class ShooterLink;

// Rows of cells, row 0 first, each column 0 first.
using TileRows = std::vector<std::vector<MyTile*>>;

class ChessLayout : public eng::Layer, public b2ContactListener {
 public:
  // Geometry, design units.
  static constexpr float kBallDiameter = 104.0f;
  static constexpr float kBallRadius = 52.0f;
  static constexpr float kRowHeight = 90.06664f;  // 104 * sqrt(3) / 2
  static constexpr float kBoardWidth = 1144.0f;   // eleven balls
  static constexpr float kTopMargin = 167.0f;     // from the visible top to the grid's top
  // Flight: 2912 units a second, one unit per sub-step, 500 sub-steps a frame at most.
  static constexpr float kShotSpeed = 2912.0f;
  static constexpr float kSubStepTime = 1.0f / 2912.0f;
  static constexpr float kFrameTimeCap = 500.0f / 2912.0f;
  static constexpr float kTouchDistance = 73.372f;
  static constexpr float kFireTouchDistance = 105.04f;
  static constexpr float kBottomEdgeMargin = 100.0f;
  static constexpr float kCelebrationTime = 12.0f;
  static constexpr float kSettleTime = 0.3f;
  static constexpr float kIdleTimeToFail = 1.0f;
  static constexpr float kRingDelayPerCell = 0.08f;
  // More fallen balls than this in one fall check earn a bomb booster.
  static constexpr int kFallenForBomb = 8;
  // Physics: 32 design units to the metre; the world runs at twice real time.
  static constexpr float kUnitsPerMetre = 32.0f;
  static constexpr float kBucketLineY = 150.0f;
  // A falling ball slower than this (metres a second) for this long can fall no further
  // (jammed between a divider and another ball, or balanced on a divider): it lands where
  // it is, in the bucket under it if any.
  static constexpr float kRestSpeed = 0.05f;
  static constexpr float kRestTimeToLand = 0.5f;
  static constexpr int kTagTopStar = -1;

  // A new board for the current level's game type: the row board for 1, 2 and 4, the round
  // board for 3, the fly board for 5; null for values outside 1..5.
  static ChessLayout* createChessLayout();

  bool init() override;
  void update(float dt) override;
  void onExit() override;

  // --- operations in slot order ---------------------------------------------------------
  virtual bool getIsLock() const { return lockTimer_ > 0; }
  // A random cell for a special effect, or null.
  virtual MyTile* getGoodTile(bool wantEmpty, bool strict, bool excludeSpecial) = 0;
  // Continue after buying shots.
  virtual void playOn(int n);
  virtual void setPlayScene(PlaySceneLink* scene) { playScene_ = scene; }
  void BeginContact(b2Contact* contact) override;
  virtual void initSpecialTiles(const TileRows& rows);
  // Groups the cells of multi-cell objects (animals, witches, bomb creators).
  virtual void initExtraBaseBall(const TileRows& rows);
  // Puts a shot that came to rest into its cell.
  virtual void addFlyBallToElemetRoot(BaseBall* ball) = 0;
  // The cell under the ball and its neighbours that hold balls.
  virtual CellList getMayTouchTiles(BaseBall* ball) = 0;
  // The existing neighbours of a cell, with or without balls, in the board's own order.
  virtual CellList getTilesNearTile(MyTile* tile) = 0;
  // The cell coordinates (column, row) of an element-root point.
  virtual eng::Vec2 getIndexFromPos(float x, float y) = 0;
  virtual void initBalls() = 0;
  virtual MyTile* getTile(int col, int row) = 0;
  virtual void initTileInfoAfterAdd(MyTile* tile);
  virtual void tileBallFall(MyTile* tile);
  virtual void clearAllTiles();
  virtual void setBallToElementStruct(BaseBall* ball, int col, int row);
  virtual void findSameColorTileBySeed(MyTile* seed, std::vector<MyTile*>& group,
                                       std::vector<MyTile*>& visited, ColorType color);
  // The special turn once the board is quiet; whether one was pending.
  virtual bool checkSpecialBallInView();
  virtual void afterBallFall();
  virtual std::vector<MyTile*> getFirmTiles();
  // Asks for a fall check at the end of the current frame.
  virtual void checkFall();
  virtual void checkFallNextFrame();
  virtual void checkFallBySeed(MyTile* tile);
  virtual void addTileToRemove(MyTile* tile);
  virtual void checkClear();
  virtual void checkHitSpecialBall();
  // Reactions before matching; returns how long they take.
  virtual float checkHitSpecialBallBefore();
  virtual void clearTilesInRemove();
  virtual bool checkMudBall(MyTile* tile);
  virtual bool checkSnowCreator(MyTile* tile);
  virtual bool checkAreaColor(MyTile* tile);
  virtual void createTilesForInit();
  virtual bool checkLRWall(BaseBall* ball);
  virtual bool checkTopWall(BaseBall* ball);
  virtual bool checkDownEdge(BaseBall* ball);
  virtual void addHornBombEffect(const eng::Vec2& point);
  virtual void initBuff();
  virtual void checkSuccess();
  virtual void gameOver();
  virtual void gameSuccess();
  virtual void checkShowWin();
  virtual void clearDragonTile(MyTile* tile);
  // Marks the ball in view, shows it and builds its look.
  virtual void showBall(BaseBall* ball);
  // A random unlocked, buff-free plain ball in view for a thrown ball to land on, or null.
  virtual MyTile* getNormalBallTileInView();
  virtual GameState getGameState() const { return gameState_; }
  virtual void setGameState(GameState state) { gameState_ = state; }
  virtual ChargeLink* getFreeBooster() const { return freeBooster_; }
  virtual void setFreeBooster(ChargeLink* booster) { freeBooster_ = booster; }
  virtual bool getHasRoot() const { return hasRoot_; }
  virtual void setHasRoot(bool hasRoot) { hasRoot_ = hasRoot; }

  // --- the shot -------------------------------------------------------------------------
  // Takes over a ball the launcher fired (its direction set and marked moving).
  void addFlyingBall(BaseBall* ball);
  // Moves a ball onto the board layer, keeping where it is on screen.
  void addBallToRoot(BaseBall* ball);
  void checkMovingBall(float dt, BaseBall* ball, bool uncapped);
  void checkBallPos(BaseBall* ball, bool& hitWall);
  bool checkTouchBall(BaseBall* ball);
  bool checkTouchWall(BaseBall* ball);
  // Where a shot that touched `touched` comes to rest, in world coordinates.
  eng::Vec2 getTouchPosForBall(BaseBall* shot, BaseBall* touched);
  // The nearest of `slots` to `pos` among those `keep` accepts (the earlier one on a tie);
  // the nearest of all when `keep` accepts none. `slots` must not be empty.
  template <typename Keep>
  static eng::Vec2 pickLandingSlot(const std::vector<eng::Vec2>& slots, const eng::Vec2& pos,
                                   Keep keep);

  // --- after a landing ------------------------------------------------------------------
  void checkActionAfterAddBall();
  void addHitEffect();
  void checkActionAfterStable();
  void clearTile(MyTile* tile, float wait, float delay);
  void clearTileByBomb(MyTile* tile, float wait, float delay);
  void onClearTile(MyTile* tile, float delay);

  // --- play -----------------------------------------------------------------------------
  void gameStart();
  void showTargetTips();
  bool checkIsGoodTargetTile(MyTile* tile, bool wantEmpty, bool excludeSpecial) const;
  // Balls in view of any kind but plain, or under ice.
  std::vector<MyTile*> getSpecialTileInView();
  // At a shot: the special balls in view then are the ones that count this turn.
  void checkSpecialBallIncreasing();
  // Traces the aim path from the guide's position along its direction, recording its
  // corners on the guide (ChessLayoutGuide.cpp).
  void checkGuideLine(GuideBall* guide);
  // The world centres of the balls in view, which the path is traced against. Whoever
  // traces many paths over a board that stands still takes them once.
  std::vector<GuideCentre> guideCentres() const;
  void traceGuideLine(GuideBall* guide, const std::vector<GuideCentre>& centres) const;

  // --- the special turn and the gear wheels (ChessLayoutTurn.cpp, ChessLayoutWheel.cpp)
  void wakeSpecialTiles(const std::vector<MyTile*>& tiles);
  // The turn's steps, in the order they run. `delay` is how long later steps wait; a step
  // that starts something they should wait for raises it, and none leaves it below 0.
  void checkChangeColorBall(const std::vector<MyTile*>& tiles, float& delay);
  void checkVortexCreator(const std::vector<MyTile*>& tiles, float& delay);
  void checkThreeEye(const std::vector<MyTile*>& tiles, float& delay);
  void checkIceBuffSpread(const std::vector<MyTile*>& tiles, float& delay);
  void checkAreaColorCreator(const std::vector<MyTile*>& tiles, float& delay);
  void checkBombCreator(const std::vector<MyTile*>& tiles, float& delay);
  // The puff where a ball is created, shown after `delay` on the node's parent.
  void addSmokeEffect(eng::Node* node, float delay);
  // One pass of every awake wheel of one kind among `wheels`: clockwise, or counter-clockwise
  // when `counter`. Returns when the moves end (0 when nothing moved).
  float checkWheelAction(const std::vector<MyTile*>& wheels, float delay, bool counter);
  // Appends `seed` and every wheel of `kind` connected to it that is not yet in `group`.
  void getCombineWheelBySeed(MyTile* seed, std::vector<MyTile*>& group, BallType kind);
  // The ring cell after `from` around `group`, appended to `visited`; null at the ring's end.
  MyTile* getAvailaleNearWheel(MyTile* from, std::vector<MyTile*>& visited,
                               const std::vector<MyTile*>& group, bool counter);
  // Every cell of the board holding a wheel, in board order.
  std::vector<MyTile*> getWheelTiles();

  // --- accessors and helpers ------------------------------------------------------------
  eng::Node* getElementRoot() const { return elementRoot_; }
  const eng::Vec2& getElementRootBasePos() const { return elementRootBasePos_; }
  void addElementToLayout(eng::Node* node, int order);
  void lockForTime(float seconds);
  void lockForTime(float seconds, const char* label);
  float getLockTime() const { return lockTimer_; }
  // The play area's left edge and width, in world coordinates: a shot bounces off its sides.
  float getLeftEdge() const { return leftEdge_; }
  float getBoardWidth() const { return boardWidth_; }
  float getTopEdge() const { return topEdge_; }
  b2World* getB2World() const { return world_.get(); }
  void setShooter(ShooterLink* shooter) { shooter_ = shooter; }
  ShooterLink* getShooter() const { return shooter_; }
  ColorCollector* getColorCollecter() const { return colorCollector_.get(); }
  void SetFireBallTool(ChargeLink* item) { fireBallTool_ = item; }
  ChargeLink* getFireBallTool() const { return fireBallTool_; }
  void setPlayExtraTool(eng::Node* tool) { playExtraTool_ = tool; }
  PlaySceneLink* getPlayScene() const { return playScene_; }
  void collectColorInBoard();
  const std::vector<ColorType>& getColorsOnBoard() const { return colorsOnBoard_; }
  // The cell (col, row) of "tile_grid" while the board is built; null outside the grid.
  void setInitTile(MyTile* tile, int col, int row);
  MyTile* getInitTile(int col, int row) const;
  static bool tileInVector(const MyTile* tile, const std::vector<MyTile*>& list);
  void addToAllTileArray(MyTile* tile);
  void addToFallBallVec(BaseBall* ball);
  void resetAllTileFallState();
  bool checkBreakFall() const { return false; }

  // --- physics world and bottom buckets -------------------------------------------------
  void initB2World();
  void initBottomPhysics();
  void updateB2World(float dt);
  // Drops the falling balls that reached the bucket line, or came to rest above it, into
  // the buckets.
  void dropFallenBallsIntoBuckets();
  const std::vector<BottomBucket*>& getBottomBuckets() const { return buckets_; }
  const std::vector<b2Body*>& getDividerBodies() const { return dividers_; }
  const std::vector<eng::RefPtr<BaseBall>>& getFallingBalls() const { return fallingBalls_; }

  // --- state that the board modes, tests and tools read ---------------------------------
  BaseBall* getFlyingBall() const { return flyingBall_.get(); }
  BaseBall* getLandedBall() const { return landedBall_.get(); }
  const eng::RefVector<MyTile>& getAllTiles() const { return allTiles_; }
  const std::vector<MyTile*>& getTilesToRemove() const { return tilesToRemove_; }
  const std::vector<eng::RefPtr<BaseBall>>& getPendingFlyers() const { return pendingFlyers_; }
  bool getIsFallPending() const { return fallPending_; }
  bool getIsSpecialCheckPending() const { return specialCheckPending_; }
  bool getHasLandedOnce() const { return landedOnce_; }
  bool getTopReflection() const { return topReflection_; }
  float getRightEdge() const { return rightEdge_; }
  float getBottomEdge() const { return bottomEdge_; }
  float getSettleTimer() const { return settleTimer_; }
  float getIdleTimer() const { return idleTimer_; }
  float getCelebrationTimer() const { return celebrationTimer_; }
  const eng::Vec2& getImpactPos() const { return impactPos_; }
  const eng::Vec2& getImpactDirection() const { return impactDirection_; }
  eng::Node* getWallReference() const { return wallReference_; }

  // --- special balls: replacing a ball, snow and area colour spreading -----------------
  // Puts `ball` in place of the cell's ball at once (no clear, no score); the landed shot
  // follows its replacement. Nothing for an empty cell.
  void replaceTileBall(MyTile* tile, BaseBall* ball);
  // The neighbours of `tile` that a snow creator there reaches, appended to `list` once each.
  void addTileNearSnowCreator(std::vector<MyTile*>& list, MyTile* tile);
  // The snow creator in `tile` turns into snow and snows over its neighbours.
  void clearSnowCreatorTile(MyTile* tile);
  // The cells within two steps of `tile` (itself included) that an area colour reaches.
  void addTileNearAreaColor(std::vector<MyTile*>& list, MyTile* tile);
  // The area-colour ball in `tile` paints the plain balls around it the launcher's colour.
  void clearAreaColorTile(MyTile* tile);

 protected:
  ChessLayout();
  ~ChessLayout() override;

  // --- hooks for the special balls ------------------------------------------------------
  // Each answers whether it handled the case; the base handles none, so the plain path runs.
  //
  // Before matching: a shot that touched a root machine or a black hole. Sets `delay`.
  virtual bool reactToTouchedBall(MyTile* shotCell, BaseBall* touched, float& delay);
  // Before matching: a colour bomb next to the landed shot. True ends the neighbour scan.
  virtual bool reactToColorBombNear(MyTile* shotCell, MyTile* bombCell);
  // After matching: a part of a witch next to the landed shot.
  virtual void reactToWitchNear(MyTile* shotCell, MyTile* witchCell);
  // Clearing a cell whose kind has a reaction of its own (line clearers, bombs, extra and
  // lost moves, dragons, colour bombs, area colour, snow creators).
  virtual bool clearSpecialTile(MyTile* tile, float delay);
  // The special turn: returns how long the wheels turn (0 when none turned).
  virtual float runSpecialTurn();
  // Losing its hold: a ball under a bat, and a dragon ball.
  virtual bool batBallLeaves(MyTile* tile);
  virtual bool dragonBallLeaves(MyTile* tile);
  // On a stable board: what a waiting dragon or bat does.
  virtual void checkDragonBall(BaseBall* ball);
  virtual void checkBatBall(BaseBall* ball);

  // --- how the special kinds clear (ChessLayoutKindClear.cpp) ------------------------
  void clearLineTile(MyTile* tile);
  void clearRectBombTile(MyTile* tile, float delay);
  void clearBombBallTile(MyTile* tile, float delay);
  void clearMoveBallTile(MyTile* tile, float delay, int amount);
  void clearColorBombTile(MyTile* tile);
  // "Keep" and "increase" on both shot-streak meters.
  void keepChargeLinks();
  void increaseChargeLinks();
  // The cells one and two steps from `tile`, each once, with or without `tile` itself.
  static std::vector<MyTile*> getTilesWithinTwoSteps(MyTile* tile, bool withSelf);

  // Dragon fireballs: one fireball from `dragon` that clears `target` when it strikes.
  void breatheFireball(DragonBall* dragon, MyTile* target);

  // --- special-turn helpers (ChessLayoutTurn.cpp) ---------------------------------
  // Throws `ball` from element-root point `from` onto `target`, which stays locked until the
  // ball lands and takes the target's place.
  void throwBallOnto(BaseBall* ball, const eng::Vec2& from, MyTile* target);
  void landThrownBall(BaseBall* ball, MyTile* target);

  // One step of the physics world (the body-to-node sync is not part of it).
  virtual void stepWorld(float dt);
  // Whether `kind` sets off instead of falling when it loses its hold.
  static bool explodesInsteadOfFalling(BallType kind);
  // Removes a ball that can go nowhere, quietly: no clear effect, no score.
  void discardBall(BaseBall* ball);
  // Puts a shot that came to rest into `tile` (cell col, row of the element root) at
  // `posInBoard`, in place of whatever was there; a null tile (no cell there) discards the
  // shot and leaves the board as it was. Returns whether the shot found its cell.
  bool putShotInCell(BaseBall* ball, MyTile* tile, int col, int row, const eng::Vec2& posInBoard);
  void runAfter(float seconds, std::function<void()> fn);
  // The grid cell that holds `ball`, or null.
  MyTile* tileOfBall(const BaseBall* ball);
  void cullBalls();
  void updateGameState(float dt);

  float rowHeight_ = kRowHeight;
  eng::Node* elementRoot_ = nullptr;  // a child of the board
  eng::Vec2 elementRootBasePos_;
  float rightEdge_ = 0;
  float bottomEdge_ = 0;
  float leftEdge_ = 0;
  float topEdge_ = 0;
  float lockTimer_ = 0;
  float boardWidth_ = kBoardWidth;
  eng::RefPtr<BaseBall> flyingBall_;
  float subStepTime_ = kSubStepTime;
  float frameTimeCap_ = kFrameTimeCap;
  eng::RefPtr<BaseBall> landedBall_;
  eng::RefVector<MyTile> allTiles_;
  std::vector<eng::RefPtr<BaseBall>> pendingFlyers_;
  int fallenBallCount_ = 0;
  std::vector<ColorType> colorsOnBoard_;
  std::vector<std::vector<MyTile*>> initTiles_;
  std::vector<MyTile*> fallSeeds_;
  std::vector<MyTile*> tilesToRemove_;
  std::vector<eng::RefPtr<BaseBall>> fallingBalls_;
  std::vector<BottomBucket*> buckets_;  // children of the board
  eng::RefPtr<ColorCollector> colorCollector_;
  eng::Vec2 impactPos_;
  eng::Vec2 impactDirection_;
  bool specialCheckPending_ = false;
  float celebrationTimer_ = kCelebrationTime;
  ShooterLink* shooter_ = nullptr;
  std::unique_ptr<b2World> world_;
  bool landedOnce_ = false;
  GameState gameState_ = GameState::Playing;
  ChargeLink* freeBooster_ = nullptr;
  ChargeLink* fireBallTool_ = nullptr;
  PlaySceneLink* playScene_ = nullptr;
  eng::Node* playExtraTool_ = nullptr;
  float idleTimer_ = 0;
  bool topReflection_ = true;
  bool fallPending_ = false;
  bool hasRoot_ = true;
  eng::Node* wallReference_ = nullptr;  // the row board's; a child of the element root
  std::vector<b2Body*> dividers_;
  float settleTimer_ = 0;
  bool winShown_ = false;
  // Scratch lists of the matching pass, kept to spare allocations.
  std::vector<MyTile*> matchGroup_;
  std::vector<MyTile*> matchVisited_;
};

template <typename Keep>
eng::Vec2 ChessLayout::pickLandingSlot(const std::vector<eng::Vec2>& slots, const eng::Vec2& pos,
                                       Keep keep) {
  int best = -1;
  float bestDistance = 0;
  int nearest = 0;
  float nearestDistance = slots[0].distance(pos);
  for (size_t i = 0; i < slots.size(); ++i) {
    const float d = slots[i].distance(pos);
    if (d < nearestDistance) {
      nearestDistance = d;
      nearest = static_cast<int>(i);
    }
    if (keep(slots[i]) && (best < 0 || d < bestDistance)) {
      best = static_cast<int>(i);
      bestDistance = d;
    }
  }
  return slots[static_cast<size_t>(best >= 0 ? best : nearest)];
}

}  // namespace game
