#pragma once
// The board of the classic level modes: a cluster hanging from the top of the play field
// on a hexagonal grid of rows (11 cells on even rows, 10 on odd rows, odd rows half a cell to
// the right). Only the lowest ten occupied rows are in view; the cluster scrolls down as it
// shrinks, grows by a row when a shot lands below it, and a shot that reaches the top edge
// sticks to the top row.

#include <vector>

#include "game/board/ChessLayout.h"

namespace game {

class ChessLayoutRow : public ChessLayout {
 public:
  static constexpr int kEvenRowWidth = 11;
  static constexpr int kOddRowWidth = 10;
  static constexpr int kRowsInView = 10;
  static constexpr int kScrollTag = 10;
  static constexpr float kOpeningScrollSpeed = 3000.0f;  // units per second
  static constexpr float kScrollSpeed = 1000.0f;
  static constexpr float kRevealInterval = 1.0f / 30.0f;
  // The window of rows above the lowest ball that special effects pick cells from.
  static constexpr int kGoodTileRows = 8;

  static ChessLayoutRow* create();
  bool init() override;

  // --- the row board's own operations, in slot order ------------------------------------
  virtual void initTileNear(MyTile* tile);
  virtual void fitPosY(bool initial);
  virtual void initNodeInView();
  virtual eng::Vec2 getPosFromIndex(int col, int row);
  virtual eng::Vec2 getPosFromIndex(const eng::Vec2& point);
  virtual eng::Vec2 getIndexFromPos(const eng::Vec2& point);
  virtual void initWitchColor();
  virtual BaseBall* getBallAtIndex(int col, int row);
  virtual std::array<eng::Vec2, 6> getNearIndex(int col, int row);
  virtual void addLineMark(int row);
  virtual void showStartEffect(float dt);
  virtual void addNewRow();
  virtual void checkAddTopStar();

  // --- overrides ------------------------------------------------------------------------
  MyTile* getGoodTile(bool wantEmpty, bool strict, bool excludeSpecial) override;
  void setPlayScene(PlaySceneLink* scene) override;
  void addFlyBallToElemetRoot(BaseBall* ball) override;
  CellList getMayTouchTiles(BaseBall* ball) override;
  CellList getTilesNearTile(MyTile* tile) override;
  eng::Vec2 getIndexFromPos(float x, float y) override;
  void initBalls() override;
  MyTile* getTile(int col, int row) override;
  void afterBallFall() override;
  bool checkTopWall(BaseBall* ball) override;
  void gameSuccess() override;

  // --- state ----------------------------------------------------------------------------
  const TileRows& getRows() const { return rows_; }
  int getRowCount() const { return static_cast<int>(rows_.size()); }
  int getOccupiedRowCount() const { return occupiedRowCount_; }
  static int rowWidth(int row) { return row % 2 == 0 ? kEvenRowWidth : kOddRowWidth; }

 protected:
  ChessLayoutRow() = default;
  template <typename T, typename... A>
  friend T* eng::createAutoreleased(A&&...);

 private:
  // Creates, registers and links the cells of a new last row.
  std::vector<MyTile*>& appendRow(int width);
  bool rowHasBall(int row) const;
  int lowestRowWithBall() const;
  eng::Vec2 toElementRoot(BaseBall* ball) const;
  void placeBallAt(BaseBall* ball, int col, int row);

  TileRows rows_;
  int occupiedRowCount_ = 0;
  bool reportedBadNumber_ = false;
  bool topStarsPlaced_ = false;
};

}  // namespace game
