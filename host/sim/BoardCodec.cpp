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
    if (static_cast<int>(line.size()) <= col) line.resize(static_cast<size_t>(col) + 1, empty);
    line[static_cast<size_t>(col)] = of(tile->getBaseBall());
    if (tile->getBaseBall()) lastWithBall = std::max(lastWithBall, row);
  }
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

bool ModelBall::matches(game::ColorType c) const {
  if (!present || buff == BuffType::Honeycomb) return false;
  if (kind == BallType::DoubleColor) return c == colour || c == second;
  return colour != game::kColorNone && colour == c;
}

GridModel GridModel::fromBoard(game::ChessLayout* board) {
  GridModel model;
  if (!board) return model;
  for (game::MyTile* tile : board->getAllTiles()) {
    const int row = tile->getRow();
    const int col = tile->getCol();
    if (row < 0 || col < 0 || col >= rowWidth(row)) continue;
    model.growTo(row);
    const game::BaseBall* ball = tile->getBaseBall();
    if (!ball) continue;
    ModelBall& cell = model.at(col, row);
    cell.present = true;
    cell.kind = ball->getBallType();
    cell.colour = ball->getColorType();
    const auto& colours = ball->getColors();
    if (!colours.empty()) {
      cell.colour = colours[0];
      cell.second = colours.size() > 1 ? colours[1] : colours[0];
    }
    cell.buff = ball->getBuffType();
    cell.visible = ball->isVisible();
  }
  return model;
}

void GridModel::growTo(int row) {
  while (rows() <= row) cells_.emplace_back(static_cast<size_t>(rowWidth(rows())));
}

std::vector<Cell> GridModel::neighbours(int col, int row) const {
  const int t = row % 2 == 0 ? -1 : 1;
  const Cell around[6] = {{col - 1, row}, {col, row - 1}, {col + t, row - 1},
                          {col + 1, row}, {col, row + 1}, {col + t, row + 1}};
  std::vector<Cell> out;
  out.reserve(6);
  for (const Cell& c : around) {
    if (inside(c.col, c.row)) out.push_back(c);
  }
  return out;
}

int GridModel::countTopRow() const {
  if (cells_.empty()) return 0;
  int n = 0;
  for (const ModelBall& b : cells_.front()) n += b.present ? 1 : 0;
  return n;
}

GridModel::Outcome GridModel::play(int col, int row, BallType kind, game::ColorType colour) {
  Outcome out;
  if (row < 0 || col < 0 || col >= rowWidth(row)) return out;
  growTo(row);
  const int topBefore = countTopRow();
  auto isTarget = [](const ModelBall& b) {
    return game::GameRuler::checkHasExtraBall(b.kind) || game::GameRuler::isRootType(b.kind);
  };

  ModelBall& shot = at(col, row);
  if (shot.present && isTarget(shot)) ++out.targetsFreed;
  shot = ModelBall{true, kind, colour, game::kColorNone, BuffType::None, true};

  // The group of the shot's colour.
  std::vector<Cell> group{{col, row}};
  std::vector<std::vector<char>> seen(cells_.size());
  for (size_t r = 0; r < cells_.size(); ++r) seen[r].assign(cells_[r].size(), 0);
  seen[static_cast<size_t>(row)][static_cast<size_t>(col)] = 1;
  if (colour != game::kColorNone) {
    for (size_t i = 0; i < group.size(); ++i) {
      for (const Cell& n : neighbours(group[i].col, group[i].row)) {
        char& mark = seen[static_cast<size_t>(n.row)][static_cast<size_t>(n.col)];
        if (mark) continue;
        mark = 1;
        if (at(n.col, n.row).matches(colour)) group.push_back(n);
      }
    }
  }
  out.group = static_cast<int>(group.size());
  if (group.size() >= 3) {
    out.matched = out.group;
    for (const Cell& c : group) {
      ModelBall& b = at(c.col, c.row);
      if (b.buff == BuffType::Ice) {
        b.buff = BuffType::None;
        continue;
      }
      if (isTarget(b)) ++out.targetsFreed;
      b = ModelBall{};
    }
  }

  // What still hangs from row 0 or from a firm ball.
  std::vector<Cell> held;
  for (auto& line : seen) std::fill(line.begin(), line.end(), 0);
  for (int r = 0; r < rows(); ++r) {
    for (int c = 0; c < rowWidth(r); ++c) {
      const ModelBall& b = at(c, r);
      if (b.present && (r == 0 || game::GameRuler::isFirmBallType(b.kind))) {
        seen[static_cast<size_t>(r)][static_cast<size_t>(c)] = 1;
        held.push_back({c, r});
      }
    }
  }
  for (size_t i = 0; i < held.size(); ++i) {
    for (const Cell& n : neighbours(held[i].col, held[i].row)) {
      char& mark = seen[static_cast<size_t>(n.row)][static_cast<size_t>(n.col)];
      if (mark || !at(n.col, n.row).present) continue;
      mark = 1;
      held.push_back(n);
    }
  }
  for (int r = 0; r < rows(); ++r) {
    for (int c = 0; c < rowWidth(r); ++c) {
      ModelBall& b = at(c, r);
      if (!b.present || seen[static_cast<size_t>(r)][static_cast<size_t>(c)]) continue;
      ++out.fell;
      if (isTarget(b)) ++out.targetsFreed;
      b = ModelBall{};
    }
  }
  out.topFreed = std::max(0, topBefore - countTopRow());
  return out;
}

}  // namespace sim
