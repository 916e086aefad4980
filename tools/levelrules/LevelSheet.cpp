/*
 * Turns a level dictionary into a sheet of board and buff rows, and works out from it which cells
 * touch, which hang together, and how they group into objects and targets. sheetOf fills the sheet
 * and the rest only reads it. Since at() and buffAt() give 0 off the sheet, code can step to a
 * neighbour first and test it afterwards. Cells are walked row by row from the left, and objectsOf
 * depends on that order to meet each object at its anchor.
 */
#include "levelrules/LevelSheet.h"

#include <algorithm>
#include <map>

#include "game/board/GameRuler.h"

namespace levelrules {

using game::BallType;
using game::GameType;

// Rows may differ in length, so the column is tested against its own row, and only once the row
// index is known to be valid.
bool LevelSheet::has(At c) const {
  return c.row >= 0 && c.row < static_cast<int>(grid.size()) && c.col >= 0 &&
         c.col < static_cast<int>(grid[size_t(c.row)].size());
}

// Has its own bounds test because the buff rows can be fewer or shorter than the grid's; a missing
// entry reads as 0.
int32_t LevelSheet::buffAt(At c) const {
  return c.row >= 0 && c.col >= 0 && c.row < static_cast<int>(buffs.size()) &&
                 c.col < static_cast<int>(buffs[size_t(c.row)].size())
             ? buffs[size_t(c.row)][size_t(c.col)]
             : 0;
}

BallType LevelSheet::kind(At c) const {
  return game::GameRuler::getBallTypeWithNumber(at(c));
}

// The test for 0 keeps empty and off-sheet cells out, whatever kind their number maps to.
bool LevelSheet::isRoot(At c) const {
  return at(c) != 0 && game::GameRuler::isRootType(kind(c));
}

bool LevelSheet::clusters() const {
  return mode == GameType::Rescue || mode == GameType::Machines;
}

// The shift s follows the row's parity: the upper neighbours of (col 4, row 2) are columns 3 and
// 4, those of (4, 3) are columns 4 and 5. `dir` is not checked and must be 0 to 5.
At LevelSheet::step(At c, int dir) {
  const int s = c.row % 2 == 0 ? -1 : 0;
  const At all[6] = {{c.col - 1, c.row}, {c.col + s, c.row - 1},     {c.col + s + 1, c.row - 1},
                     {c.col + 1, c.row}, {c.col + s + 1, c.row + 1}, {c.col + s, c.row + 1}};
  return all[dir];
}

std::vector<At> LevelSheet::around(At c) const {
  std::vector<At> out;
  for (int d = 0; d < 6; ++d) {
    if (has(step(c, d))) out.push_back(step(c, d));
  }
  return out;
}

std::vector<At> LevelSheet::cells() const {
  std::vector<At> out;
  for (int r = 0; r < static_cast<int>(grid.size()); ++r) {
    for (int c = 0; c < static_cast<int>(grid[size_t(r)].size()); ++c) out.push_back({c, r});
  }
  return out;
}

// Flood fill with an explicit stack. The starting cells are in the result even when empty; other
// cells join only if they hold a ball, and the set keeps each from being pushed twice.
std::set<At> LevelSheet::linked(const std::vector<At>& from) const {
  std::set<At> seen(from.begin(), from.end());
  std::vector<At> stack(from.begin(), from.end());
  while (!stack.empty()) {
    const At c = stack.back();
    stack.pop_back();
    for (const At& n : around(c)) {
      if (at(n) != 0 && seen.insert(n).second) stack.push_back(n);
    }
  }
  return seen;
}

std::vector<At> LevelSheet::roots() const {
  std::vector<At> out;
  for (const At& c : cells()) {
    if (isRoot(c)) out.push_back(c);
  }
  return out;
}

namespace {

Rows rowsOf(const eng::Value& list) {
  Rows rows;
  for (const eng::Value& row : list.asVector()) {
    rows.emplace_back();
    for (const eng::Value& n : row.asVector()) rows.back().push_back(n.asInt());
  }
  return rows;
}

}  // namespace

LevelSheet sheetOf(const eng::Value& config) {
  LevelSheet sheet;
  sheet.mode = static_cast<GameType>(config["gamemode"].asInt());
  sheet.colours = config["WitchColor"].asInt();
  sheet.limit = config["Limit"].asInt();
  for (const eng::Value& s : config["Score"].asVector()) sheet.score.push_back(s.asInt());
  sheet.grid = rowsOf(config["tile_grid"]);
  if (config.has("tile_buff")) sheet.buffs = rowsOf(config["tile_buff"]);
  return sheet;
}

// The range test relies on the enum order: a kind inserted between Animal3 and Witch would count
// as an object.
bool isObjectKind(BallType k) {
  return (k >= BallType::Animal3 && k <= BallType::Witch) || k == BallType::BombCreator;
}

size_t objectSize(BallType kind) {
  if (kind == BallType::Animal3) return 1;
  if (kind == BallType::Animal6 || kind == BallType::Witch) return 7;
  return 3;
}

std::vector<At> objectShape(BallType k, At c) {
  using S = LevelSheet;
  if (k == BallType::Animal3) return {c};
  if (k == BallType::Animal4 || k == BallType::BombCreator)
    return {c, S::step(c, 5), S::step(c, 4)};
  if (k == BallType::Animal5) return {c, S::step(c, 3), S::step(c, 4)};
  if (k == BallType::Animal6 || k == BallType::Witch) {
    // The anchor is the upper left cell of the ring, so the centre is its lower right; the loop
    // adds the anchor back as direction 1.
    const At centre = S::step(c, 4);
    std::vector<At> shape = {centre};
    for (int d = 0; d < 6; ++d) shape.push_back(S::step(centre, d));
    return shape;
  }
  return {};
}

std::vector<SheetObject> objectsOf(const LevelSheet& v) {
  std::vector<SheetObject> out;
  std::set<At> taken;
  for (const At& c : v.cells()) {
    const BallType k = v.kind(c);
    if (v.at(c) == 0 || !isObjectKind(k) || taken.count(c)) continue;
    SheetObject object{k, {}};
    for (const At& p : objectShape(k, c)) {
      // Empty and off-sheet cells are left out, so an object with fewer parts than
      // objectSize(kind) is incomplete.
      if (v.has(p) && v.at(p) != 0) object.parts.push_back(p);
    }
    taken.insert(object.parts.begin(), object.parts.end());
    out.push_back(std::move(object));
  }
  return out;
}

int targetCount(const LevelSheet& v) {
  std::map<BallType, int> n;
  for (size_t r = 0; r < v.grid.size(); ++r) {
    // Counts at most 11 cells in even rows and 10 in odd ones; numbers beyond that width do not
    // add to the target.
    const size_t width = std::min(v.grid[r].size(), size_t(r % 2 == 0 ? 11 : 10));
    for (size_t c = 0; c < width; ++c) ++n[game::GameRuler::getBallTypeWithNumber(v.grid[r][c])];
  }
  switch (v.mode) {
    case GameType::TopStars:
      return 11;
    case GameType::Animals:
      // Animal 4 and 5 cells are summed before dividing: 4 and 5 cells give 9 / 3 = 3, where
      // separate divisions would give 1 + 1.
      return n[BallType::Animal3] + (n[BallType::Animal4] + n[BallType::Animal5]) / 3 +
             n[BallType::Animal6] / 7;
    case GameType::Rescue:
      return n[BallType::RootRescue];
    case GameType::Witches:
      return n[BallType::Witch] / 7;
    case GameType::Machines:
      return n[BallType::RootMachine];
  }
  return 0;
}

}  // namespace levelrules
