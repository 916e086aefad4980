/*
 * Turns a live board into two number grids for the report, one of config numbers and one of buff
 * values. The same template walks the board's tiles once for each grid, with a different function
 * applied to the ball on each tile. Trimming looks at the balls, not at the numbers, so both grids
 * come out with the same shape.
 */
#include "sim/BoardCodec.h"

#include <algorithm>

#include "game/balls/BaseBall.h"
#include "game/board/ChessLayout.h"
#include "game/board/GameRuler.h"
#include "game/board/MyTile.h"

namespace sim {

using game::BallType;
using game::BuffType;

int32_t configNumberOf(const game::BaseBall* ball) {
  if (!ball) return 0;
  const BallType kind = ball->getBallType();
  switch (kind) {
    case BallType::Normal:
      return ball->getColorType() * 10;
    case BallType::DoubleColor:
      return 2;
    case BallType::Vortex:
      return ball->getInfluenceCount() * 10 + 3;
    default:
      return static_cast<int32_t>(kind) * 10 + 1;
  }
}

namespace {

// Every cell of the board at its (col, row), rows as wide as their widest cell.
template <typename Fill>
std::vector<std::vector<Fill>> byCell(game::ChessLayout* board, Fill empty,
                                      Fill (*of)(const game::BaseBall*)) {
  std::vector<std::vector<Fill>> rows;
  if (!board) return rows;
  int lastWithBall = -1;
  for (game::MyTile* tile : board->getAllTiles()) {
    const int row = tile->getRow();
    const int col = tile->getCol();
    if (row < 0 || col < 0) continue;
    if (static_cast<int>(rows.size()) <= row) rows.resize(static_cast<size_t>(row) + 1);
    auto& line = rows[static_cast<size_t>(row)];
    // Tiles may come in any order, as a row widens on demand and skipped columns hold `empty`.
    if (static_cast<int>(line.size()) <= col) line.resize(static_cast<size_t>(col) + 1, empty);
    line[static_cast<size_t>(col)] = of(tile->getBaseBall());
    if (tile->getBaseBall()) lastWithBall = std::max(lastWithBall, row);
  }
  // With the last ball in row 4, five rows stay; tiles without a single ball leave just row 0, and
  // no tiles leave nothing.
  rows.resize(static_cast<size_t>(std::max(lastWithBall + 1, rows.empty() ? 0 : 1)));
  return rows;
}

int32_t buffOf(const game::BaseBall* ball) {
  return ball ? static_cast<int32_t>(ball->getBuffType()) : 0;
}

}  // namespace

BoardReport encodeBoard(game::ChessLayout* board) {
  BoardReport out;
  out.grid = byCell<int32_t>(board, 0, &configNumberOf);
  out.buffs = byCell<int32_t>(board, 0, &buffOf);
  return out;
}

}  // namespace sim
