// The campaign levels (61 to 1400, and the curve levels that give a first look at what the
// campaign brings): every board keeps the rules of docs/levels.md, checked rule by rule on
// every level from the level file as the game reads it; the game types and
// special kinds come in at their levels; the difficulty climbs with breathers; the output
// repeats byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "Campaign.h"
#include "Generator.h"
#include "Kinds.h"
#include "engine/base/Random.h"
#include "game/board/GameRuler.h"
#include "game/data/LevelFile.h"

namespace levelgen {
namespace {

using game::BallType;
using game::GameType;
using Rows = std::vector<std::vector<int32_t>>;

// Cells sort by row and then by column, the same reading order in which cells() lists the board.
// The ordering is what lets At be a key in the sets and maps below.
struct At {
  int col, row;
  bool operator==(const At&) const = default;
  bool operator<(const At& o) const { return row != o.row ? row < o.row : col < o.col; }
};

// One level as the game reads it, with the board helpers the rules need. The neighbour
// links are written out again here, so the checks do not lean on the generator's grid.
struct View {
  // The defaults stay in place when a level file fails to load: mode TopStars and an empty grid. A
  // View alone therefore does not show that loading worked; the first test parses the text again
  // to find out.
  int level = 0;
  GameType mode = GameType::TopStars;
  int colours = 0;
  int limit = 0;
  std::vector<int> score;
  Rows grid, buffs;

  // Tests the column against the length of that very row, since rows differ in width and a broken
  // file may hold rows of any length.
  bool has(At c) const {
    return c.row >= 0 && c.row < static_cast<int>(grid.size()) && c.col >= 0 &&
           c.col < static_cast<int>(grid[static_cast<size_t>(c.row)].size());
  }
  // A cell off the board reads as 0, the same as an empty cell, so callers can probe beyond the
  // edges without a bounds check.
  int32_t at(At c) const { return has(c) ? grid[size_t(c.row)][size_t(c.col)] : 0; }
  // The buff table may have fewer or shorter rows than the grid, and what is absent reads as 0.
  // Only the upper bounds are tested, so the cell must have a column and row of at least 0.
  int32_t buffAt(At c) const {
    return c.row < static_cast<int>(buffs.size()) &&
                   c.col < static_cast<int>(buffs[size_t(c.row)].size())
               ? buffs[size_t(c.row)][size_t(c.col)]
               : 0;
  }
  // The last digit tells plain balls from the rest: 20 is plain with colour 20 / 10 = 2, while 71
  // and 101 are not. An empty cell is not plain either.
  bool plain(At c) const { return at(c) > 0 && at(c) % 10 == 0; }
  BallType kind(At c) const { return game::GameRuler::getBallTypeWithNumber(at(c)); }
  bool clusters() const { return mode == GameType::Rescue || mode == GameType::Machines; }
  // Directions run from 0 to 5: left, upper left, upper right, right, lower right, lower left. Odd
  // rows sit half a cell to the right, so the columns above and below depend on the row: from
  // column 5, row 2 the upper two are columns 4 and 5, from column 5, row 3 they are 5 and 6. The
  // result may lie off the board.
  At step(At c, int dir) const {
    const int s = c.row % 2 == 0 ? -1 : 0;
    const At all[6] = {{c.col - 1, c.row}, {c.col + s, c.row - 1},     {c.col + s + 1, c.row - 1},
                       {c.col + 1, c.row}, {c.col + s + 1, c.row + 1}, {c.col + s, c.row + 1}};
    return all[dir];
  }
  std::vector<At> around(At c) const {
    std::vector<At> out;
    for (int d = 0; d < 6; ++d) {
      if (has(step(c, d))) out.push_back(step(c, d));
    }
    return out;
  }
  // The order, row by row from the top and left to right, matters to objectsOf, which takes the
  // first cell it meets as the corner of an object.
  std::vector<At> cells() const {
    std::vector<At> out;
    for (int r = 0; r < static_cast<int>(grid.size()); ++r) {
      for (int c = 0; c < static_cast<int>(grid[size_t(r)].size()); ++c) out.push_back({c, r});
    }
    return out;
  }
  // Cells linked to `from` through balls.
  std::set<At> linked(const std::vector<At>& from) const {
    // The starting cells count as linked without a look at what they hold, so callers pass cells
    // known to hold a ball. An empty start gives an empty result.
    std::set<At> seen(from.begin(), from.end());
    std::vector<At> stack(from.begin(), from.end());
    while (!stack.empty()) {
      const At c = stack.back();
      stack.pop_back();
      for (const At& n : around(c)) {
        // The insert doubles as the visited test: a cell goes on the stack only the first time it
        // is seen, which is what ends the walk on a board full of loops.
        if (at(n) != 0 && seen.insert(n).second) stack.push_back(n);
      }
    }
    return seen;
  }
  std::vector<At> roots() const {
    std::vector<At> out;
    for (const At& c : cells()) {
      if (kind(c) == BallType::RootRescue || kind(c) == BallType::RootMachine) out.push_back(c);
    }
    return out;
  }
};

// The range test leans on the order of the BallType values: a kind placed between Animal3 and
// Witch would count as an object here, and would also need a shape in objectsOf.
bool isObjectKind(BallType k) {
  return (k >= BallType::Animal3 && k <= BallType::Witch) || k == BallType::BombCreator;
}

// The objects of several cells as the board groups them: walking the cells in order, a
// cell of an object kind not taken yet starts an object of the cells its shape names.
std::vector<std::pair<BallType, std::vector<At>>> objectsOf(const View& v) {
  std::vector<std::pair<BallType, std::vector<At>>> out;
  std::set<At> taken;
  for (const At& c : v.cells()) {
    const BallType k = v.kind(c);
    if (v.at(c) == 0 || !isObjectKind(k) || taken.count(c)) continue;
    std::vector<At> shape;
    if (k == BallType::Animal3) shape = {c};
    // Three cells pointing up: the first cell met is the top one, the other two are its lower left
    // and lower right neighbours.
    if (k == BallType::Animal4 || k == BallType::BombCreator)
      shape = {c, v.step(c, 5), v.step(c, 4)};
    // Three cells pointing down: the first cell met is the upper left one, with its right
    // neighbour and the cell below both.
    if (k == BallType::Animal5) shape = {c, v.step(c, 3), v.step(c, 4)};
    // Seven cells, a centre and its ring. The first cell met is the ring's upper left, so the
    // centre is its lower right neighbour: from column 1, row 2 that is column 1, row 3, and
    // direction 1 from the centre leads back to the start.
    if (k == BallType::Animal6 || k == BallType::Witch) {
      const At centre = v.step(c, 4);
      shape = {centre};
      for (int d = 0; d < 6; ++d) shape.push_back(v.step(centre, d));
    }
    std::vector<At> parts;
    for (const At& p : shape) {
      // Holes and cells off the board are dropped, but a ball of another kind is kept. A missing
      // cell thus shows as a short object, and a foreign ball is left for the caller to find by
      // comparing kinds.
      if (v.has(p) && v.at(p) != 0) parts.push_back(p);
    }
    taken.insert(parts.begin(), parts.end());
    out.emplace_back(k, parts);
  }
  return out;
}

// The target count as the game counts it from the file.
int targetCount(const View& v) {
  std::map<BallType, int> n;
  for (size_t r = 0; r < v.grid.size(); ++r) {
    // Cells beyond the regular width of 11 or 10 are not counted, and a shorter row is counted as
    // far as it goes.
    const size_t width = std::min(v.grid[r].size(), size_t(r % 2 == 0 ? 11 : 10));
    for (size_t c = 0; c < width; ++c) ++n[game::GameRuler::getBallTypeWithNumber(v.grid[r][c])];
  }
  switch (v.mode) {
    case GameType::TopStars:
      return 11;
    case GameType::Animals:
      // This counts cells and divides by the object's size, with no look at where they lie: six
      // cells of the three-cell kinds make two targets, even if scattered. Comparing it with the
      // shapes found by objectsOf shows whether the two agree.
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

std::string where(At c) {
  return " at column " + std::to_string(c.col) + ", row " + std::to_string(c.row);
}

using Check = std::string (*)(const View&);

struct Rule {
  const char* name;
  Check check;  // "" when the level keeps the rule, else what breaks it
};

// Even rows must hold 11 cells and odd rows 10, the layout that View::step assumes. The buff table
// may stop early, but a row it does have must be as wide as the grid row beside it.
std::string rowsHaveTheirWidths(const View& v) {
  for (size_t r = 0; r < v.grid.size(); ++r) {
    if (v.grid[r].size() != (r % 2 == 0 ? 11u : 10u)) return "row " + std::to_string(r);
  }
  for (size_t r = 0; r < v.buffs.size(); ++r) {
    if (v.buffs[r].size() != v.grid[r].size()) return "buff row " + std::to_string(r);
  }
  if (v.buffs.size() > v.grid.size()) return "more buff rows than rows";
  if (v.grid.empty() ||
      std::all_of(v.grid.back().begin(), v.grid.back().end(), [](int32_t n) { return n == 0; }))
    return "no rows, or an empty last row";
  return {};
}

// Sorts each number by its last digit and applies that digit's own range. Kinds not named below
// are accepted in every game type, as long as they come no later than SnowCreator in BallType.
std::string numbersDecodeToKindsOfTheLevel(const View& v) {
  for (const At& c : v.cells()) {
    const int32_t n = v.at(c);
    if (n == 0) continue;
    const int digit = n % 10;
    const BallType k = v.kind(c);
    // The sign has to be tested too: the remainder of a negative number is zero or negative, so
    // the digit test alone would let it through.
    bool fine = n > 0 && digit <= 3;
    // The colour must lie in the level's set: with two colours 10 and 20 pass and 30 fails.
    if (digit == 0) fine = fine && n / 10 >= 1 && n / 10 <= v.colours;  // one fixed colour
    if (digit == 2) fine = fine && n == 22;
    // This admits 33, 43 and so on up to 93.
    if (digit == 3) fine = fine && n / 10 >= 3 && n / 10 <= 9;
    if (digit == 1) {
      fine = fine && static_cast<int>(k) <= static_cast<int>(BallType::SnowCreator);
      if (k == BallType::RootRescue) fine = fine && v.mode == GameType::Rescue;
      if (k == BallType::RootMachine) fine = fine && v.mode == GameType::Machines;
      if (k >= BallType::Animal3 && k <= BallType::Animal6)
        fine = fine && v.mode == GameType::Animals;
      if (k == BallType::Witch) fine = fine && v.mode == GameType::Witches;
    }
    if (!fine) return std::to_string(n) + where(c);
  }
  return {};
}

// The walk follows the buff table and not the grid, so a buff beyond the end of a grid row is
// found as well: the cell there reads as 0, which is not plain.
std::string buffsSitOnPlainBalls(const View& v) {
  for (size_t r = 0; r < v.buffs.size(); ++r) {
    for (size_t c = 0; c < v.buffs[r].size(); ++c) {
      const At at{int(c), int(r)};
      const int32_t b = v.buffs[r][c];
      if (b != 0 && (b < 1 || b > 4 || !v.plain(at))) return std::to_string(b) + where(at);
    }
  }
  return {};
}

// Only plain balls count towards the set. The rule compares how many colours there are, not which;
// the range check in numbersDecodeToKindsOfTheLevel is what ties them to 1 up to the colour count.
std::string everyColourOfTheSetAppears(const View& v) {
  std::set<int> seen;
  for (const At& c : v.cells()) {
    if (v.plain(c)) seen.insert(v.at(c) / 10);
  }
  if (static_cast<int>(seen.size()) != v.colours) {
    return std::to_string(seen.size()) + " of " + std::to_string(v.colours) + " colours";
  }
  return {};
}

// What holds the board up depends on the game type: the roots for cluster boards, the balls of row
// 0 for the others. Each ball must be linked to one of these through other balls.
std::string nothingDropsOnTheFirstShot(const View& v) {
  std::vector<At> firm;
  if (v.clusters()) {
    firm = v.roots();
  } else {
    for (int c = 0; c < 11; ++c) {
      if (v.at({c, 0}) != 0) firm.push_back({c, 0});
    }
  }
  const std::set<At> held = v.linked(firm);
  for (const At& c : v.cells()) {
    if (v.at(c) != 0 && !held.count(c)) return "loose ball" + where(c);
  }
  return {};
}

std::string plainWhereTheTargetBegins(const View& v) {
  for (const At& c : v.cells()) {
    if (v.at(c) == 0) continue;
    // On row boards the first two rows are guarded. On cluster boards it is the cells next to a
    // root, found from the cell's own side by looking for a root among its neighbours. Empty cells
    // were skipped above, so gaps are allowed.
    bool guarded = !v.clusters() && c.row < 2;
    for (const At& n : v.around(c)) {
      guarded = guarded || (v.clusters() && (v.kind(n) == BallType::RootRescue ||
                                             v.kind(n) == BallType::RootMachine));
    }
    if (guarded && (!v.plain(c) || v.buffAt(c) != 0)) return std::to_string(v.at(c)) + where(c);
  }
  return {};
}

std::string specialsStandApart(const View& v) {
  std::map<At, size_t> objectOf;
  const auto objects = objectsOf(v);
  for (size_t i = 0; i < objects.size(); ++i) {
    // Gives each cell the number of its object, so that the neighbours inside one object are not
    // mistaken for two specials that touch.
    for (const At& p : objects[i].second) objectOf[p] = i + 1;
  }
  for (const At& c : v.cells()) {
    // Roots are skipped as a starting point but still count as a neighbour, so a special ball
    // beside a root is reported when the walk reaches that ball.
    if (v.at(c) == 0 || v.plain(c) || v.kind(c) == BallType::RootRescue ||
        v.kind(c) == BallType::RootMachine)
      continue;
    for (const At& n : v.around(c)) {
      const bool same = objectOf.count(c) && objectOf.count(n) && objectOf[c] == objectOf[n];
      if (v.at(n) != 0 && !v.plain(n) && !same) return "touching" + where(c);
    }
  }
  if (v.clusters()) return {};
  for (size_t r = 0; r < v.grid.size(); ++r) {
    int singles = 0;
    for (size_t c = 0; c < v.grid[r].size(); ++c) {
      const At at{int(c), int(r)};
      singles += v.at(at) != 0 && !v.plain(at) && !isObjectKind(v.kind(at));
    }
    // At most a third of a row may be single specials. Both widths come out at three: 3 * 3 = 9
    // fits in 10 and 11, while 4 * 3 = 12 exceeds both. Object cells do not count here.
    if (singles * 3 > static_cast<int>(v.grid[r].size())) return "crowded row " + std::to_string(r);
  }
  return {};
}

// Finds the objects by shape and sets their number against the count by cells from targetCount.
// Agreement means the board shows as many targets as the game will ask for.
std::string objectsAreWholeAndCountAsTheTarget(const View& v) {
  int targets = 0;
  for (const auto& [kind, parts] : objectsOf(v)) {
    const size_t want = kind == BallType::Animal3                                ? 1
                        : (kind == BallType::Animal6 || kind == BallType::Witch) ? 7
                                                                                 : 3;
    if (parts.size() != want)
      return "object of " + std::to_string(parts.size()) + " cells" + where(parts[0]);
    for (const At& p : parts) {
      // Needed besides the size test, because objectsOf keeps foreign balls: a seven-cell object
      // with one cell turned into 10 still has seven parts, and only this comparison catches it.
      if (v.kind(p) != kind) return "mixed object" + where(p);
    }
    // BombCreator is laid out as an object and must be whole, but it is not a target.
    targets += kind != BallType::BombCreator;
  }
  // Roots are not gathered as objects, so cluster boards take their number straight from the grid.
  if (v.clusters()) targets = static_cast<int>(v.roots().size());
  if (v.mode == GameType::TopStars) {
    if (targets != 0) return "a target object on a top-stars board";
    if (std::all_of(v.grid[0].begin(), v.grid[0].end(), [](int32_t n) { return n == 0; }))
      return "top row empty: won before the first shot";
    return {};
  }
  if (targets < 1 || targetCount(v) != targets) {
    return "count " + std::to_string(targetCount(v)) + ", objects " + std::to_string(targets);
  }
  return {};
}

// Floods the board from where shots enter and then asks whether each target touches the flooded
// part. Roots, objects and other specials stop the flood; plain balls do not, since they can be
// shot away.
std::string everyTargetCanBeReached(const View& v) {
  // Open: where shots come from (the bottom; every edge of turning and sliding clusters),
  // then through empty cells and plain balls.
  std::set<At> open;
  std::vector<At> stack;
  auto enter = [&](At c) {
    if ((v.at(c) == 0 || v.plain(c)) && open.insert(c).second) stack.push_back(c);
  };
  const int last = static_cast<int>(v.grid.size()) - 1;
  for (const At& c : v.cells()) {
    const bool edge = c.row == 0 || c.row == last || c.col == 0 ||
                      c.col == static_cast<int>(v.grid[size_t(c.row)].size()) - 1;
    // Row boards are entered from the last row alone. On cluster boards the first row, the last
    // row and both side columns are all entrances.
    if (c.row == last || (v.clusters() && edge)) enter(c);
  }
  while (!stack.empty()) {
    const At c = stack.back();
    stack.pop_back();
    for (const At& n : v.around(c)) enter(n);
  }
  // One part is enough for the whole object: either it lies in the last row, or one of its
  // neighbours is open.
  auto reached = [&](const std::vector<At>& parts) {
    for (const At& p : parts) {
      if (p.row == last) return true;
      for (const At& n : v.around(p)) {
        if (open.count(n)) return true;
      }
    }
    return false;
  };
  std::vector<std::vector<At>> targets;
  if (v.clusters()) {
    for (const At& r : v.roots()) targets.push_back({r});
  } else if (v.mode == GameType::TopStars) {
    // On a top-stars board each ball in row 0 is a target of its own; gaps there are already won
    // and need no path.
    for (int c = 0; c < 11; ++c) {
      if (v.at({c, 0}) != 0) targets.push_back({{c, 0}});
    }
  } else {
    for (const auto& [kind, parts] : objectsOf(v)) {
      if (kind != BallType::BombCreator) targets.push_back(parts);
    }
  }
  for (const auto& t : targets) {
    if (!reached(t)) return "shut in" + where(t[0]);
  }
  return {};
}

// Splits the grid into runs of rows at the empty rows, then checks each run for its root and its
// room.
std::string clustersHangFromOneCentredRootEach(const View& v) {
  if (!v.clusters()) return {};
  // Runs of rows with a ball are the clusters, as the board reads them.
  size_t r = 0;
  while (r < v.grid.size()) {
    if (std::all_of(v.grid[r].begin(), v.grid[r].end(), [](int32_t n) { return n == 0; })) {
      ++r;
      continue;
    }
    std::vector<At> roots;
    const size_t first = r;
    // The scan stops at the first empty row or the end of the grid, so afterwards the cluster
    // covers the rows from first up to, but not including, r.
    for (; r < v.grid.size() &&
           std::any_of(v.grid[r].begin(), v.grid[r].end(), [](int32_t n) { return n != 0; });
         ++r) {
      for (size_t c = 0; c < v.grid[r].size(); ++c) {
        const BallType k = v.kind({int(c), int(r)});
        if (k == BallType::RootRescue || k == BallType::RootMachine)
          roots.push_back({int(c), int(r)});
      }
    }
    if (roots.size() != 1)
      return std::to_string(roots.size()) + " roots in rows from " + std::to_string(first);
    const At root = roots[0];
    // The room test below takes the parity of the distance to the root as the parity of the row,
    // which holds only for a root on an even row.
    if (root.row % 2 != 0) return "root on an odd row" + where(root);
    // Round clusters stay inside the walls as they turn; sliding ones inside the core that
    // bounces off the walls (rows within 5 of the root, columns -4 to 5 of it on its rows).
    for (size_t rr = first; rr < r; ++rr) {
      for (size_t c = 0; c < v.grid[rr].size(); ++c) {
        const At at{int(c), int(rr)};
        if (v.at(at) == 0) continue;
        const int dr = std::abs(at.row - root.row);
        const int p = dr % 2;
        const int dc = at.col - root.col;  // odd rows sit half a cell right: round column = col
        // Horizontal distance from the root in cells; an odd number of rows away adds the half
        // cell shift.
        const double dx = dc + 0.5 * p;
        // Rows lie sqrt(3)/2 of a cell apart, hence 0.75 on the squared row distance, and the
        // round room has a radius of 5. Five rows away this leaves 25 - 18.75 = 6.25, so dx runs
        // from -2.5 to 2.5 and dc from -3 to 2. The sliding room is ten columns wide in every row:
        // -4 to 5 on the root's parity, -5 to 4 on the other.
        const bool inside = v.mode == GameType::Machines ? dr <= 5 && dc >= -4 - p && dc <= 5 - p
                                                         : dr * dr * 0.75 + dx * dx <= 25.0 + 1e-9;
        if (!inside) return "outside its cluster's room" + where(at);
      }
    }
  }
  return {};
}

std::string limitAndScoreFitTheBoard(const View& v) {
  if (v.limit < 4) return "Limit " + std::to_string(v.limit);
  // Three scores, the first above zero and each higher than the one before. The size is tested
  // first because the comparisons index all three.
  if (v.score.size() != 3 || v.score[0] <= 0 || v.score[0] >= v.score[1] ||
      v.score[1] >= v.score[2])
    return "Score does not rise";
  return {};
}

// The names also serve as keys: RulesRefuseBrokenBoards looks rules up by them, so a changed name
// must be changed there too.
const Rule kRules[] = {
    {"rows are 11 and 10 cells wide, and the last one holds a ball", rowsHaveTheirWidths},
    {"every number decodes to a kind the game type may hold", numbersDecodeToKindsOfTheLevel},
    {"buffs sit on plain balls", buffsSitOnPlainBalls},
    {"every colour of the set appears", everyColourOfTheSetAppears},
    {"nothing drops on the first shot", nothingDropsOnTheFirstShot},
    {"the top two rows, or a root's ring, hold plain balls only", plainWhereTheTargetBegins},
    {"special balls and objects stand apart", specialsStandApart},
    {"objects are whole and count as the target", objectsAreWholeAndCountAsTheTarget},
    {"every target can be reached", everyTargetCanBeReached},
    {"each cluster hangs from one root in its room", clustersHangFromOneCentredRootEach},
    {"Limit and Score make sense", limitAndScoreFitTheBoard},
};

// Copies the rows at whatever length the file gives them, so that the width rule sees the file's
// own shape.
Rows rowsOf(const eng::Value& list) {
  Rows rows;
  for (const eng::Value& row : list.asVector()) {
    rows.emplace_back();
    for (const eng::Value& n : row.asVector()) rows.back().push_back(n.asInt());
  }
  return rows;
}

// Every campaign level and the curve's first looks, generated once for the whole suite and
// read back by the game.
const std::vector<std::pair<std::string, View>>& campaign() {
  // A local static is filled on the first call and shared afterwards, so the tests do not depend
  // on which of them runs first.
  static const auto levels = [] {
    std::vector<std::pair<std::string, View>> out;
    // The curve's first looks at animals and kinds are laid out as campaign boards.
    std::vector<int> levels;
    // These levels must not overlap the campaign range: a level listed twice would give the same
    // text twice and fail the distinct count in the last test.
    for (const GuideLevel& g : guideLevels()) levels.push_back(g.level);
    for (int level = kFirstCampaignLevel; level <= kLastLevel; ++level) levels.push_back(level);
    for (int level : levels) {
      // The text is kept beside the View because the last test compares it byte for byte with a
      // fresh run.
      std::string text = levelFileText(generateLevel(level));
      const game::LevelLoad load = game::parseLevelFile(text, game::levelFileName(level));
      View v;
      v.level = level;
      if (load.config) {
        const eng::Value& config = *load.config;
        v.mode = static_cast<GameType>(config["gamemode"].asInt());
        v.colours = config["WitchColor"].asInt();
        v.limit = config["Limit"].asInt();
        for (const eng::Value& s : config["Score"].asVector()) v.score.push_back(s.asInt());
        v.grid = rowsOf(config["tile_grid"]);
        // A level without buffs may leave the table out; buffs then stays empty and every buff
        // reads as 0.
        if (config.has("tile_buff")) v.buffs = rowsOf(config["tile_buff"]);
      }
      out.emplace_back(std::move(text), std::move(v));
    }
    return out;
  }();
  return levels;
}

TEST(CampaignLevels, EveryLevelIsReadByTheGameAndKeepsEveryRule) {
  std::map<std::string, int> broken;
  for (const auto& [text, v] : campaign()) {
    const game::LevelLoad load = game::parseLevelFile(text, game::levelFileName(v.level));
    ASSERT_TRUE(load.config.has_value()) << load.error;
    // Mode and colour count come from the file, so these comparisons show that the plan survived
    // the writing and the reading.
    ASSERT_EQ(v.mode, planFor(v.level).mode) << v.level;
    ASSERT_EQ(v.colours, planFor(v.level).colours) << v.level;
    for (const Rule& rule : kRules) {
      const std::string problem = rule.check(v);
      if (problem.empty()) continue;
      // Each rule reports its first three broken levels in full and goes on counting the rest, so
      // a fault in the generator does not flood the output. The totals follow after the loop.
      if (++broken[rule.name] <= 3)
        ADD_FAILURE() << "level " << v.level << ": " << rule.name << ": " << problem;
    }
  }
  for (const auto& [rule, count] : broken)
    ADD_FAILURE() << rule << ": broken on " << count << " levels";
}

// The rules catch what they are there for: each broken board below fails its rule.
TEST(CampaignLevels, RulesRefuseBrokenBoards) {
  auto find = [](const char* name) {
    for (const Rule& r : kRules) {
      if (std::string(r.name) == name) return r.check;
    }
    // An unknown name gives a null pointer, which the loop over the cases asserts against before
    // calling it.
    return Check{nullptr};
  };
  View row;
  row.mode = GameType::Witches;
  row.colours = 2;
  // A small Witches board with one whole object: seven cells of 71 around column 1, row 3. The
  // colours 1 and 2 both appear, and the first two rows are plain.
  row.grid = {{10, 20, 10, 20, 10, 20, 10, 20, 10, 20, 10},
              {10, 10, 20, 20, 10, 10, 20, 20, 10, 10},
              {10, 71, 71, 20, 10, 20, 10, 20, 10, 20, 10},
              {71, 71, 71, 10, 10, 10, 20, 20, 10, 10},
              {10, 71, 71, 10, 20, 10, 10, 10, 20, 20, 10}};
  row.limit = 20;
  row.score = {100, 200, 300};
  // The board has to keep every rule before it is spoilt; otherwise a failure below could come
  // from the board itself and not from the change made to it.
  for (const Rule& r : kRules) EXPECT_EQ(r.check(row), "") << r.name;

  struct Case {
    const char* rule;
    void (*spoil)(View&);
  } cases[] = {
      {"nothing drops on the first shot", [](View& v) { v.grid[1] = std::vector<int32_t>(10, 0); }},
      {"the top two rows, or a root's ring, hold plain balls only",
       [](View& v) { v.grid[1][5] = 101; }},
      {"special balls and objects stand apart", [](View& v) { v.grid[2][3] = 101; }},
      {"objects are whole and count as the target", [](View& v) { v.grid[4][2] = 10; }},
      {"every target can be reached",
       [](View& v) {
         // A last row of nothing but 101 leaves the flood no cell to start from, so no cell is
         // open and the witch in the rows above is shut in.
         v.grid.push_back(std::vector<int32_t>(10, 101));
         v.grid[4] = {101, 71, 71, 101, 20, 101, 10, 101, 20, 101, 10};
       }},
      {"every number decodes to a kind the game type may hold",
       [](View& v) { v.grid[4][10] = 31; }},
      {"buffs sit on plain balls",
       [](View& v) {
         // The one buff lies on column 1, row 2, which holds 71. The short rows do not matter, as
         // this rule walks the buff table as it finds it.
         v.buffs = {{0}, {0}, {0, 1}};
       }},
      {"every colour of the set appears", [](View& v) { v.colours = 3; }},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case keeps one case's damage out of the next.
    View spoilt = row;
    c.spoil(spoilt);
    ASSERT_NE(find(c.rule), nullptr) << c.rule;
    EXPECT_NE(find(c.rule)(spoilt), "") << c.rule;
  }

  View round;
  round.mode = GameType::Rescue;
  round.colours = 1;
  // A small cluster with its root, 11, at column 5, row 2: an even row, and close enough for all
  // its balls to fit the round room.
  round.grid = {{0, 0, 0, 0, 10, 10, 0, 0, 0, 0, 0},
                {0, 0, 0, 0, 10, 10, 0, 0, 0, 0},
                {0, 0, 0, 0, 10, 11, 10, 0, 0, 0, 0}};
  const Check clusters = find("each cluster hangs from one root in its room");
  EXPECT_EQ(clusters(round), "");
  EXPECT_EQ(find("nothing drops on the first shot")(round), "");
  View odd = round;
  // One empty row on top moves the root from row 2 to row 3. The rule skips the empty row and then
  // meets the odd root row.
  odd.grid.insert(odd.grid.begin(), std::vector<int32_t>(10, 0));
  EXPECT_EQ(clusters(odd), "root on an odd row at column 5, row 3");
  View twoRoots = round;
  // No empty row lies between row 0 and row 2, so both roots belong to the same cluster.
  twoRoots.grid[0][4] = 11;
  EXPECT_EQ(clusters(twoRoots), "2 roots in rows from 0");
  View wide = round;
  // With the root at column 5, column 10 is 5 to the right and just fits, while column 0 is 5 to
  // the left, one more than the sliding room allows on the root's own row.
  wide.grid[2] = {10, 10, 10, 10, 10, 11, 10, 10, 10, 10, 10};
  wide.mode = GameType::Machines;
  EXPECT_NE(clusters(wide), "") << "column 0 lies outside the sliding core";
}

TEST(CampaignLevels, GameTypesAndKindsComeInAtTheirLevelsAndStay) {
  // The levels whose tutorial clip teaches a game type or a kind.
  const std::map<int, GameType> modes = {{61, GameType::Animals},
                                         {145, GameType::Witches},
                                         {160, GameType::Rescue},
                                         {301, GameType::Machines}};
  const std::map<std::string, int> clips = {
      {"black_hole", 77},       {"ice", 102},    {"wood", 102}, {"vortex", 201},
      {"wheel_clockwise", 250}, {"dragon", 391}, {"bat", 391}};
  std::map<GameType, int> firstMode;
  std::map<std::string, int> firstKind;
  std::map<std::string, int> uses;
  for (int level = kFirstCampaignLevel; level <= kLastLevel; ++level) {
    const GeneratedLevel made = generateLevel(level);
    // The levels are walked in rising order and emplace does not replace an existing entry, so the
    // maps keep the level of the first appearance.
    firstMode.emplace(made.plan.mode, level);
    for (const std::string& k : kindsOnBoard(made)) {
      firstKind.emplace(k, level);
      ++uses[k];
    }
  }
  // A mode or kind that did not turn up reads as 0 from the map, so its absence fails these
  // comparisons as well.
  for (const auto& [level, mode] : modes) EXPECT_EQ(firstMode[mode], level) << level;
  for (const auto& [kind, level] : clips) EXPECT_EQ(firstKind[kind], level) << kind;
  for (const KindInfo& k : allKinds()) {
    EXPECT_EQ(firstKind[k.name], k.debut) << k.name;
    EXPECT_GE(uses[k.name], 20) << k.name << " is mixed into the later levels";
  }
}

TEST(CampaignLevels, DifficultyClimbsWithBreathersAndTheTypesTakeTurns) {
  // Both ends of the range are included, hence the + 1 in the divisor. Every level is generated
  // anew for each call.
  auto average = [](int from, int to, auto value) {
    double sum = 0;
    for (int level = from; level <= to; ++level) sum += value(generateLevel(level));
    return sum / (to - from + 1);
  };
  auto balls = [](const GeneratedLevel& m) { return double(m.grid.ballCount()); };
  auto colours = [](const GeneratedLevel& m) { return double(m.plan.colours); };
  auto kinds = [](const GeneratedLevel& m) { return double(kindsOnBoard(m).size()); };
  EXPECT_GT(average(1301, 1400, colours), average(61, 160, colours));
  // The later boards must mix in more than one extra kind on average, not just a fraction more.
  EXPECT_GT(average(1301, 1400, kinds), average(61, 160, kinds) + 1);
  // Row boards hold more balls later on.
  auto rowBalls = [&](int from, int to) {
    double sum = 0;
    int n = 0;
    for (int level = from; level <= to; ++level) {
      const GeneratedLevel m = generateLevel(level);
      // Counting a single game type compares like with like, as the mix of types changes along the
      // campaign. A range without such a level would divide 0 by 0, and the resulting NaN fails
      // the comparison.
      if (m.plan.mode == GameType::TopStars) sum += balls(m), ++n;
    }
    return sum / n;
  };
  EXPECT_GT(rowBalls(1201, 1400), rowBalls(61, 260) * 1.2);

  for (int from = kFirstCampaignLevel; from + 9 <= kLastLevel; from += 10) {
    SCOPED_TRACE("levels from " + std::to_string(from));
    int hardest = from;
    std::set<GameType> types;
    for (int level = from; level < from + 10; ++level) {
      // The strict comparison keeps the earliest level when several share the highest difficulty,
      // and it is the level after that one which must be the breather.
      if (planFor(level).difficulty > planFor(hardest).difficulty) hardest = level;
      types.insert(planFor(level).mode);
    }
    // The next level after the hardest is a breather, clearly easier.
    EXPECT_TRUE(planFor(hardest + 1).breather);
    // If the hardest level is the tenth of its block, the breather is the first level of the next
    // one.
    EXPECT_LT(planFor(hardest + 1).difficulty, planFor(hardest).difficulty - 0.1);
    // The blocks start at 61, 71 and so on, so the first one tested here starts at 311. The last
    // game type comes in at 301, so all five are available by then and at least four must appear.
    if (from > 310) {
      EXPECT_GE(types.size(), 4u);
    }
  }
}

TEST(CampaignLevels, SameLevelSameBytesWhateverTheGlobalGeneratorDid) {
  std::set<std::string> distinct;
  // The global generator is seeded and then moved on before each level. If generateLevel drew from
  // it, the text made here would differ from the stored one.
  eng::Random::global().seed(4242);
  for (const auto& [text, v] : campaign()) {
    (void)eng::Random::global().next();
    EXPECT_EQ(levelFileText(generateLevel(v.level)), text) << v.level;
    distinct.insert(text);
  }
  EXPECT_EQ(distinct.size(), campaign().size()) << "every level has its own board";
}

}  // namespace
}  // namespace levelgen
