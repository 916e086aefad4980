#pragma once
// The board as numbers: the final grid in the level file's own encoding for the report.
// The bot's copy of the grid is GridModel.

#include <cstdint>
#include <vector>

#include "game/board/BallTypes.h"
#include "sim/GridModel.h"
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

}  // namespace sim
