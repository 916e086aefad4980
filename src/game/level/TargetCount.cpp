// Counting a level's targets from its "tile_grid".

#include <algorithm>

#include "game/board/GameRuler.h"
#include "game/level/TargetCollecter.h"

namespace game {

namespace {

// Even row indexes, starting with row 0, hold 11 cells and odd ones 10, and countCells uses both
// as upper limits on what it reads from a row.
constexpr int kEvenRowWidth = 11;
constexpr int kOddRowWidth = 10;
constexpr int kTopStarCount = 11;  // one star per cell of the top row
// Extra balls cover several cells; the cell counts are divided back to objects.
constexpr int kThreeCellAnimal = 3;
// The divisor for Animal6 and Witch cells, so 14 such cells count as two objects.
constexpr int kSevenCellObject = 7;

// Raw tallies of cells, not yet of objects; countTargets turns them into objects. Animal4 and
// Animal5 share one tally because both are divided by three.
struct CellCounts {
  int rescueRoots = 0;
  int machineRoots = 0;
  int animals3 = 0;
  int animals45 = 0;
  int animals6 = 0;
  int witches = 0;
};

CellCounts countCells(const eng::Value& tileGrid) {
  CellCounts n;
  const eng::ValueVector& rows = tileGrid.asVector();
  for (size_t r = 0; r < rows.size(); ++r) {
    const eng::ValueVector& row = rows[r].asVector();
    // Entries past the row's width are ignored and a shorter row is read to its own end, so an
    // uneven grid never causes a read out of range.
    const size_t width = std::min(row.size(), size_t(r % 2 == 0 ? kEvenRowWidth : kOddRowWidth));
    for (size_t c = 0; c < width; ++c) {
      switch (GameRuler::getBallTypeWithNumber(row[c].asInt())) {
        case BallType::RootRescue:
          ++n.rescueRoots;
          break;
        case BallType::RootMachine:
          ++n.machineRoots;
          break;
        case BallType::Animal3:
          ++n.animals3;
          break;
        case BallType::Animal4:
        case BallType::Animal5:
          ++n.animals45;
          break;
        case BallType::Animal6:
          ++n.animals6;
          break;
        case BallType::Witch:
          ++n.witches;
          break;
        default:
          break;
      }
    }
  }
  return n;
}

}  // namespace

// For TopStars the total is a fixed 11, so the number at the start is capped by the non-zero cells
// of row 0: nine filled cells give 9, and an empty grid gives 0. The other types return the plain
// total.
int TargetCollecter::countTargetsLeftAtStart(int type, const eng::Value& tileGrid) {
  const int all = countTargets(type, tileGrid);
  if (static_cast<GameType>(type) != GameType::TopStars) return all;
  int filled = 0;
  const eng::ValueVector& rows = tileGrid.asVector();
  if (!rows.empty()) {
    const eng::ValueVector& top = rows[0].asVector();
    for (size_t c = 0; c < std::min(top.size(), size_t(kEvenRowWidth)); ++c)
      filled += top[c].asInt() != 0 ? 1 : 0;
  }
  return std::min(all, filled);
}

int TargetCollecter::countTargets(int type, const eng::Value& tileGrid) {
  const CellCounts n = countCells(tileGrid);
  switch (static_cast<GameType>(type)) {
    case GameType::TopStars:
      return kTopStarCount;
    case GameType::Animals:
      // The divisions drop remainders: 2 Animal3 cells, 7 Animal4 or Animal5 cells and 14 Animal6
      // cells give 2 + 2 + 2 = 6.
      return n.animals3 + n.animals45 / kThreeCellAnimal + n.animals6 / kSevenCellObject;
    case GameType::Rescue:
      return n.rescueRoots;
    case GameType::Witches:
      return n.witches / kSevenCellObject;
    case GameType::Machines:
      return n.machineRoots;
  }
  // Reached when the number passed in as type matches none of the cases above.
  return 0;
}

}  // namespace game
