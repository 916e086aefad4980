/*
 * Builds a value-only copy of the live board and answers geometry and support questions on it, so
 * shots can be tried without touching the game. The copy starts in fromBoard, which picks the
 * shape, fills the cells from the tiles, groups the tiles of each larger object and only then
 * works out what hangs loose, since that check needs the finished cells. The row board grows as
 * tiles are met, while the cluster has its full size from the start. Both keep their cells in one
 * flat vector addressed through index().
 */
#include "sim/GridModel.h"

#include <algorithm>

#include "game/balls/BaseBall.h"
#include "game/balls/BaseExtraBall.h"
#include "game/board/ChessLayout.h"
#include "game/board/ChessLayoutFly.h"
#include "game/board/ChessLayoutRound.h"
#include "game/board/GameRuler.h"
#include "game/board/MyTile.h"

namespace sim {

using game::BallType;
using game::BuffType;

namespace {
constexpr float kDiameter = 104.0f;
// Half the square root of three times the diameter (0.8660254 × 104), the spacing at which balls
// in staggered rows just touch.
constexpr float kRowHeight = 90.06664f;
}  // namespace

// A honeycombed ball matches no colour, even its own, and a colourless ball does not match a
// colourless query.
bool ModelBall::matches(game::ColorType c) const {
  if (!present || buff == BuffType::Honeycomb) return false;
  if (kind == BallType::DoubleColor) return c == colour || c == second;
  return colour != game::kColorNone && colour == c;
}

GridModel GridModel::cluster() {
  GridModel m;
  m.shape_ = Shape::Cluster;
  m.rows_ = kClusterRows;
  // The index of the first cell past the last row is also the number of cells.
  m.cells_.resize(m.index(0, kClusterRows));
  return m;
}

// Never shrinks: with 2 rows, growTo(4) gives 5 and growTo(1) does nothing.
void GridModel::growTo(int row) {
  if (shape_ != Shape::Rows || row < rows_) return;
  rows_ = row + 1;
  cells_.resize(index(0, rows_));
}

std::vector<Cell> GridModel::neighbours(int col, int row) const {
  Cell around[6];
  const int n = neighbours(col, row, around);
  return std::vector<Cell>(around, around + n);
}

// The id is the position in both objects_ and parts_, so the two must grow together. Parts off the
// grid stay in the list but tag no cell.
int GridModel::addObject(BallType kind, const std::vector<Cell>& parts, game::ColorType colour) {
  const int id = static_cast<int>(objects_.size());
  objects_.push_back({kind, colour, false});
  parts_.push_back(parts);
  for (const Cell& c : parts) {
    if (inside(c.col, c.row)) at(c.col, c.row).object = id;
  }
  return id;
}

// On the row board y falls from the top edge: cell (0, 0) is centred at (52, -52), and cell (0,
// 1), shifted half a ball, at about (104, -142).
eng::Vec2 GridModel::centreOf(int col, int row) const {
  const float shift = 0.5f * static_cast<float>(row % 2);
  if (shape_ == Shape::Rows) {
    return {(static_cast<float>(col) + 0.5f + shift) * kDiameter,
            -kDiameter / 2 - static_cast<float>(row) * kRowHeight};
  }
  return {(static_cast<float>(col - kClusterRadius) + shift) * kDiameter,
          static_cast<float>(kClusterRadius - row) * kRowHeight};
}

// Picks the row by height alone, then the nearest column in it; adding a half before the cast
// rounds to nearest. The result is not checked against the grid, so a point off the board can give
// a cell that does not exist.
Cell GridModel::cellAt(const eng::Vec2& p) const {
  if (shape_ == Shape::Rows) {
    const float fromTop = -kDiameter / 2 - p.y;
    const int row = static_cast<int>(static_cast<float>(fromTop / 90.06664) + 0.5);
    const float across = p.x / kDiameter;
    return {static_cast<int>(static_cast<float>(across - 0.5 - 0.5 * (row % 2)) + 0.5), row};
  }
  const int n = kClusterRadius;
  const int row = static_cast<int>(static_cast<float>(n) - p.y / kRowHeight + 0.5f);
  const float shift = 0.5f * static_cast<float>(std::abs(row - n) % 2);
  return {static_cast<int>(p.x / kDiameter - shift + static_cast<float>(n) + 0.5f), row};
}

void GridModel::findTurnCells() {
  turnCells_.clear();
  wheelCells_.clear();
  for (int r = 0; r < rows_; ++r) {
    for (int c = 0; c < width(r); ++c) {
      const BallType kind = cells_[index(c, r)].kind;
      if (cells_[index(c, r)].present && (kind == BallType::Vortex || kind == BallType::ThreeEye ||
                                          kind == BallType::AreaColorCreator))
        turnCells_.push_back({c, r});
      if (cells_[index(c, r)].present &&
          (kind == BallType::WheelClockwise || kind == BallType::WheelCounter))
        wheelCells_.push_back({c, r});
    }
  }
  turnCellsKnown_ = true;
}

bool GridModel::anchors(int col, int row) const {
  const ModelBall& b = at(col, row);
  return b.present &&
         ((shape_ == Shape::Rows && row == 0) || game::GameRuler::isFirmBallType(b.kind));
}

// Floods outwards from the anchors through touching balls; whatever is present but unreached is
// loose. With no anchor at all, every ball is loose.
std::vector<Cell> GridModel::looseCells() const {
  std::vector<char> held(cells_.size(), 0);
  std::vector<Cell> queue;
  for (int r = 0; r < rows_; ++r) {
    for (int c = 0; c < width(r); ++c) {
      if (anchors(c, r)) {
        held[index(c, r)] = 1;
        queue.push_back({c, r});
      }
    }
  }
  // Walks by index because push_back may reallocate the queue. Marking a cell when it is queued
  // keeps it from entering twice.
  for (size_t i = 0; i < queue.size(); ++i) {
    Cell around[6];
    const int n = neighbours(queue[i].col, queue[i].row, around);
    for (int j = 0; j < n; ++j) {
      char& mark = held[index(around[j].col, around[j].row)];
      if (mark || !at(around[j].col, around[j].row).present) continue;
      mark = 1;
      queue.push_back(around[j]);
    }
  }
  std::vector<Cell> loose;
  for (int r = 0; r < rows_; ++r) {
    for (int c = 0; c < width(r); ++c) {
      if (at(c, r).present && !held[index(c, r)]) loose.push_back({c, r});
    }
  }
  return loose;
}

int GridModel::countTopRow() const {
  if (shape_ != Shape::Rows || rows_ == 0) return 0;
  int n = 0;
  for (int c = 0; c < width(0); ++c) n += at(c, 0).present ? 1 : 0;
  return n;
}

GridModel GridModel::fromBoard(game::ChessLayout* board) {
  if (!board) return GridModel();
  GridModel model = dynamic_cast<game::ChessLayoutRound*>(board) ? cluster() : GridModel();
  // Objects in the order their first cell is met, so a copy never depends on addresses.
  std::vector<std::pair<const game::BaseExtraBall*, std::vector<Cell>>> objects;
  for (game::MyTile* tile : board->getAllTiles()) {
    const int row = tile->getRow();
    const int col = tile->getCol();
    if (row < 0 || col < 0 || col >= model.width(row)) continue;
    model.growTo(row);
    // A cluster ignores growTo, so tiles beyond its fixed rows are dropped here.
    if (row >= model.rows()) continue;
    const game::BaseBall* ball = tile->getBaseBall();
    if (!ball) continue;
    ModelBall& cell = model.at(col, row);
    cell.present = true;
    cell.kind = ball->getBallType();
    cell.colour = ball->getColorType();
    const auto& colours = ball->getColors();
    if (!colours.empty()) {
      cell.colour = colours[0];
      // A single listed colour fills both slots, so matches() never compares against an unset
      // second colour.
      cell.second = colours.size() > 1 ? colours[1] : colours[0];
    }
    cell.buff = ball->getBuffType();
    cell.visible = ball->isVisible();
    cell.count = ball->getInfluenceCount();
    if (const game::BaseExtraBall* extra = ball->getBaseExtraBall()) {
      // Tiles sharing one extra ball are parts of the same object; its address serves only to
      // recognise it.
      auto it = std::find_if(objects.begin(), objects.end(),
                             [extra](const auto& o) { return o.first == extra; });
      if (it == objects.end()) it = objects.insert(objects.end(), {extra, {}});
      it->second.push_back({col, row});
    }
  }
  for (const auto& [extra, parts] : objects) {
    model.addObject(extra->getBallType(), parts, extra->getColorType());
  }
  model.settled_ = model.looseCells().empty();
  model.findTurnCells();
  // A line clear runs level on screen, whatever the cluster's turn.
  if (const eng::Node* root = board->getElementRoot()) {
    const eng::Vec2 origin = root->convertToWorldSpace(eng::Vec2(0, 0));
    // The root's own origin is zero in node space, so this point is already the direction of
    // screen right, with nothing to subtract.
    model.setScreenAcross(root->convertToNodeSpace(origin + eng::Vec2(1, 0)));
    if (model.shape() == Shape::Cluster) {
      ClusterPlace place;
      place.origin = origin;
      // Subtracting the origin removes the root's position and leaves its turn and scale: a root
      // turned a quarter counter-clockwise, unscaled, gives across = (0, 1).
      place.across = root->convertToWorldSpace(eng::Vec2(1, 0)) - origin;
      place.up = root->convertToWorldSpace(eng::Vec2(0, 1)) - origin;
      // The walls are drawn in by a ball's radius so that a ball's centre can be compared with
      // them directly.
      place.left = board->getLeftEdge() + game::ChessLayout::kBallRadius;
      place.right = board->getLeftEdge() + board->getBoardWidth() - game::ChessLayout::kBallRadius;
      place.top = board->getTopEdge() - game::ChessLayout::kBallRadius;
      place.flies = dynamic_cast<game::ChessLayoutFly*>(board) != nullptr;
      model.setClusterPlace(place);
    }
  }
  return model;
}

}  // namespace sim
