#pragma once
// One cluster of the turning boards: a hexagonal grid node of 2n + 1 rows centred on its
// root. The centre cell (n, n) sits at the node's origin, so the cluster turns (or slides)
// about its root simply by turning (or moving) the node. Long rows (2n + 1 cells) are the
// rows of the centre row's parity; the short rows between them (2n cells) sit half a cell
// to the right.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/base/RefVector.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"
#include "game/board/ChessLayout.h"

namespace game {

class MyTile;

// The config numbers of some rows of "tile_grid", in file order.
using LevelRows = std::vector<std::vector<int32_t>>;

class ChessLayoutSingleRound : public eng::Node {
 public:
  static ChessLayoutSingleRound* create(int n, float rowHeight);
  using eng::Node::init;
  bool init(int n, float rowHeight);

  // The cell (col, row), or null outside the grid.
  MyTile* getTile(int col, int row) const;
  const TileRows& getAllTiles() const { return tiles_; }

  // Node coordinates of the centre of cell (col, row); a point is truncated to integers.
  eng::Vec2 getPosFromIndex(int col, int row) const;
  eng::Vec2 getPosFromIndex(const eng::Vec2& point) const;
  // The (col, row) under a node point, as a point; it may lie outside the grid.
  eng::Vec2 getIndexFromPos(float x, float y) const;
  eng::Vec2 getIndexFromPos(const eng::Vec2& point) const;

  // Fills the grid from the rows of one cluster of the level, whose root is entry
  // (root.x, root.y) of them, so that the root lands on the centre cell; every cell is also
  // recorded on `board` under its level-file place (column, firstRow + row). False when the
  // root is not given, there are no rows, or a ball falls outside the grid (the balls
  // placed before it stay). An undecodable number leaves its cell empty; its message is
  // shown once while `*badNumberShown` is false, which it then becomes.
  bool initBalls(const LevelRows& rows, const eng::Vec2& root, int firstRow, ChessLayout* board,
                 bool* badNumberShown = nullptr);

  eng::Vec2 getCenterIndex() const { return {centerCol_, centerRow_}; }
  int getRadius() const { return n_; }
  float getRowHeight() const { return rowHeight_; }
  // How many cells row `row` holds (0 outside the grid).
  int rowWidth(int row) const;

 private:
  // Links a cell to its existing neighbours, both ways.
  void initTileNear(MyTile* tile);
  bool isLongRow(int row) const { return row % 2 == n_ % 2; }

  TileRows tiles_;
  eng::RefVector<MyTile> keep_;  // the node keeps its cells
  float centerCol_ = 0;
  float centerRow_ = 0;
  float rowHeight_ = ChessLayout::kRowHeight;
  int n_ = 0;
};

}  // namespace game
