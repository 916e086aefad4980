#pragma once
// Rules every generated board keeps, in the terms the board itself uses: which balls hang
// from what, which cells a shot can open up, and which cells the board groups into one
// object of several cells.

#include <vector>

#include "HexGrid.h"

namespace levelgen {

// What a cell holds, as far as the rules care.
bool isPlain(const HexGrid& grid, Cell c);
game::BallType kindAt(const HexGrid& grid, Cell c);  // Normal for plain balls and empty cells
bool isRoot(const HexGrid& grid, Cell c);

// The cells of an object of `kind` whose first cell in board order is `anchor`, in the
// order the board takes them: animal 3 one cell; animal 4 and the bomb creator the
// anchor, its lower left and lower right; animal 5 the anchor, its right and lower right;
// animal 6 and the witch the anchor's lower right and its six neighbours. Empty when a
// cell of the shape lies outside the grid.
std::vector<Cell> objectShape(game::BallType kind, Cell anchor, const HexGrid& grid);

// Whether each ball (by flatIndex) hangs from a firm cell through a chain of balls: row 0
// on the row board, the root balls on the boards of clusters.
std::vector<bool> heldFrom(const HexGrid& grid, const std::vector<Cell>& firm);
std::vector<Cell> topRowBalls(const HexGrid& grid);
std::vector<Cell> rootCells(const HexGrid& grid);

// The cells a player can open up: starting where shots come from (the bottom of a row
// board; every edge of a board of clusters, which turn and slide), through empty cells and
// plain balls, which matching clears. Indexed by flatIndex.
std::vector<bool> openRegion(const HexGrid& grid, bool fromEveryEdge);
// Whether a shot can come to rest next to one of the cells once the open region is clear.
bool reachable(const HexGrid& grid, const std::vector<bool>& open, const std::vector<Cell>& cells);

// Distance in steps on the hex grid (rows with odd index sit half a cell to the right).
int hexDistance(Cell a, Cell b);

}  // namespace levelgen
