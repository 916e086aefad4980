#pragma once
// The row board's grid as the level generator sees it: rows of config numbers, 11 cells on
// even rows and 10 on odd rows (odd rows sit half a cell to the right), linked to their six
// neighbours the way the board links them.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/board/BallTypes.h"

namespace levelgen {

inline constexpr int kEvenRowWidth = 11;
inline constexpr int kOddRowWidth = 10;
// A blocker as a config number: kind 10, last digit 1.
inline constexpr int32_t kBlockerNumber = 101;

inline int32_t plainBallNumber(game::ColorType colour) {
  return colour * 10;
}

struct Cell {
  int col = 0;
  int row = 0;
  bool operator==(const Cell&) const = default;
};

class HexGrid {
 public:
  explicit HexGrid(int rows);

  static int rowWidth(int row) { return row % 2 == 0 ? kEvenRowWidth : kOddRowWidth; }
  // The cell's mirror image across the board's centre line (the grid is symmetric).
  static Cell mirror(Cell c) { return {rowWidth(c.row) - 1 - c.col, c.row}; }
  // Horizontal distance of the cell's centre from the centre line, in cell widths.
  static double distanceFromCentre(Cell c);

  int rows() const { return static_cast<int>(rows_.size()); }
  bool contains(Cell c) const;
  int32_t at(Cell c) const { return rows_[c.row][c.col]; }
  void set(Cell c, int32_t number) { rows_[c.row][c.col] = number; }
  bool hasBall(Cell c) const { return at(c) != 0; }
  bool isBlocker(Cell c) const { return at(c) == kBlockerNumber; }
  // The colour of a plain ball; 0 for anything else.
  game::ColorType colourAt(Cell c) const;

  // Every cell, top row first, column 0 first.
  std::vector<Cell> cells() const;
  // The existing neighbours, in the board's order: left, upper left, upper right, right,
  // lower right, lower left.
  std::vector<Cell> neighbours(Cell c) const;
  // The plain balls of one colour linked to `c` (which must hold a plain ball), `c` first.
  std::vector<Cell> group(Cell c) const;

  // Whether each cell holds a ball linked to row 0 by a chain of balls; indexed by flatIndex.
  std::vector<bool> anchored() const;
  // Whether each ball lies next to an empty cell that a shot can reach from below the
  // cluster through empty cells (every ball of the last row counts as reachable).
  std::vector<bool> exposed() const;
  // Empties every cell whose ball is not anchored; returns how many balls went.
  int dropUnanchored();
  // Removes trailing rows without a ball (row 0 always stays).
  void trimEmptyRows();

  int ballCount() const;
  int blockerCount() const;
  int ballsInRow(int row) const;

  size_t flatIndex(Cell c) const { return static_cast<size_t>(c.row) * kEvenRowWidth + c.col; }
  const std::vector<std::vector<int32_t>>& rowsOfNumbers() const { return rows_; }

 private:
  std::vector<std::vector<int32_t>> rows_;
};

}  // namespace levelgen
