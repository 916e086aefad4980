#pragma once
// The board as numbers: the final grid in the level file's own encoding for the report,
// and a plain copy of the grid that the bot can change freely while it weighs a shot.

#include <cstdint>
#include <vector>

#include "game/board/BallTypes.h"
#include "sim/SimReport.h"

namespace game {
class BaseBall;
class ChessLayout;
}  // namespace game

namespace sim {

// The config number a level file would write for this ball: a plain ball of colour c is
// c × 10, a double-colour ball 2, a vortex counting n is n × 10 + 3, any other kind k is
// k × 10 + 1; 0 for no ball.
int32_t configNumberOf(const game::BaseBall* ball);

// The grid of the board, level-file rows (row 0 the top) and columns, each row as wide as
// the board's row; rows after the last ball are left out.
BoardReport encodeBoard(game::ChessLayout* board);

// One cell of the bot's copy of the row board.
struct ModelBall {
  bool present = false;
  game::BallType kind = game::BallType::Normal;
  game::ColorType colour = game::kColorNone;
  game::ColorType second = game::kColorNone;  // a double-colour ball's colours: both set
  game::BuffType buff = game::BuffType::None;
  bool visible = true;

  bool matches(game::ColorType c) const;
};

// The row board's grid: 11 cells on even rows, 10 on odd rows, odd rows half a cell right.
class GridModel {
 public:
  static GridModel fromBoard(game::ChessLayout* board);
  static int rowWidth(int row) { return row % 2 == 0 ? 11 : 10; }

  int rows() const { return static_cast<int>(cells_.size()); }
  bool inside(int col, int row) const {
    return row >= 0 && row < rows() && col >= 0 && col < rowWidth(row);
  }
  ModelBall& at(int col, int row) {
    return cells_[static_cast<size_t>(row)][static_cast<size_t>(col)];
  }
  const ModelBall& at(int col, int row) const {
    return cells_[static_cast<size_t>(row)][static_cast<size_t>(col)];
  }
  // Adds empty rows until `row` exists.
  void growTo(int row);
  // The six neighbours (left, upper left, upper right, right, lower right, lower left) that
  // lie inside the grid.
  std::vector<Cell> neighbours(int col, int row) const;

  struct Outcome {
    int matched = 0;       // the group of the shot's colour, the shot included (0 if < 3)
    int group = 0;         // the same group's size even when too small to clear
    int fell = 0;          // balls that lose their hold afterwards
    int topFreed = 0;      // cells of row 0 emptied by the shot
    int targetsFreed = 0;  // animals, witches and roots cleared or dropped
  };
  // Puts a ball of `kind` and `colour` into (col, row) and runs the plain rules on the copy:
  // a group of three or more of its colour clears (an ice shell only cracks), then
  // whatever no longer hangs from row 0 or a firm ball drops.
  Outcome play(int col, int row, game::BallType kind, game::ColorType colour);

  int countTopRow() const;

 private:
  std::vector<std::vector<ModelBall>> cells_;
};

}  // namespace sim
