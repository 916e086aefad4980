/*
 * Holds the editor's boards as two parallel grids, numbers and overlays, and keeps a draft's
 * boards in step with its game type. Cells are changed through set(), which keeps both grids
 * consistent, and objects of several cells are not stored but worked out from the numbers on
 * request.
 */
#include "editor/LevelDraft.h"

#include <algorithm>

#include "levelrules/LevelSheet.h"

namespace editor {

using game::BallType;
using game::GameType;

Board Board::cluster(int32_t root) {
  Board board(kClusterRows);
  board.set({kRootColumn, kRootRow}, root, 0);
  return board;
}

bool Board::contains(Spot s) const {
  return s.row >= 0 && s.row < rows() && s.col >= 0 && s.col < rowWidth(s.row);
}

// A spot outside the board is ignored. Clearing a cell drops its overlay as well, so an empty cell
// does not keep a buff.
void Board::set(Spot s, int32_t number, int32_t buff) {
  if (!contains(s)) return;
  numbers_[s.row][s.col] = number;
  buffs_[s.row][s.col] = number == 0 ? 0 : buff;
}

void Board::ensureRows(int rows) {
  while (this->rows() < rows) {
    // The row count before the append is the index of the new row, which decides whether it gets
    // 11 or 10 cells. Both grids grow together.
    const size_t width = static_cast<size_t>(rowWidth(this->rows()));
    numbers_.emplace_back(width, 0);
    buffs_.emplace_back(width, 0);
  }
}

int Board::usedRows() const {
  // Walks up from the bottom; a last ball in row 6 gives 7.
  for (int r = rows(); r > 0; --r) {
    const auto& row = numbers_[r - 1];
    if (std::any_of(row.begin(), row.end(), [](int32_t n) { return n != 0; })) return r;
  }
  return 0;
}

int Board::ballCount() const {
  int n = 0;
  for (const auto& row : numbers_)
    n += static_cast<int>(std::count_if(row.begin(), row.end(), [](int32_t v) { return v != 0; }));
  return n;
}

// Grouping is left to levelrules, which gets a copy of the whole grid on each call. The first
// object with a part at this spot gives the cells.
std::vector<Spot> Board::objectAt(Spot s) const {
  if (number(s) == 0) return {};
  levelrules::LevelSheet sheet;
  sheet.grid = numbers_;
  for (const levelrules::SheetObject& object : levelrules::objectsOf(sheet)) {
    for (const levelrules::At& p : object.parts) {
      if (p.col != s.col || p.row != s.row) continue;
      std::vector<Spot> cells;
      for (const levelrules::At& q : object.parts) cells.push_back({q.col, q.row});
      return cells;
    }
  }
  return {};
}

bool LevelDraft::usesClusters() const {
  return mode == GameType::Rescue || mode == GameType::Machines;
}

int32_t LevelDraft::rootNumber() const {
  if (mode == GameType::Rescue) return ballNumber(BallType::RootRescue);
  if (mode == GameType::Machines) return ballNumber(BallType::RootMachine);
  return 0;
}

// Row boards ignore the index. Otherwise it is clamped, which needs at least one cluster in the
// draft; changeMode() sees to that.
Board& LevelDraft::board(int index) {
  if (!usesClusters()) return rowBoard;
  return clusters[static_cast<size_t>(std::clamp(index, 0, boardCount() - 1))];
}

// The other overload modifies nothing, so the cast merely shares its lookup.
const Board& LevelDraft::board(int index) const {
  return const_cast<LevelDraft&>(*this).board(index);
}

LevelDraft newDraft(GameType mode) {
  LevelDraft draft;
  changeMode(draft, mode);
  return draft;
}

void changeMode(LevelDraft& draft, GameType mode) {
  draft.mode = mode;
  const int32_t root = draft.rootNumber();
  // Row types have no root and leave the clusters as they are for a later switch back.
  if (root == 0) return;
  if (draft.clusters.empty()) draft.clusters.push_back(Board::cluster(root));
  for (Board& cluster : draft.clusters) {
    const Spot centre{kRootColumn, kRootRow};
    // Only the root's number changes; its overlay is read first and written back.
    cluster.set(centre, root, cluster.buff(centre));
  }
}

}  // namespace editor
