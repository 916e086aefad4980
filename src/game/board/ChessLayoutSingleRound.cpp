/*
 * Builds a hexagonal cell grid around a node's origin and fills it with balls from level rows.
 * Creation lays out the cells and links neighbours, so filling must come afterwards and relies on
 * the finished grid. Index and position conversions share the radius, the row height and the
 * alternation of long and short rows. During filling, each level entry is shifted so that the root
 * meets the centre, and its cell is registered with the board.
 */
#include "game/board/ChessLayoutSingleRound.h"

#include <cstdlib>

#include "engine/base/Log.h"
#include "game/balls/BaseBall.h"
#include "game/board/GameRuler.h"
#include "game/board/MyTile.h"

namespace game {

namespace {
constexpr const char* kTag = "ChessLayoutSingleRound";

// Whether a config number can be read (see GameRuler::createBallWithConfigNumber).
bool decodes(int32_t n) {
  // The last decimal digit decides: 12 passes, 14 does not, and negatives fail first.
  return n >= 0 && n % 10 <= 3;
}
}  // namespace

ChessLayoutSingleRound* ChessLayoutSingleRound::create(int n, float rowHeight) {
  return eng::createAutoreleased<ChessLayoutSingleRound>(n, rowHeight);
}

bool ChessLayoutSingleRound::init(int n, float rowHeight) {
  if (!eng::Node::init() || n < 0) return false;
  n_ = n;
  centerCol_ = static_cast<float>(n);
  centerRow_ = static_cast<float>(n);
  rowHeight_ = rowHeight;
  const int rows = 2 * n + 1;
  tiles_.assign(static_cast<size_t>(rows), {});
  for (int r = 0; r < rows; ++r) {
    auto& line = tiles_[static_cast<size_t>(r)];
    const int width = rowWidth(r);
    line.reserve(static_cast<size_t>(width));
    for (int c = 0; c < width; ++c) {
      MyTile* tile = MyTile::create(c, r);
      tile->setPosInBoard(getPosFromIndex(c, r));
      keep_.pushBack(tile);
      line.push_back(tile);
    }
  }
  // Linking waits for a second pass because a cell's right and lower neighbours do not exist while
  // the grid is being built.
  for (auto& line : tiles_) {
    for (MyTile* tile : line) initTileNear(tile);
  }
  return true;
}

int ChessLayoutSingleRound::rowWidth(int row) const {
  if (row < 0 || row > 2 * n_) return 0;
  // With n = 2, rows 0, 2 and 4 hold five cells and rows 1 and 3 hold four.
  return isLongRow(row) ? 2 * n_ + 1 : 2 * n_;
}

MyTile* ChessLayoutSingleRound::getTile(int col, int row) const {
  if (row < 0 || row >= static_cast<int>(tiles_.size())) return nullptr;
  const auto& line = tiles_[static_cast<size_t>(row)];
  if (col < 0 || col >= static_cast<int>(line.size())) return nullptr;
  return line[static_cast<size_t>(col)];
}

eng::Vec2 ChessLayoutSingleRound::getPosFromIndex(int col, int row) const {
  const float shift = isLongRow(row) ? 0.0f : 0.5f;
  // Row 0 is the top, since y falls as the row grows. With n = 2, cell (2, 1) sits half a diameter
  // right of the origin and one row height above it.
  return {(static_cast<float>(col - n_) + shift) * ChessLayout::kBallDiameter,
          static_cast<float>(n_ - row) * rowHeight_};
}

eng::Vec2 ChessLayoutSingleRound::getPosFromIndex(const eng::Vec2& point) const {
  return getPosFromIndex(static_cast<int>(point.x), static_cast<int>(point.y));
}

eng::Vec2 ChessLayoutSingleRound::getIndexFromPos(float x, float y) const {
  // Adding 0.5 before the cast rounds non-negative values to the nearest row.
  const int row = static_cast<int>(static_cast<float>(n_) - y / rowHeight_ + 0.5f);
  // abs keeps the remainder at 0 or 1 for rows above the centre, where the difference is negative.
  const float shift = 0.5f * static_cast<float>(std::abs(row - n_) % 2);
  const int col =
      static_cast<int>(x / ChessLayout::kBallDiameter - shift + static_cast<float>(n_) + 0.5f);
  return {static_cast<float>(col), static_cast<float>(row)};
}

eng::Vec2 ChessLayoutSingleRound::getIndexFromPos(const eng::Vec2& point) const {
  return getIndexFromPos(point.x, point.y);
}

void ChessLayoutSingleRound::initTileNear(MyTile* tile) {
  const int c = tile->getCol();
  const int r = tile->getRow();
  // The row above and below a long row reaches half a cell further left.
  const int d = isLongRow(r) ? -1 : 0;
  // The entries follow the direction numbering passed to setNearTile, so both arrays must keep
  // this order. With n = 2, long-row cell (2, 2) has upper neighbours (1, 1) and (2, 1); short-row
  // cell (1, 1) has (1, 0) and (2, 0).
  const int cols[MyTile::kDirectionCount] = {c - 1, c + d, c + d + 1, c + 1, c + d + 1, c + d};
  const int rows[MyTile::kDirectionCount] = {r, r - 1, r - 1, r, r + 1, r + 1};
  for (int i = 0; i < MyTile::kDirectionCount; ++i) {
    if (MyTile* near = getTile(cols[i], rows[i])) tile->setNearTile(near, i, true);
  }
}

bool ChessLayoutSingleRound::initBalls(const LevelRows& rows, const eng::Vec2& root, int firstRow,
                                       ChessLayout* board, bool* badNumberShown) {
  if (root.x < 0 || root.y < 0 || rows.empty()) return false;
  const int rootCol = static_cast<int>(root.x);
  const int rootRow = static_cast<int>(root.y);
  for (size_t k = 0; k < rows.size(); ++k) {
    const int row = static_cast<int>(k);
    for (size_t j = 0; j < rows[k].size(); ++j) {
      const int col = static_cast<int>(j);
      const int32_t number = rows[k][j];
      BaseBall* ball = nullptr;
      // After the first bad number sets the flag, later ones skip creation; with a null flag every
      // one is passed on.
      if (decodes(number) || !badNumberShown || !*badNumberShown) {
        if (!decodes(number) && badNumberShown) *badNumberShown = true;
        ball = GameRuler::createBallWithConfigNumber(number);
      }
      // With n = 2 and root (3, 1), entry (4, 0) goes to cell (3, 1).
      MyTile* tile = getTile(col - rootCol + n_, row - rootRow + n_);
      if (ball) {
        // Only a ball makes an outside place a failure; entries without one are passed over.
        if (!tile) {
          ENG_LOGW(kTag, "\"tile_grid\" (%d, %d) lies outside its cluster; the rest is left out",
                   col, firstRow + row);
          return false;
        }
        addChild(ball, GameRuler::getZOrderByBallType(ball->getBallType()));
        tile->setBaseBall(ball);
        ball->setPosInBoard(tile->getPosInBoard());
        ball->initNode();
      }
      // Cells left without a ball are registered too, but grid cells that no entry maps to are
      // not.
      if (tile && board) board->setInitTile(tile, col, firstRow + row);
    }
  }
  return true;
}

}  // namespace game
