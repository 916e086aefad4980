#include "CampaignBoard.h"

#include <algorithm>
#include <cmath>

#include "BoardRules.h"
#include "Layout.h"
#include "engine/base/Random.h"

namespace levelgen {

namespace {

using game::BallType;
using game::GameType;

// Rows of a row board that stay plain: the top row is the target of a top-stars level and
// the anchor of every board, and the row under it keeps a way to reach it.
constexpr int kFirstSpecialRow = 2;
constexpr int kCentreColumn = 5;
constexpr int kSpotlightCount = 4;
constexpr int kSpotlightPartnerCount = 2;
constexpr double kRimRoughness = 0.25;

int32_t ballNumber(BallType kind) {
  return static_cast<int32_t>(kind) * 10 + 1;
}

bool isObjectKind(BallType kind) {
  return kind == BallType::Animal3 || kind == BallType::Animal4 || kind == BallType::Animal5 ||
         kind == BallType::Animal6 || kind == BallType::Witch || kind == BallType::BombCreator;
}

// Places the level's things one by one on cells that keep the board's rules.
class Placer {
 public:
  Placer(const LevelPlan& plan, Board& board, eng::Random& random)
      : plan_(plan), board_(board), grid_(board.grid), random_(random) {
    clusters_ = plan.mode == GameType::Rescue || plan.mode == GameType::Machines;
  }

  // A cell that may take something other than a plain ball.
  bool allowed(Cell c) const {
    if (!clusters_) return c.row >= kFirstSpecialRow;
    for (const Cell& n : grid_.neighbours(c)) {
      if (isRoot(grid_, n)) return false;
    }
    return !isRoot(grid_, c);
  }

  // Cells that can become one object: all plain, allowed, and touching nothing but plain
  // balls and empty cells outside themselves.
  bool fits(const std::vector<Cell>& cells) const {
    if (cells.empty()) return false;
    for (const Cell& c : cells) {
      if (!isPlain(grid_, c) || !allowed(c) || board_.buffs.at(c) != 0) return false;
      for (const Cell& n : grid_.neighbours(c)) {
        const bool own = std::find(cells.begin(), cells.end(), n) != cells.end();
        if (!own && grid_.hasBall(n) && !isPlain(grid_, n)) return false;
      }
    }
    return true;
  }

  // A single special ball fills at most a third of its row with the other singles.
  bool rowHasRoom(Cell c) const {
    int singles = 0;
    for (int col = 0; col < HexGrid::rowWidth(c.row); ++col) {
      const Cell at{col, c.row};
      singles += grid_.hasBall(at) && !isPlain(grid_, at) && !isObjectKind(kindAt(grid_, at));
    }
    return (singles + 1) * 3 <= HexGrid::rowWidth(c.row);
  }

  // One object of `kind` on a random fitting place; false when there is none.
  // Targets hang in the lower part of a row board, where cutting above them drops them and
  // shots reach them early; if nothing fits there, anywhere.
  bool placeObject(BallType kind) {
    const bool target = !clusters_ && kind != BallType::BombCreator;
    const int lowest = target ? std::max(kFirstSpecialRow, grid_.rows() * 2 / 5) : 0;
    std::vector<std::vector<Cell>> options;
    for (int pass = 0; pass < 2 && options.empty(); ++pass) {
      for (const Cell& c : grid_.cells()) {
        if (pass == 0 && c.row < lowest) continue;
        std::vector<Cell> cells = objectShape(kind, c, grid_);
        if (fits(cells)) options.push_back(std::move(cells));
      }
    }
    if (options.empty()) return false;
    const auto& pick =
        options[static_cast<size_t>(random_.below(static_cast<int>(options.size())))];
    for (const Cell& c : pick) grid_.set(c, ballNumber(kind));
    return true;
  }

  bool placeSingle(int32_t number) {
    std::vector<Cell> options;
    for (const Cell& c : grid_.cells()) {
      if (fits({c}) && rowHasRoom(c)) options.push_back(c);
    }
    if (options.empty()) return false;
    grid_.set(options[static_cast<size_t>(random_.below(static_cast<int>(options.size())))],
              number);
    return true;
  }

  bool placeOverlay(int32_t buff) {
    std::vector<Cell> options;
    for (const Cell& c : grid_.cells()) {
      if (isPlain(grid_, c) && allowed(c) && board_.buffs.at(c) == 0) options.push_back(c);
    }
    if (options.empty()) return false;
    board_.buffs.set(options[static_cast<size_t>(random_.below(static_cast<int>(options.size())))],
                     buff);
    return true;
  }

  void placeKind(const KindInfo& info) {
    switch (info.placement) {
      case Placement::Overlay:
        placeOverlay(info.number);
        break;
      case Placement::Object:
        placeObject(BallType::BombCreator);
        break;
      case Placement::Ball:
        placeSingle(info.kind == Kind::Vortex ? vortexNumber(3 + random_.below(4)) : info.number);
        break;
    }
  }

  // The level's target objects on a row board.
  void placeTargets() {
    for (int i = 0; i < plan_.targets; ++i) {
      BallType kind = BallType::Witch;
      if (plan_.mode == GameType::Animals) {
        // One-cell animals first; the three- and seven-cell ones join as the map goes on.
        std::vector<BallType> kinds = {BallType::Animal3};
        if (plan_.difficulty > 0.3)
          kinds.insert(kinds.end(), {BallType::Animal4, BallType::Animal5});
        if (plan_.difficulty > 0.55) kinds.push_back(BallType::Animal6);
        kind = kinds[static_cast<size_t>(random_.below(static_cast<int>(kinds.size())))];
      }
      if (!placeObject(kind) && kind != BallType::Animal3 && kind != BallType::Witch) {
        placeObject(BallType::Animal3);
      }
    }
  }

  void placeSpecials() {
    std::vector<const KindInfo*> balls;
    std::vector<const KindInfo*> overlays;
    for (Kind k : plan_.pool) {
      const KindInfo& info = infoOf(k);
      (info.placement == Placement::Overlay ? overlays : balls).push_back(&info);
    }
    if (plan_.spotlight) {
      // The new kind alone, a few of it, and its partner that comes in on the same level.
      const int debut = infoOf(*plan_.spotlight).debut;
      for (const KindInfo& info : allKinds()) {
        if (info.debut != debut) continue;
        const int count = info.kind == *plan_.spotlight ? kSpotlightCount : kSpotlightPartnerCount;
        for (int i = 0; i < count; ++i) placeKind(info);
      }
      return;
    }
    for (int i = 0; i < plan_.specials && !balls.empty(); ++i) {
      placeKind(*balls[static_cast<size_t>(random_.below(static_cast<int>(balls.size())))]);
    }
    for (int i = 0; i < plan_.overlays && !overlays.empty(); ++i) {
      placeKind(*overlays[static_cast<size_t>(random_.below(static_cast<int>(overlays.size())))]);
    }
  }

  void placeBlockers(int count) {
    for (int i = 0; i < count; ++i) placeSingle(kBlockerNumber);
  }

  // Every colour of the plan on the board: a missing one takes a ball of the commonest.
  void completeColours() {
    for (game::ColorType wanted = 1; wanted <= plan_.colours; ++wanted) {
      std::vector<int> count(static_cast<size_t>(plan_.colours) + 1, 0);
      for (const Cell& c : grid_.cells()) ++count[static_cast<size_t>(grid_.colourAt(c))];
      if (count[static_cast<size_t>(wanted)] > 0) continue;
      const auto commonest = static_cast<game::ColorType>(
          std::max_element(count.begin() + 1, count.end()) - count.begin());
      std::vector<Cell> options;
      for (const Cell& c : grid_.cells()) {
        if (grid_.colourAt(c) == commonest) options.push_back(c);
      }
      if (options.empty()) return;
      grid_.set(options[static_cast<size_t>(random_.below(static_cast<int>(options.size())))],
                plainBallNumber(wanted));
    }
  }

 private:
  const LevelPlan& plan_;
  Board& board_;
  HexGrid& grid_;
  eng::Random& random_;
  bool clusters_ = false;
};

enum class ClusterShape { Disc, Flower, Spokes };

bool inCluster(ClusterShape shape, int distance, int radius, Cell c, Cell root) {
  if (distance > radius) return false;
  switch (shape) {
    case ClusterShape::Disc:
      return true;
    case ClusterShape::Flower:
      // Notches in the rim, every third cell.
      return distance < radius || (c.col + c.row) % 3 != 0;
    case ClusterShape::Spokes: {
      // A core, six spokes and the rim: cutting a spoke's base drops a piece of the rim.
      if (distance <= 2 || distance == radius) return true;
      auto q = [](Cell x) { return x.col - (x.row - (x.row & 1)) / 2; };
      const int dx = q(c) - q(root);
      const int dz = c.row - root.row;
      return dx == 0 || dz == 0 || dx + dz == 0;
    }
  }
  return false;
}

// The clusters one under the other, the biggest first (it is played last), an empty row
// between two clusters; each root on an even row in the centre column, so that its rows
// lie on the board exactly as they lie in the file.
HexGrid layClusters(const LevelPlan& plan, eng::Random& random) {
  std::vector<int> radii;
  for (int i = 0; i < plan.targets; ++i) radii.push_back(std::max(3, plan.radius - i));
  std::vector<int> rootRows;
  int start = 0;
  for (int r : radii) {
    int rootRow = start + r;
    if (rootRow % 2 != 0) ++rootRow;
    rootRows.push_back(rootRow);
    start = rootRow + r + 2;
  }
  HexGrid grid(rootRows.back() + radii.back() + 1);
  constexpr ClusterShape kShapes[] = {ClusterShape::Disc, ClusterShape::Flower,
                                      ClusterShape::Spokes};
  for (size_t i = 0; i < radii.size(); ++i) {
    const Cell root{kCentreColumn, rootRows[i]};
    const ClusterShape shape = kShapes[static_cast<size_t>(random.below(3))];
    for (const Cell& c : grid.cells()) {
      if (inCluster(shape, hexDistance(c, root), radii[i], c, root))
        grid.set(c, plainBallNumber(1));
    }
    // Roughen the rim, mirrored on mirrored levels.
    for (const Cell& c : grid.cells()) {
      const Cell m = HexGrid::mirror(c);
      if (!grid.hasBall(c) || hexDistance(c, root) != radii[i] || m.col < c.col) continue;
      if (random.fraction() < kRimRoughness) {
        grid.set(c, 0);
        if (plan.mirrorColours) grid.set(m, 0);
      }
    }
    grid.set(root, ballNumber(BallType::RootRescue));  // held until the colours are in
  }
  // Whatever a cut left hanging from nothing goes.
  const std::vector<bool> held = heldFrom(grid, rootCells(grid));
  for (const Cell& c : grid.cells()) {
    if (grid.hasBall(c) && !held[grid.flatIndex(c)]) grid.set(c, 0);
  }
  return grid;
}

}  // namespace

bool Board::hasBuffs() const {
  for (const Cell& c : buffs.cells()) {
    if (buffs.at(c) != 0) return true;
  }
  return false;
}

int32_t rootNumber(GameType mode) {
  if (mode == GameType::Rescue) return ballNumber(BallType::RootRescue);
  if (mode == GameType::Machines) return ballNumber(BallType::RootMachine);
  return 0;
}

Board buildCampaignBoard(const LevelPlan& plan) {
  Board board;
  eng::Random random(plan.seed ^ 0x5A17C0DEull);
  const bool clusters = rootNumber(plan.mode) != 0;
  if (clusters) {
    board.grid = layClusters(plan, random);
    const std::vector<Cell> roots = rootCells(board.grid);
    for (const Cell& r : roots) board.grid.set(r, plainBallNumber(1));
    colourBalls(plan, board.grid, random);
    for (const Cell& r : roots) board.grid.set(r, rootNumber(plan.mode));
  } else {
    board.grid = buildLayout(plan);
  }
  board.buffs = HexGrid(board.grid.rows());

  Placer placer(plan, board, random);
  if (clusters) {
    placer.placeBlockers(plan.blockers);
  } else {
    placer.placeTargets();
  }
  placer.placeSpecials();
  placer.completeColours();
  board.grid.trimEmptyRows();
  board.buffs = [&] {
    HexGrid trimmed(board.grid.rows());
    for (const Cell& c : trimmed.cells()) trimmed.set(c, board.buffs.at(c));
    return trimmed;
  }();
  return board;
}

}  // namespace levelgen
