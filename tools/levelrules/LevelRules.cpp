/*
 * Checks a level sheet against a fixed list of rules and reports, for each, the first problem and
 * the cells at fault. Every rule is a function that takes the sheet read-only, collects failures
 * in its own Breaks and returns the Finding, so rules share no state and can run in any order or
 * alone. kRules ties each function to a name and a weight; boardRules hands out the list and
 * findRule picks one by name. Many rules split on v.clusters(): boards with roots are judged from
 * the roots, the others from row 0.
 */
#include "levelrules/LevelRules.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace levelrules {

using game::BallType;
using game::GameType;

// Starts with a space so it can follow a number or a phrase directly; column and row count from 0.
std::string where(At c) {
  return " at column " + std::to_string(c.col) + ", row " + std::to_string(c.row);
}

namespace {

// Collects the cells a rule fails on; the first one names the problem.
struct Breaks {
  Finding finding;
  // A cell is listed once even if it fails several times, and later problems add their cells but
  // not their text.
  void add(At c, const std::string& problem) {
    if (finding.problem.empty()) finding.problem = problem;
    if (std::find(finding.cells.begin(), finding.cells.end(), c) == finding.cells.end())
      finding.cells.push_back(c);
  }
  // For problems of the whole board or a row, which have no single cell to show.
  void note(const std::string& problem) {
    if (finding.problem.empty()) finding.problem = problem;
  }
};

// A row of no cells counts as empty too.
bool emptyRow(const std::vector<int32_t>& row) {
  return std::all_of(row.begin(), row.end(), [](int32_t n) { return n == 0; });
}

Finding rowsHaveTheirWidths(const LevelSheet& v) {
  Breaks b;
  for (size_t r = 0; r < v.grid.size(); ++r) {
    if (v.grid[r].size() != (r % 2 == 0 ? 11u : 10u)) b.note("row " + std::to_string(r));
  }
  // Buff rows may stop short of the grid's; those present must match the width of the row they
  // cover.
  for (size_t r = 0; r < v.buffs.size(); ++r) {
    if (r < v.grid.size() && v.buffs[r].size() != v.grid[r].size())
      b.note("buff row " + std::to_string(r));
  }
  if (v.buffs.size() > v.grid.size()) b.note("more buff rows than rows");
  if (v.grid.empty() || emptyRow(v.grid.back())) b.note("no rows, or an empty last row");
  return b.finding;
}

// The last digit picks the family of a number and the digits before it the member. With 5 colours,
// 50 is the fifth colour and 60 fails; 22 is the only number ending in 2; 33 to 93 are the vortex
// counts 3 to 9.
Finding numbersDecodeToKindsOfTheLevel(const LevelSheet& v) {
  Breaks b;
  for (const At& c : v.cells()) {
    const int32_t n = v.at(c);
    if (n == 0) continue;
    const int digit = n % 10;
    const BallType k = v.kind(c);
    // The sign needs its own test, because the remainder of a negative number is zero or negative
    // and would pass as a small digit.
    bool fine = n > 0 && digit <= 3;
    if (digit == 0) fine = fine && n / 10 >= 1 && n / 10 <= v.colours;  // one fixed colour
    if (digit == 2) fine = fine && n == 22;
    if (digit == 3) fine = fine && n / 10 >= 3 && n / 10 <= 9;
    if (digit == 1) {
      fine = fine && static_cast<int>(k) <= static_cast<int>(BallType::SnowCreator);
      // Roots, animals and witches are allowed only in the game type they belong to.
      if (k == BallType::RootRescue) fine = fine && v.mode == GameType::Rescue;
      if (k == BallType::RootMachine) fine = fine && v.mode == GameType::Machines;
      if (k >= BallType::Animal3 && k <= BallType::Animal6)
        fine = fine && v.mode == GameType::Animals;
      if (k == BallType::Witch) fine = fine && v.mode == GameType::Witches;
    }
    if (!fine) b.add(c, std::to_string(n) + where(c));
  }
  return b.finding;
}

Finding buffsSitOnPlainBalls(const LevelSheet& v) {
  Breaks b;
  for (size_t r = 0; r < v.buffs.size(); ++r) {
    for (size_t c = 0; c < v.buffs[r].size(); ++c) {
      const At at{int(c), int(r)};
      const int32_t buff = v.buffs[r][c];
      if (buff != 0 && (buff < 1 || buff > 4 || !v.plain(at)))
        b.add(at, std::to_string(buff) + where(at));
    }
  }
  return b.finding;
}

Finding everyColourOfTheSetAppears(const LevelSheet& v) {
  std::set<int> seen;
  for (const At& c : v.cells()) {
    if (v.plain(c)) seen.insert(v.at(c) / 10);
  }
  Breaks b;
  // Compares how many colours were seen, not which. A 40 on a board of 3 colours would count here,
  // but numbersDecodeToKindsOfTheLevel refuses it.
  if (static_cast<int>(seen.size()) != v.colours)
    b.note(std::to_string(seen.size()) + " of " + std::to_string(v.colours) + " colours");
  return b.finding;
}

// Whatever is not linked to a firm cell is loose. Firm cells are the roots on cluster boards, else
// the filled cells of row 0, which is 11 wide.
Finding nothingDropsOnTheFirstShot(const LevelSheet& v) {
  std::vector<At> firm;
  if (v.clusters()) {
    firm = v.roots();
  } else {
    for (int c = 0; c < 11; ++c) {
      if (v.at({c, 0}) != 0) firm.push_back({c, 0});
    }
  }
  const std::set<At> held = v.linked(firm);
  Breaks b;
  for (const At& c : v.cells()) {
    if (v.at(c) != 0 && !held.count(c)) b.add(c, "loose ball" + where(c));
  }
  return b.finding;
}

// Guarded cells are rows 0 and 1 on hanging boards and the neighbours of a root on cluster boards.
// They may be empty, but a filled one must be plain and carry no buff.
Finding plainWhereTheTargetBegins(const LevelSheet& v) {
  Breaks b;
  for (const At& c : v.cells()) {
    if (v.at(c) == 0) continue;
    bool guarded = !v.clusters() && c.row < 2;
    for (const At& n : v.around(c)) guarded = guarded || (v.clusters() && v.isRoot(n));
    if (guarded && (!v.plain(c) || v.buffAt(c) != 0)) b.add(c, std::to_string(v.at(c)) + where(c));
  }
  return b.finding;
}

Finding specialsStandApart(const LevelSheet& v) {
  std::map<At, size_t> objectOf;
  const std::vector<SheetObject> objects = objectsOf(v);
  for (size_t i = 0; i < objects.size(); ++i) {
    for (const At& p : objects[i].parts) objectOf[p] = i + 1;
  }
  Breaks b;
  for (const At& c : v.cells()) {
    if (v.at(c) == 0 || v.plain(c) || v.isRoot(c)) continue;
    for (const At& n : v.around(c)) {
      // Cells of one object naturally touch each other, so only contact with another object or a
      // single special counts.
      const bool same = objectOf.count(c) && objectOf.count(n) && objectOf[c] == objectOf[n];
      if (v.at(n) != 0 && !v.plain(n) && !same) b.add(c, "touching" + where(c));
    }
  }
  if (v.clusters()) return b.finding;
  for (size_t r = 0; r < v.grid.size(); ++r) {
    std::vector<At> singles;
    for (size_t c = 0; c < v.grid[r].size(); ++c) {
      const At at{int(c), int(r)};
      if (v.at(at) != 0 && !v.plain(at) && !isObjectKind(v.kind(at))) singles.push_back(at);
    }
    // At most a third of the row's width: three singles fit in a row of 11 or of 10, since 9 is
    // within both, while a fourth makes 12 and breaks it. Object cells are not counted.
    if (singles.size() * 3 > v.grid[r].size()) {
      for (const At& at : singles) b.add(at, "crowded row " + std::to_string(r));
    }
  }
  return b.finding;
}

Finding objectsAreWholeAndCountAsTheTarget(const LevelSheet& v) {
  Breaks b;
  int targets = 0;
  for (const SheetObject& object : objectsOf(v)) {
    if (object.parts.size() != objectSize(object.kind)) {
      for (const At& p : object.parts) {
        b.add(p, "object of " + std::to_string(object.parts.size()) + " cells" +
                     where(object.parts[0]));
      }
    }
    for (const At& p : object.parts) {
      if (v.kind(p) != object.kind) b.add(p, "mixed object" + where(p));
    }
    // A bomb creator is an object but not a target, so it adds nothing to the count.
    targets += object.kind != BallType::BombCreator;
  }
  // A count taken from broken objects would mean nothing, so their cells are reported first.
  if (b.finding.broken()) return b.finding;
  // On cluster boards the roots are the targets and replace the object count.
  if (v.clusters()) targets = static_cast<int>(v.roots().size());
  // Here the target is the top row itself, so other target objects are refused and no count is
  // compared.
  if (v.mode == GameType::TopStars) {
    for (const SheetObject& object : objectsOf(v)) {
      if (object.kind == BallType::BombCreator) continue;
      for (const At& p : object.parts) b.add(p, "a target object on a top-stars board");
    }
    if (v.grid.empty() || emptyRow(v.grid[0])) b.note("top row empty: won before the first shot");
    return b.finding;
  }
  if (targets < 1 || targetCount(v) != targets) {
    b.note("count " + std::to_string(targetCount(v)) + ", objects " + std::to_string(targets));
  }
  return b.finding;
}

// Floods the board from where shots enter and asks whether each target borders the flooded part.
// Balls that are not plain stop the flood, so a target ringed by them is shut in.
Finding everyTargetCanBeReached(const LevelSheet& v) {
  // Open: where shots come from (the bottom; every edge of turning and sliding clusters),
  // then through empty cells and plain balls.
  std::set<At> open;
  std::vector<At> stack;
  // A cell goes on the stack only when first inserted into `open`, which is what ends the flood.
  auto enter = [&](At c) {
    if ((v.at(c) == 0 || v.plain(c)) && open.insert(c).second) stack.push_back(c);
  };
  const int last = static_cast<int>(v.grid.size()) - 1;
  for (const At& c : v.cells()) {
    const bool edge = c.row == 0 || c.row == last || c.col == 0 ||
                      c.col == static_cast<int>(v.grid[size_t(c.row)].size()) - 1;
    if (c.row == last || (v.clusters() && edge)) enter(c);
  }
  while (!stack.empty()) {
    const At c = stack.back();
    stack.pop_back();
    for (const At& n : v.around(c)) enter(n);
  }
  // One reachable part is enough for a whole object, and a part in the last row needs no open
  // neighbour.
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
    // Each filled cell of the top row is a target of its own, so a single shut-in one breaks the
    // rule.
    for (int c = 0; c < 11; ++c) {
      if (v.at({c, 0}) != 0) targets.push_back({{c, 0}});
    }
  } else {
    for (const SheetObject& object : objectsOf(v)) {
      if (object.kind != BallType::BombCreator) targets.push_back(object.parts);
    }
  }
  Breaks b;
  for (const auto& t : targets) {
    if (reached(t)) continue;
    for (const At& p : t) b.add(p, "shut in" + where(t[0]));
  }
  return b.finding;
}

Finding clustersHangFromOneCentredRootEach(const LevelSheet& v) {
  Breaks b;
  if (!v.clusters()) return b.finding;
  // Runs of rows with a ball are the clusters, as the board reads them.
  size_t r = 0;
  while (r < v.grid.size()) {
    if (emptyRow(v.grid[r])) {
      ++r;
      continue;
    }
    std::vector<At> roots;
    std::vector<At> balls;
    const size_t first = r;
    // Moves the same `r` as the outer loop past the whole cluster, so the `continue` below cannot
    // read it again.
    for (; r < v.grid.size() && !emptyRow(v.grid[r]); ++r) {
      for (size_t c = 0; c < v.grid[r].size(); ++c) {
        const At at{int(c), int(r)};
        if (v.isRoot(at)) roots.push_back(at);
        if (v.at(at) != 0) balls.push_back(at);
      }
    }
    if (roots.size() != 1) {
      const std::string problem =
          std::to_string(roots.size()) + " roots in rows from " + std::to_string(first);
      // With no root there is nothing to point at, so all the cluster's balls are marked; with
      // several, just the roots.
      for (const At& at : roots.empty() ? balls : roots) b.add(at, problem);
      continue;
    }
    const At root = roots[0];
    // The offsets below take the root's row as even; from an odd row the half-cell shift would go
    // the other way.
    if (root.row % 2 != 0) b.add(root, "root on an odd row" + where(root));
    // Round clusters stay inside the walls as they turn; sliding ones inside the core that
    // bounces off the walls (rows within 5 of the root, columns -4 to 5 of it on its rows).
    for (const At& at : balls) {
      const int dr = std::abs(at.row - root.row);
      const int p = dr % 2;
      const int dc = at.col - root.col;  // odd rows sit half a cell right: round column = col
      const double dx = dc + 0.5 * p;
      // Distances are in cell widths, with rows √3/2 apart, hence 0.75 on the squared row
      // distance. A ball 5 rows and 2 columns away has dx 2.5 and gives 18.75 + 6.25 = 25, exactly
      // on the limit; the 1e-9 keeps rounding from pushing it out. The sliding core is ten columns
      // wide on every row: -4 to 5 on the root's parity, -5 to 4 on the other.
      const bool inside = v.mode == GameType::Machines ? dr <= 5 && dc >= -4 - p && dc <= 5 - p
                                                       : dr * dr * 0.75 + dx * dx <= 25.0 + 1e-9;
      if (!inside) b.add(at, "outside its cluster's room" + where(at));
    }
  }
  return b.finding;
}

Finding limitAndScoreFitTheBoard(const LevelSheet& v) {
  Breaks b;
  if (v.limit < 4) b.note("Limit " + std::to_string(v.limit));
  // The size is tested first because the comparisons after it index three entries.
  if (v.score.size() != 3 || v.score[0] <= 0 || v.score[0] >= v.score[1] ||
      v.score[1] >= v.score[2])
    b.note("Score does not rise");
  return b.finding;
}

// The names double as the keys findRule looks up, so rewording one changes what callers must pass.
constexpr Rule kRules[] = {
    {"rows are 11 and 10 cells wide, and the last one holds a ball", Weight::Style,
     rowsHaveTheirWidths},
    {"every number decodes to a kind the game type may hold", Weight::Fault,
     numbersDecodeToKindsOfTheLevel},
    {"buffs sit on plain balls", Weight::Style, buffsSitOnPlainBalls},
    {"every colour of the set appears", Weight::Style, everyColourOfTheSetAppears},
    {"nothing drops on the first shot", Weight::Fault, nothingDropsOnTheFirstShot},
    {"the top two rows, or a root's ring, hold plain balls only", Weight::Style,
     plainWhereTheTargetBegins},
    {"special balls and objects stand apart", Weight::Style, specialsStandApart},
    {"objects are whole and count as the target", Weight::Fault,
     objectsAreWholeAndCountAsTheTarget},
    {"every target can be reached", Weight::Fault, everyTargetCanBeReached},
    {"each cluster hangs from one root in its room", Weight::Fault,
     clustersHangFromOneCentredRootEach},
    {"Limit and Score make sense", Weight::Fault, limitAndScoreFitTheBoard},
};

}  // namespace

std::span<const Rule> boardRules() {
  return kRules;
}

// Needs the exact name and gives null when none matches; the pointer stays valid because kRules is
// never destroyed before the program ends.
const Rule* findRule(const std::string& name) {
  for (const Rule& r : kRules) {
    if (name == r.name) return &r;
  }
  return nullptr;
}

}  // namespace levelrules
