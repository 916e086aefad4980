#pragma once
// One level as the game reads it: the keys the board rules look at and the rows of
// "tile_grid" and "tile_buff" exactly as the file holds them, with the grid's neighbour
// links written out (odd rows sit half a cell to the right).

#include <cstdint>
#include <set>
#include <vector>

#include "engine/base/Value.h"
#include "game/board/BallTypes.h"
#include "game/data/GameTypes.h"

namespace levelrules {

using Rows = std::vector<std::vector<int32_t>>;

// A cell in level-file coordinates.
struct At {
  int col = 0;
  int row = 0;
  bool operator==(const At&) const = default;
  bool operator<(const At& o) const { return row != o.row ? row < o.row : col < o.col; }
};

struct LevelSheet {
  game::GameType mode = game::GameType::TopStars;
  int colours = 0;  // "WitchColor"
  int limit = 0;
  std::vector<int> score;
  Rows grid, buffs;

  bool has(At c) const;
  int32_t at(At c) const { return has(c) ? grid[size_t(c.row)][size_t(c.col)] : 0; }
  int32_t buffAt(At c) const;
  bool plain(At c) const { return at(c) > 0 && at(c) % 10 == 0; }
  game::BallType kind(At c) const;
  bool isRoot(At c) const;
  // Rescue and machine boards hold clusters around roots; the others hang from row 0.
  bool clusters() const;
  // Neighbour `dir` (0 left, 1 upper left, 2 upper right, 3 right, 4 lower right, 5 lower
  // left), whether or not it lies on the sheet.
  static At step(At c, int dir);
  std::vector<At> around(At c) const;
  std::vector<At> cells() const;
  // Cells linked to `from` through balls.
  std::set<At> linked(const std::vector<At>& from) const;
  std::vector<At> roots() const;
};

// The sheet of a level dictionary as the game's level reader hands it over.
LevelSheet sheetOf(const eng::Value& config);

// Animals, witches and bomb creators: the kinds one object of several cells is made of.
bool isObjectKind(game::BallType kind);
// How many cells an object of `kind` covers when whole: 1, 3 or 7.
size_t objectSize(game::BallType kind);

// The cells of an object of `kind` whose first cell in board order is `anchor`, in the order
// the board takes them: animal 3 one cell; animal 4 and the bomb creator the anchor, its lower
// left and lower right; animal 5 the anchor, its right and lower right; animal 6 and the
// witch the anchor's lower right and its six neighbours. Cells off the sheet included.
std::vector<At> objectShape(game::BallType kind, At anchor);

struct SheetObject {
  game::BallType kind = game::BallType::Normal;
  std::vector<At> parts;  // the cells of its shape that hold a ball
};

// The objects of several cells as the board groups them: walking the cells in order, a cell
// of an object kind not taken yet starts an object of the cells its shape names.
std::vector<SheetObject> objectsOf(const LevelSheet& sheet);

// The target count as the game counts it from the file.
int targetCount(const LevelSheet& sheet);

}  // namespace levelrules
