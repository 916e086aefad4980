#pragma once
// The bot's own copy of the grid in play, which it changes freely while it weighs a shot:
// the row board's rows, or the cluster in play on the rescue and machine boards (its own
// grid of 41 rows about the root at (20, 20)). Multi-cell objects (animals, witches, bomb
// creators) are kept over their cells so that they clear as one, and the special kinds that
// matter to the choice of a shot react as they do on the board.

#include <optional>
#include <vector>

#include "engine/math/Vec2.h"
#include "game/board/BallTypes.h"
#include "sim/SimReport.h"

namespace game {
class ChessLayout;
}  // namespace game

namespace sim {

// One cell of the copy.
struct ModelBall {
  bool present = false;
  game::BallType kind = game::BallType::Normal;
  game::ColorType colour = game::kColorNone;
  game::ColorType second = game::kColorNone;  // a double-colour ball's colours: both set
  game::BuffType buff = game::BuffType::None;
  bool visible = true;
  int object = -1;  // the multi-cell object this cell is a part of (see objects()), or -1
  int count = 0;    // a black hole's swallowed shots so far

  bool matches(game::ColorType c) const;
};

// Where a cluster of the rescue and machine boards stands on screen, and the walls it meets
// when a shot turns it (rescue) or knocks it away (machines).
struct ClusterPlace {
  eng::Vec2 origin;        // the root cell's centre on screen
  eng::Vec2 across{1, 0};  // one unit of the cluster's own x and y axes, on screen
  eng::Vec2 up{0, 1};
  float left = 0, right = 0, top = 0;  // where a ball's centre meets a wall
  bool flies = false;                  // the machine board's cluster slides, the other turns
  float frameSeconds = 1.0f / 60;      // a flight moves in the game's frames
};

// Where and how the shot meets the cluster: what decides its turn or its flight.
struct Strike {
  eng::Vec2 point;    // the shot's centre on screen as it touches
  eng::Vec2 heading;  // its unit direction then
};

// What the shot's aftermath depends on besides the shot itself.
struct ShotContext {
  std::optional<Strike> strike;
  // The launcher's ball in use once this shot is away (the other of the two): the colour an
  // area-colour ball paints; none when unknown.
  game::ColorType inUse = game::kColorNone;
};

// A multi-cell object over some cells of the copy.
struct ModelObject {
  game::BallType kind = game::BallType::Normal;
  game::ColorType colour = game::kColorNone;  // a witch's colour
  bool gone = false;
};

class GridModel {
 public:
  enum class Shape { Rows, Cluster };
  static constexpr int kClusterRadius = 20;

  GridModel() = default;  // an empty row board
  // An empty cluster grid, level with the screen.
  static GridModel cluster();
  static GridModel fromBoard(game::ChessLayout* board);
  // The row board's rows: 11 cells on even rows, 10 on odd rows, odd rows half a cell right.
  static int rowWidth(int row) { return row % 2 == 0 ? 11 : 10; }

  Shape shape() const { return shape_; }
  // Cells in `row`: the cluster's long rows (even) hold 41, the short ones 40.
  int width(int row) const {
    if (shape_ == Shape::Rows) return rowWidth(row);
    return row % 2 == 0 ? kClusterRows : kClusterRows - 1;
  }
  int rows() const { return rows_; }
  bool inside(int col, int row) const {
    return row >= 0 && row < rows_ && col >= 0 && col < width(row);
  }
  // A cell changed from outside may leave balls hanging from nothing: the copy forgets that
  // every ball hung (see settled()).
  ModelBall& at(int col, int row) {
    settled_ = false;
    turnCellsKnown_ = false;
    return cells_[index(col, row)];
  }
  const ModelBall& at(int col, int row) const { return cells_[index(col, row)]; }
  // Adds empty rows until `row` exists (the cluster has all its rows from the start).
  void growTo(int row);
  // The neighbours (left, upper left, upper right, right, lower right, lower left) that lie
  // inside the grid; returns how many were written.
  int neighbours(int col, int row, Cell out[6]) const {
    const int t = row % 2 == 0 ? -1 : 1;
    const Cell around[6] = {{col - 1, row}, {col, row - 1}, {col + t, row - 1},
                            {col + 1, row}, {col, row + 1}, {col + t, row + 1}};
    int n = 0;
    for (const Cell& c : around) {
      if (inside(c.col, c.row)) out[n++] = c;
    }
    return n;
  }
  std::vector<Cell> neighbours(int col, int row) const;

  // Makes an object of `kind` over the given cells (which must hold balls); its index.
  int addObject(game::BallType kind, const std::vector<Cell>& parts,
                game::ColorType colour = game::kColorNone);
  const std::vector<ModelObject>& objects() const { return objects_; }
  // The screen's horizontal in the grid's own frame, one screen unit long: a line clear runs
  // along it. (1, 0) unless the cluster is turned.
  void setScreenAcross(const eng::Vec2& step) { across_ = step; }
  // The cluster's place on screen; a grid without one neither turns nor flies.
  void setClusterPlace(const ClusterPlace& place) { place_ = place; }
  const std::optional<ClusterPlace>& clusterPlace() const { return place_; }

  // Centre of a cell in the grid's own frame, and the cell under a point of that frame
  // (possibly outside the grid), as the board works them out.
  eng::Vec2 centreOf(int col, int row) const;
  Cell cellAt(const eng::Vec2& p) const;

  struct Outcome {
    int matched = 0;          // the group of the shot's colour, the shot included (0 if < 3)
    int group = 0;            // the same group's size even when too small to clear
    int fell = 0;             // balls that lose their hold afterwards
    int cleared = 0;          // balls cleared besides the match: bombs, lines, colour bombs
    int topFreed = 0;         // cells of row 0 emptied by the shot (the row board)
    int animals = 0;          // animals freed
    int witches = 0;          // witches beaten
    int rescued = 0;          // rescue roots freed
    int machines = 0;         // machine roots destroyed
    int targetsFreed = 0;     // all of the four above
    int moves = 0;            // shots given (+3) or taken (-3) by the balls cleared
    bool swallowed = false;   // a black hole or a machine took the shot
    bool stays = false;       // the shot still lies in its cell afterwards
    bool mud = false;         // the shot turned into mud
    bool recoloured = false;  // a witch next to the shot took another colour
    int lasting = 0;          // of `group`, the balls that keep their colour past the turn
    int swept = 0;            // balls the cluster's turn or flight carried into a wall
    int fireballs = 0;        // balls a dragon knocked out will burn
    int carried = 0;          // balls a bat carries to another cell instead of letting fall
    int snowed = 0;           // balls a snow creator turned into snow
    int painted = 0;          // balls an area-colour ball painted the launcher's next colour
    int blackHoles = 0;       // balls a vortex turns into black holes at the turn
    int spawned = 0;          // balls three-eyed monsters add at the turn
    int thrown = 0;           // bombs and area-colour balls the creators throw at the turn
  };
  // Puts a ball of `kind` and `colour` into (col, row), next to the ball at `touched` that the
  // shot strikes when known, and runs the board's rules on the copy: the machine or black
  // hole that takes the shot, the colour bomb, the match (an ice shell only cracks), the
  // special balls next to the shot, the witch, snow and area colour spreading, chains of
  // bombs and lines, dragons knocked out, then whatever no longer hangs from row 0 (the row
  // board) or a firm ball drops (a bat carries its ball away instead); a rescue root with
  // nothing left around it is freed. Then what follows the shot: the cluster's turn or
  // flight (given the strike) with the balls it sweeps into the walls, and the special turn.
  Outcome play(int col, int row, game::BallType kind, game::ColorType colour,
               std::optional<Cell> touched = std::nullopt, const ShotContext& context = {});

  int countTopRow() const;
  // Whether every ball is known to hang (from row 0 of the row board or a firm ball): true
  // for a copy of the board in play, so a shot needs to look for loose balls only around
  // what it takes.
  bool settled() const { return settled_; }
  // The balls that hang from nothing, cell after cell (row by row).
  std::vector<Cell> looseCells() const;
  // Whether a ball in the cell holds the others up by itself: row 0 of the row board, or a
  // firm ball.
  bool anchors(int col, int row) const;
  // The fewest balls that must go before object `id` hangs from nothing (its own cells not
  // counted), at most `cap`; `cap` also for an object that holds on by itself (a part in
  // row 0 of the row board, or a firm one).
  int holdOf(int id, int cap) const;

 private:
  friend class ShotRules;
  static constexpr int kClusterRows = 2 * kClusterRadius + 1;
  // Cells are stored row after row; a pair of rows (long and short) is `pair` cells.
  size_t index(int col, int row) const {
    const int pair = shape_ == Shape::Rows ? 21 : 2 * kClusterRows - 1;
    const int even = shape_ == Shape::Rows ? 11 : kClusterRows;
    return static_cast<size_t>((row / 2) * pair + (row % 2) * even + col);
  }

  Shape shape_ = Shape::Rows;
  int rows_ = 0;
  std::vector<ModelBall> cells_;
  std::vector<ModelObject> objects_;
  std::vector<std::vector<Cell>> parts_;  // each object's cells
  eng::Vec2 across_{1, 0};
  std::optional<ClusterPlace> place_;
  // The balls that act at the turn after a shot, as far as the copy knows them, and the gear
  // wheels, cell after cell (row by row) as the board takes them.
  std::vector<Cell> turnCells_;
  std::vector<Cell> wheelCells_;
  bool turnCellsKnown_ = false;
  void findTurnCells();
  bool settled_ = false;
};

}  // namespace sim
