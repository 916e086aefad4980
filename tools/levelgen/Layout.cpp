#include "Layout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Random.h"

namespace levelgen {

namespace {

// Rows below this hold blockers; the top two stay plain, so the top row can always be
// reached and cleared by matching.
constexpr int kFirstBlockerRow = 2;
// Chance that a ball at the lower edge of the outline is left out, for a less even edge.
constexpr double kEdgeRoughness = 0.2;

bool inOutline(const LevelPlan& plan, Cell c) {
  const double dx = HexGrid::distanceFromCentre(c);
  const double h = plan.halfWidth;
  const int depth = plan.rows;
  const int r = c.row;
  if (dx > h || r >= depth) return false;
  switch (plan.shape) {
    case Shape::Block:
      return true;
    case Shape::Funnel: {
      // Narrows from the full half-width to one cell either side at the bottom.
      const double reach = depth > 1 ? h - (h - 1.0) * r / (depth - 1) : h;
      return dx <= reach + 0.25;
    }
    case Shape::Wave: {
      // Full depth at the centre and the sides, shallower between them.
      const int dip = std::min(3, depth / 3);
      const double wave = (1.0 - std::cos(dx * 2.0 * std::numbers::pi / 5.0)) / 2.0;
      return r < depth - static_cast<int>(std::lround(dip * wave));
    }
    case Shape::Pillars: {
      const int band = std::max(2, depth / 3);
      if (r < band) return true;
      const double x = 5.0 - dx;  // left half suffices, the outline is symmetric
      const bool centre = std::fabs(x - 5.0) <= 1.0;
      const bool side = std::fabs(x - 1.0) <= 1.0;
      return (side && r < depth) || (centre && r < depth - 2);
    }
    case Shape::Twin:
      return r < 2 || dx >= 1.0;
    case Shape::Hourglass: {
      const double mid = (depth - 1) / 2.0;
      const double reach = mid > 0 ? 1.5 + (h - 1.5) * std::fabs(r - mid) / mid : h;
      return dx <= reach + 0.25;
    }
  }
  return false;
}

// The cells that are filled or recoloured together: a cell and, on mirrored levels, its
// mirror image.
std::vector<Cell> partners(const LevelPlan& plan, Cell c) {
  std::vector<Cell> out = {c};
  const Cell m = HexGrid::mirror(c);
  if (plan.mirrorColours && !(m == c)) out.push_back(m);
  return out;
}

void paint(HexGrid& grid, const std::vector<Cell>& cells, int32_t number) {
  for (const Cell& c : cells) grid.set(c, number);
}

bool groupsFit(const HexGrid& grid, const std::vector<Cell>& cells, int maxGroup) {
  for (const Cell& c : cells) {
    if (static_cast<int>(grid.group(c).size()) > maxGroup) return false;
  }
  return true;
}

// The depth near the plan's whose outline holds about the plan's number of balls, so that
// narrow outlines hang deeper and the count climbs steadily from level to level.
int fittedDepth(const LevelPlan& plan) {
  int best = plan.rows;
  int bestMiss = -1;
  for (int depth = std::max(3, plan.rows - 2); depth <= plan.rows + 3; ++depth) {
    LevelPlan trial = plan;
    trial.rows = depth;
    HexGrid grid(depth);
    int count = 0;
    for (const Cell& c : grid.cells()) count += inOutline(trial, c) ? 1 : 0;
    const int miss =
        std::abs(static_cast<int>(std::lround(count * (1.0 - kEdgeRoughness / 4))) - plan.balls);
    if (bestMiss < 0 || miss < bestMiss) {
      best = depth;
      bestMiss = miss;
    }
  }
  return best;
}

void placeOutline(const LevelPlan& plan, HexGrid& grid, eng::Random& random) {
  for (const Cell& c : grid.cells()) {
    if (inOutline(plan, c)) grid.set(c, plainBallNumber(1));
  }
  // Roughen the lower edge, symmetrically, below the top band.
  for (const Cell& c : grid.cells()) {
    const Cell m = HexGrid::mirror(c);
    if (c.row < 2 || m.col < c.col || !grid.hasBall(c)) continue;
    bool bottom = true;
    for (const Cell& n : grid.neighbours(c)) {
      if (n.row > c.row && grid.hasBall(n)) bottom = false;
    }
    if (bottom && random.fraction() < kEdgeRoughness) {
      grid.set(c, 0);
      grid.set(m, 0);
    }
  }
  grid.dropUnanchored();
}

// Colours every ball: often a neighbour's colour, so balls come in small groups, never in
// a group larger than the plan allows.
void placeColours(const LevelPlan& plan, HexGrid& grid, eng::Random& random) {
  std::vector<Cell> balls;
  for (const Cell& c : grid.cells()) {
    if (grid.hasBall(c)) {
      balls.push_back(c);
      grid.set(c, 0);
    }
  }
  for (const Cell& c : balls) {
    if (plan.mirrorColours && HexGrid::mirror(c).col < c.col) continue;
    const std::vector<Cell> cells = partners(plan, c);

    std::vector<game::ColorType> choices;
    std::vector<game::ColorType> near;
    for (const Cell& n : grid.neighbours(c)) {
      if (grid.colourAt(n) != game::kColorNone) near.push_back(grid.colourAt(n));
    }
    if (!near.empty() && random.fraction() < plan.clump) {
      choices.push_back(near[static_cast<size_t>(random.below(static_cast<int>(near.size())))]);
    }
    // Then every colour, from a random starting point.
    const int start = random.below(plan.colours);
    for (int i = 0; i < plan.colours; ++i) choices.push_back(1 + (start + i) % plan.colours);

    game::ColorType chosen = choices.front();
    for (game::ColorType colour : choices) {
      paint(grid, cells, plainBallNumber(colour));
      if (groupsFit(grid, cells, plan.maxGroup)) {
        chosen = colour;
        break;
      }
    }
    paint(grid, cells, plainBallNumber(chosen));
  }
}

// Gives every colour of the plan at least one ball, taking it from the commonest colour.
void completeColours(const LevelPlan& plan, HexGrid& grid, eng::Random& random) {
  for (game::ColorType wanted = 1; wanted <= plan.colours; ++wanted) {
    std::vector<int> count(static_cast<size_t>(plan.colours) + 1, 0);
    for (const Cell& c : grid.cells()) ++count[static_cast<size_t>(grid.colourAt(c))];
    if (count[static_cast<size_t>(wanted)] > 0) continue;
    const auto commonest = static_cast<game::ColorType>(
        std::max_element(count.begin() + 1, count.end()) - count.begin());
    std::vector<Cell> options;
    for (const Cell& c : grid.cells()) {
      if (grid.colourAt(c) == commonest) options.push_back(c);
    }
    if (options.empty()) return;
    const Cell pick = options[static_cast<size_t>(random.below(static_cast<int>(options.size())))];
    paint(grid, partners(plan, pick), plainBallNumber(wanted));
  }
}

bool touchesBlocker(const HexGrid& grid, Cell c) {
  for (const Cell& n : grid.neighbours(c)) {
    if (grid.isBlocker(n)) return true;
  }
  return false;
}

// Blockers go one by one into plain cells below the top two rows, never next to another
// blocker and at most a third of any row, so there is always a way around them.
void placeBlockers(const LevelPlan& plan, HexGrid& grid, eng::Random& random) {
  int left = plan.blockers;
  while (left > 0) {
    std::vector<Cell> options;
    for (const Cell& c : grid.cells()) {
      if (c.row < kFirstBlockerRow || grid.colourAt(c) == game::kColorNone) continue;
      if (plan.mirrorColours && HexGrid::mirror(c).col < c.col) continue;
      bool fits = true;
      int inRow = 0;
      for (int col = 0; col < HexGrid::rowWidth(c.row); ++col) {
        inRow += grid.isBlocker({col, c.row}) ? 1 : 0;
      }
      const std::vector<Cell> cells = partners(plan, c);
      for (const Cell& p : cells) fits = fits && !touchesBlocker(grid, p);
      if (cells.size() == 2) {
        // A mirrored pair must not touch itself either.
        for (const Cell& n : grid.neighbours(cells[0])) fits = fits && !(n == cells[1]);
      }
      if (fits && (inRow + static_cast<int>(cells.size())) * 3 <= HexGrid::rowWidth(c.row)) {
        options.push_back(c);
      }
    }
    if (options.empty()) break;
    const Cell pick = options[static_cast<size_t>(random.below(static_cast<int>(options.size())))];
    std::vector<Cell> cells = partners(plan, pick);
    if (static_cast<int>(cells.size()) > left) cells.resize(1);
    paint(grid, cells, kBlockerNumber);
    left -= static_cast<int>(cells.size());
  }
}

}  // namespace

void colourBalls(const LevelPlan& plan, HexGrid& grid, eng::Random& random) {
  placeColours(plan, grid, random);
}

HexGrid buildLayout(const LevelPlan& levelPlan) {
  LevelPlan plan = levelPlan;
  plan.rows = fittedDepth(levelPlan);
  eng::Random random(plan.seed);
  HexGrid grid(plan.rows);
  placeOutline(plan, grid, random);
  placeColours(plan, grid, random);
  placeBlockers(plan, grid, random);
  completeColours(plan, grid, random);
  grid.dropUnanchored();
  grid.trimEmptyRows();
  return grid;
}

}  // namespace levelgen
