/*
 * Answers geometric and connectivity questions about a hex board without changing it. Cell numbers
 * are classed as plain, special or root, and neighbour steps turn an anchor into the cells of a
 * larger object. Two flood fills with an explicit stack do the rest: one spreads through balls to
 * find what hangs from firm cells, the other through empty and plain cells to find what shots can
 * open. Both return flags indexed by flatIndex, and reachable expects the flags that openRegion
 * made for the same grid.
 */
#include "BoardRules.h"

#include <algorithm>
#include <cstdlib>

namespace levelgen {

using game::BallType;

bool isPlain(const HexGrid& grid, Cell c) {
  return grid.colourAt(c) != game::kColorNone;
}

BallType kindAt(const HexGrid& grid, Cell c) {
  const int32_t n = grid.at(c);
  // A special number is its type times ten plus one, so 231 gives type 23; numbers with another
  // last digit, zero and negatives count as Normal.
  return n > 0 && n % 10 == 1 ? static_cast<BallType>(n / 10) : BallType::Normal;
}

bool isRoot(const HexGrid& grid, Cell c) {
  const BallType k = kindAt(grid, c);
  return k == BallType::RootRescue || k == BallType::RootMachine;
}

namespace {

// Neighbour `dir` of a cell (0 left, 1 upper left, 2 upper right, 3 right, 4 lower right,
// 5 lower left), whether or not it lies in the grid.
Cell step(Cell c, int dir) {
  // Even rows sit half a cell to the left of odd ones, so their diagonals start one column lower:
  // the upper left of column 5 is column 4 from row 2, but column 5 from row 3.
  const int s = c.row % 2 == 0 ? -1 : 0;
  switch (dir) {
    case 0:
      return {c.col - 1, c.row};
    case 1:
      return {c.col + s, c.row - 1};
    case 2:
      return {c.col + s + 1, c.row - 1};
    case 3:
      return {c.col + 1, c.row};
    case 4:
      return {c.col + s + 1, c.row + 1};
    default:
      return {c.col + s, c.row + 1};
  }
}

}  // namespace

std::vector<Cell> objectShape(BallType kind, Cell anchor, const HexGrid& grid) {
  std::vector<Cell> cells;
  switch (kind) {
    case BallType::Animal3:
      cells = {anchor};
      break;
    case BallType::Animal4:
    case BallType::BombCreator:
      cells = {anchor, step(anchor, 5), step(anchor, 4)};
      break;
    case BallType::Animal5:
      cells = {anchor, step(anchor, 3), step(anchor, 4)};
      break;
    case BallType::Animal6:
    case BallType::Witch: {
      const Cell centre = step(anchor, 4);
      cells = {centre};
      // Direction 1 leads from the centre back to the anchor, so the anchor is among the seven
      // cells.
      for (int dir = 0; dir < 6; ++dir) cells.push_back(step(centre, dir));
      break;
    }
    default:
      return {};
  }
  for (const Cell& c : cells) {
    if (!grid.contains(c)) return {};
  }
  return cells;
}

std::vector<bool> heldFrom(const HexGrid& grid, const std::vector<Cell>& firm) {
  std::vector<bool> held(static_cast<size_t>(grid.rows()) * kEvenRowWidth, false);
  std::vector<Cell> stack;
  for (const Cell& c : firm) {
    if (grid.hasBall(c) && !held[grid.flatIndex(c)]) {
      // Marking a cell as it is pushed keeps it from entering the stack twice, which also absorbs
      // duplicates in `firm`.
      held[grid.flatIndex(c)] = true;
      stack.push_back(c);
    }
  }
  while (!stack.empty()) {
    const Cell at = stack.back();
    stack.pop_back();
    for (const Cell& n : grid.neighbours(at)) {
      if (!held[grid.flatIndex(n)] && grid.hasBall(n)) {
        held[grid.flatIndex(n)] = true;
        stack.push_back(n);
      }
    }
  }
  return held;
}

std::vector<Cell> topRowBalls(const HexGrid& grid) {
  std::vector<Cell> out;
  for (int c = 0; grid.rows() > 0 && c < HexGrid::rowWidth(0); ++c) {
    if (grid.hasBall({c, 0})) out.push_back({c, 0});
  }
  return out;
}

std::vector<Cell> rootCells(const HexGrid& grid) {
  std::vector<Cell> out;
  for (const Cell& c : grid.cells()) {
    if (isRoot(grid, c)) out.push_back(c);
  }
  return out;
}

std::vector<bool> openRegion(const HexGrid& grid, bool fromEveryEdge) {
  std::vector<bool> open(static_cast<size_t>(grid.rows()) * kEvenRowWidth, false);
  std::vector<Cell> stack;
  auto enter = [&](Cell c) {
    // Special balls stop the spread and stay unmarked, which is why reachable looks at the
    // neighbours of a target and not at its own flags.
    if (open[grid.flatIndex(c)] || (grid.hasBall(c) && !isPlain(grid, c))) return;
    open[grid.flatIndex(c)] = true;
    stack.push_back(c);
  };
  for (const Cell& c : grid.cells()) {
    const bool bottom = c.row == grid.rows() - 1;
    const bool edge = c.row == 0 || bottom || c.col == 0 || c.col == HexGrid::rowWidth(c.row) - 1;
    if (fromEveryEdge ? edge : bottom) enter(c);
  }
  while (!stack.empty()) {
    const Cell at = stack.back();
    stack.pop_back();
    for (const Cell& n : grid.neighbours(at)) enter(n);
  }
  return open;
}

bool reachable(const HexGrid& grid, const std::vector<bool>& open, const std::vector<Cell>& cells) {
  for (const Cell& c : cells) {
    if (c.row == grid.rows() - 1) return true;  // a shot comes to rest right under it
    for (const Cell& n : grid.neighbours(c)) {
      if (open[grid.flatIndex(n)]) return true;
    }
  }
  return false;
}

// Works in cube coordinates, whose three differences sum to zero, so the largest absolute one is
// the step count. From column 5, row 2 to column 5, row 4 the differences are 1, 1 and -2, giving
// 2.
int hexDistance(Cell a, Cell b) {
  // Axial coordinates of the offset grid whose odd rows are pushed right.
  auto q = [](Cell c) { return c.col - (c.row - (c.row & 1)) / 2; };
  const int dx = q(a) - q(b);
  const int dz = a.row - b.row;
  const int dy = -dx - dz;
  return std::max({std::abs(dx), std::abs(dy), std::abs(dz)});
}

}  // namespace levelgen
