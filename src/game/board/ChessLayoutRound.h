#pragma once
// The board of the rescue levels. The level file holds one or more clusters, each a run of
// non-empty rows of "tile_grid" around a root; every cluster becomes a grid of its own
// (ChessLayoutSingleRound) hung on a map node. One cluster is in play at a time, the lowest
// in the file first. A shot that strikes it off-centre turns it about its root, the way the
// hit pushes it; balls carried past the walls by the turn are cleared. When nothing is left
// around the root, the root is cleared and the map scrolls on to the next cluster.

#include <array>
#include <vector>

#include "engine/base/RefPtr.h"
#include "game/board/ChessLayout.h"
#include "game/board/ChessLayoutSingleRound.h"

namespace game {

class ChessLayoutRound : public ChessLayout {
 public:
  // Every cluster reaches 20 cells from its root each way (41 rows).
  static constexpr int kClusterRadius = 20;
  // Only the first 11 numbers of a row say whether it is empty and where its root is.
  static constexpr int kRowEntriesRead = 11;
  // Where a cluster hangs on the map: row i of the file lies this far below the top edge,
  // plus (i + 1) rows.
  static constexpr float kFirstRowOffset = 156.0f;
  // The cluster in play is scrolled until its root is this far below the visible top.
  static constexpr float kCentreBelowTop = 728.0f;
  static constexpr float kScrollSpeed = 3000.0f;  // units per second
  static constexpr int kTurnTag = 10;
  static constexpr float kMaxTurn = 120.0f;  // degrees, for a grazing hit
  static constexpr float kTurnEaseRate = 1.2f;
  // A turn that ends sooner creaks the short way.
  static constexpr float kShortCreakBelow = 1.0f;
  // Balls turned below this height are cleared.
  static constexpr float kSweepFloor = 250.0f;
  // Special effects pick cells nearer than this to the root.
  static constexpr float kGoodTileReach = 520.0f;
  // Waiting for the board to come free before the next cluster scrolls in.
  static constexpr float kNextRootRetry = 0.5f;
  static constexpr float kTipsDelay = 0.1f;

  static ChessLayoutRound* create();
  bool init() override;
  void update(float dt) override;

  // --- overrides ------------------------------------------------------------------------
  MyTile* getGoodTile(bool wantEmpty, bool strict, bool excludeSpecial) override;
  void addFlyBallToElemetRoot(BaseBall* ball) override;
  CellList getMayTouchTiles(BaseBall* ball) override;
  CellList getTilesNearTile(MyTile* tile) override;
  eng::Vec2 getIndexFromPos(float x, float y) override;
  void initBalls() override;
  MyTile* getTile(int col, int row) override;
  void afterBallFall() override;
  // Also held from a root's freeing until the next cluster has scrolled into play, so no
  // shot flies at the empty place in between.
  bool getIsLock() const override { return ChessLayout::getIsLock() || nextRootPending_; }

  // --- the round board's own operations, in slot order ----------------------------------
  // Clears the root once nothing is left around it, and moves on; whether it did.
  virtual bool checkClearRoot();
  // The next cluster scrolls in, once the board is no longer locked.
  virtual void checkMoveToNextRoot();
  virtual void stopMoving();
  // Keeps the balls upright on screen while their cluster turns.
  virtual void checkBallRotate();

  // Starts the turn of the last hit; how long it takes (0 for none).
  float affectRoot();
  // Takes the next cluster into play and scrolls to it; how long the scroll takes (0 when no
  // cluster is left).
  float initRootInUse();
  // Clears the balls a turn has carried out of the play area.
  void checkClearBallOutSide();
  std::array<eng::Vec2, 6> getNearIndex(int col, int row) const;

  // --- state ----------------------------------------------------------------------------
  bool getIsTurning() const { return turning_; }
  // A root was freed and the next cluster has not yet been taken into play.
  bool getIsNextRootPending() const { return nextRootPending_; }
  // Set when a shot was put into a cell of the cluster; the after-fall step takes it.
  bool getIsBallAdded() const { return ballAdded_; }
  ChessLayoutSingleRound* getCurrentRound() const { return currentRound_; }
  // The clusters not yet played; the last one comes next.
  const std::vector<eng::RefPtr<ChessLayoutSingleRound>>& getRounds() const { return rounds_; }
  const TileRows& getCurrentTiles() const { return currentTiles_; }
  eng::Node* getMapRoot() const { return mapRoot_; }
  float getLastRotation() const { return lastRotation_; }

 protected:
  ChessLayoutRound() = default;
  template <typename T, typename... A>
  friend T* eng::createAutoreleased(A&&...);

  // The world position of a ball in the cluster.
  eng::Vec2 worldOf(BaseBall* ball) const;
  // The board's after-fall step, straight away or after `seconds`.
  void commonAfterBallFallAfter(float seconds);

  std::vector<eng::RefPtr<ChessLayoutSingleRound>> rounds_;
  TileRows currentTiles_;
  eng::Node* mapRoot_ = nullptr;  // a child of the board
  bool turning_ = false;
  ChessLayoutSingleRound* currentRound_ = nullptr;  // a child of the map root
  eng::Node* extraNode_ = nullptr;
  float lastRotation_ = 0;
  bool ballAdded_ = false;
  bool nextRootPending_ = false;

 private:
  // Builds the cluster of rows [first, first + rows.size()) of the file, whose root is entry
  // `root` of them; null when it could not be filled at all.
  void addRound(const LevelRows& rows, const eng::Vec2& root, int firstRow, float y);

  bool reportedBadNumber_ = false;
};

}  // namespace game
