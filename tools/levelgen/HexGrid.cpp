/*
 * Holds a board as rows of numbers, 0 for an empty cell, and answers which cells touch, match,
 * hang from the top or can be reached from below. group, anchored and exposed are flood fills over
 * neighbours that mark a cell when it is pushed, so none is pushed twice. The flags they use are
 * indexed by flatIndex, and those returned go stale once the board changes.
 */
#include "HexGrid.h"

#include <cmath>

namespace levelgen {

HexGrid::HexGrid(int rows) {
  for (int r = 0; r < rows; ++r) rows_.emplace_back(static_cast<size_t>(rowWidth(r)), 0);
}

// Odd rows sit half a cell to the right. Column 5 of row 0 is on the centre line, while columns 4
// and 5 of row 1 are both 0.5 away.
double HexGrid::distanceFromCentre(Cell c) {
  const double x = c.col + (c.row % 2 == 0 ? 0.0 : 0.5);
  return std::fabs(x - 5.0);
}

bool HexGrid::contains(Cell c) const {
  return c.row >= 0 && c.row < rows() && c.col >= 0 && c.col < rowWidth(c.row);
}

// A plain ball is its colour times ten: 20 is colour 2, while 21 and 100 have no colour.
game::ColorType HexGrid::colourAt(Cell c) const {
  const int32_t n = at(c);
  return n > 0 && n % 10 == 0 && n / 10 <= 9 ? n / 10 : game::kColorNone;
}

std::vector<Cell> HexGrid::cells() const {
  std::vector<Cell> out;
  out.reserve(static_cast<size_t>(rows()) * kEvenRowWidth);
  for (int r = 0; r < rows(); ++r) {
    for (int c = 0; c < rowWidth(r); ++c) out.push_back({c, r});
  }
  return out;
}

std::vector<Cell> HexGrid::neighbours(Cell c) const {
  // The half-cell shift decides which columns touch above and below: column 5 touches 4 and 5 from
  // an even row, 5 and 6 from an odd one.
  const int s = c.row % 2 == 0 ? -1 : 0;
  const Cell around[6] = {{c.col - 1, c.row},         {c.col + s, c.row - 1},
                          {c.col + s + 1, c.row - 1}, {c.col + 1, c.row},
                          {c.col + s + 1, c.row + 1}, {c.col + s, c.row + 1}};
  std::vector<Cell> out;
  out.reserve(6);
  for (const Cell& n : around) {
    if (contains(n)) out.push_back(n);
  }
  return out;
}

std::vector<Cell> HexGrid::group(Cell c) const {
  const game::ColorType colour = colourAt(c);
  std::vector<Cell> out;
  if (colour == game::kColorNone) return out;
  std::vector<bool> seen(static_cast<size_t>(rows()) * kEvenRowWidth, false);
  std::vector<Cell> stack = {c};
  seen[flatIndex(c)] = true;
  while (!stack.empty()) {
    const Cell at = stack.back();
    stack.pop_back();
    out.push_back(at);
    for (const Cell& n : neighbours(at)) {
      if (!seen[flatIndex(n)] && colourAt(n) == colour) {
        seen[flatIndex(n)] = true;
        stack.push_back(n);
      }
    }
  }
  return out;
}

std::vector<bool> HexGrid::anchored() const {
  std::vector<bool> held(static_cast<size_t>(rows()) * kEvenRowWidth, false);
  std::vector<Cell> stack;
  // The row test comes first because rowWidth(0) is not zero on a grid without rows, and the loop
  // would then read a missing row.
  for (int c = 0; rows() > 0 && c < rowWidth(0); ++c) {
    if (hasBall({c, 0})) {
      held[flatIndex({c, 0})] = true;
      stack.push_back({c, 0});
    }
  }
  while (!stack.empty()) {
    const Cell at = stack.back();
    stack.pop_back();
    for (const Cell& n : neighbours(at)) {
      if (!held[flatIndex(n)] && hasBall(n)) {
        held[flatIndex(n)] = true;
        stack.push_back(n);
      }
    }
  }
  return held;
}

// The fill starts in the empty cells of the bottom row and passes through empty cells only; a ball
// is flagged but stops it. Balls that face just a closed pocket stay unflagged, while those in the
// bottom row are always flagged.
std::vector<bool> HexGrid::exposed() const {
  const size_t size = static_cast<size_t>(rows()) * kEvenRowWidth;
  std::vector<bool> reached(size, false);
  std::vector<bool> out(size, false);
  if (rows() == 0) return out;
  std::vector<Cell> stack;
  const int last = rows() - 1;
  for (int c = 0; c < rowWidth(last); ++c) {
    const Cell cell{c, last};
    if (hasBall(cell)) {
      out[flatIndex(cell)] = true;
    } else {
      reached[flatIndex(cell)] = true;
      stack.push_back(cell);
    }
  }
  while (!stack.empty()) {
    const Cell at = stack.back();
    stack.pop_back();
    for (const Cell& n : neighbours(at)) {
      if (hasBall(n)) {
        out[flatIndex(n)] = true;
      } else if (!reached[flatIndex(n)]) {
        reached[flatIndex(n)] = true;
        stack.push_back(n);
      }
    }
  }
  return out;
}

// One pass is enough: a held ball never hangs from an unheld one, so clearing those leaves the
// flags right.
int HexGrid::dropUnanchored() {
  const std::vector<bool> held = anchored();
  int dropped = 0;
  for (const Cell& c : cells()) {
    if (hasBall(c) && !held[flatIndex(c)]) {
      set(c, 0);
      ++dropped;
    }
  }
  return dropped;
}

// Only rows at the bottom go, so the remaining cells keep their row numbers, and one row stays
// even if it is empty.
void HexGrid::trimEmptyRows() {
  while (rows() > 1 && ballsInRow(rows() - 1) == 0) rows_.pop_back();
}

// Blockers count too; subtract blockerCount() to leave them out.
int HexGrid::ballCount() const {
  int n = 0;
  for (int r = 0; r < rows(); ++r) n += ballsInRow(r);
  return n;
}

int HexGrid::blockerCount() const {
  int n = 0;
  for (const Cell& c : cells()) n += isBlocker(c) ? 1 : 0;
  return n;
}

int HexGrid::ballsInRow(int row) const {
  int n = 0;
  for (int32_t number : rows_[static_cast<size_t>(row)]) n += number != 0 ? 1 : 0;
  return n;
}

}  // namespace levelgen
