// The landing of a shot on the bot's copy of the grid: what it strikes, matches and sets
// off, wood that a first hit only cracks included, and what falls after it.
#include "sim/ShotRules.h"

#include <algorithm>

#include "game/board/GameRuler.h"

namespace sim {

using game::BallType;
using game::BuffType;
using game::GameRuler;

namespace {

constexpr int kMinGroup = 3;
constexpr float kLineStep = 10.4f;  // a line clear looks for cells this far apart on screen
constexpr int kLineSteps = 100;

bool isOrdinaryShot(BallType kind) {
  return !GameRuler::isToolBall(kind) && kind != BallType::FreeBoosterBall;
}

bool isBombShot(BallType kind) {
  return kind == BallType::BombBall || kind == BallType::LineBombBall ||
         kind == BallType::FreeBoosterBall;
}

// Kinds next to which a landed shot is cleared too, whether it matched or not.
bool removesShot(BallType kind) {
  return kind == BallType::ShotBreaker || kind == BallType::Ice || kind == BallType::Wood ||
         kind == BallType::Snow;
}

}  // namespace

void ShotRules::clear(const Cell& c, bool byBomb) {
  if (!g_.inside(c.col, c.row)) return;
  ModelBall& b = at(c);
  if (!b.present) return;
  if (byBomb && !GameRuler::isClearableByBomb(b.kind)) return;
  // Wood cracks at its first hit and breaks at the second.
  if (b.kind == BallType::Wood && b.count == 0) {
    b.count = 1;
    return;
  }
  if (b.object >= 0) {
    clearObject(b.object);
    return;
  }
  if (b.kind == BallType::Dragon) {
    knockOutDragon(c);
    return;
  }
  const BallType kind = b.kind;
  empty(c);
  ++out_.cleared;
  switch (kind) {
    case BallType::SnowCreator:
      snowFrom(c);
      break;
    case BallType::AreaColor:
      paintFrom(c);
      break;
    case BallType::LineClearer:
    case BallType::LineBombBall:
      clearLine(c);
      break;
    case BallType::RectBomb:
    case BallType::FreeBoosterBall:
      clearAround(c, 1);
      break;
    case BallType::BombBall:
      clearAround(c, 2);
      break;
    case BallType::PlusThree:
      out_.moves += 3;
      break;
    case BallType::RootRescue:
      ++out_.rescued;
      break;
    case BallType::RootMachine:
      ++out_.machines;
      break;
    default:
      break;
  }
}

// The whole object goes at once; a beaten witch also clears every ball around it.
void ShotRules::clearObject(int id) {
  ModelObject& object = g_.objects_[static_cast<size_t>(id)];
  if (object.gone) return;
  object.gone = true;
  const std::vector<Cell>& parts = g_.parts_[static_cast<size_t>(id)];
  for (const Cell& p : parts) {
    if (g_.inside(p.col, p.row) && at(p).object == id) {
      empty(p);
      ++out_.cleared;
    }
  }
  if (GameRuler::checkIsAnimalType(object.kind)) ++out_.animals;
  if (object.kind != BallType::Witch) return;
  ++out_.witches;
  for (const Cell& p : parts) {
    Cell around[6];
    const int n = g_.neighbours(p.col, p.row, around);
    for (int i = 0; i < n; ++i) clear(around[i], false);
  }
}

// Level on screen through the cell's centre, both ways, as far as any row reaches.
void ShotRules::clearLine(const Cell& from) {
  const eng::Vec2 centre = g_.centreOf(from.col, from.row);
  const eng::Vec2 step = g_.across_ * kLineStep;
  std::vector<Cell> found;
  for (int side : {1, -1}) {
    for (int k = 1; k <= kLineSteps; ++k) {
      const Cell c = g_.cellAt(centre + step * static_cast<float>(side * k));
      if (c == from || !g_.inside(c.col, c.row)) continue;
      if (std::find(found.begin(), found.end(), c) != found.end()) continue;
      found.push_back(c);
      clear(c, true);
    }
  }
}

// The cell and the cells up to `rings` steps from it, the cell first.
std::vector<Cell> ShotRules::within(const Cell& c, int rings) const {
  std::vector<Cell> area{c};
  size_t ringStart = 0;
  for (int ring = 0; ring < rings; ++ring) {
    const size_t ringEnd = area.size();
    for (size_t i = ringStart; i < ringEnd; ++i) {
      for (const Cell& n : g_.neighbours(area[i].col, area[i].row)) {
        if (std::find(area.begin(), area.end(), n) == area.end()) area.push_back(n);
      }
    }
    ringStart = ringEnd;
  }
  return area;
}

void ShotRules::clearAround(const Cell& c, int rings) {
  const std::vector<Cell> area = within(c, rings);
  for (size_t i = 1; i < area.size(); ++i) clear(area[i], true);
}

// A dragon knocked out of its cell burns three balls at random (neither animals, witches,
// wheels nor roots) and flies to another cell; the third time it flies off for good.
void ShotRules::knockOutDragon(const Cell& c) {
  empty(c);
  int burnable = 0;
  for (int r = 0; r < g_.rows() && burnable < 3; ++r) {
    for (int col = 0; col < g_.width(r) && burnable < 3; ++col) {
      const ModelBall& b = at({col, r});
      if (b.present && b.visible && b.object < 0 && GameRuler::isClearableByBomb(b.kind))
        ++burnable;
    }
  }
  out_.fireballs += burnable;
}

void ShotRules::match(const Cell& shot, BallType kind, game::ColorType colour) {
  if (isBombShot(kind)) {
    clear(shot, false);
    return;
  }
  const bool rainbow = kind == BallType::RainbowBall;
  if (colour == game::kColorNone && !rainbow) return;
  std::vector<Cell> cleared;
  const game::ColorType first = rainbow ? game::kColorFirst : colour;
  const game::ColorType last = rainbow ? game::kColorLast : colour;
  for (game::ColorType c = first; c <= last; ++c) {
    std::vector<Cell> group{shot};
    for (size_t i = 0; i < group.size(); ++i) {
      Cell around[6];
      const int n = g_.neighbours(group[i].col, group[i].row, around);
      for (int j = 0; j < n; ++j) {
        if (!at(around[j]).matches(c)) continue;
        if (std::find(group.begin(), group.end(), around[j]) != group.end()) continue;
        group.push_back(around[j]);
      }
    }
    if (!rainbow) {
      out_.group = static_cast<int>(group.size());
      // Colour changers in view take another colour at the turn.
      out_.lasting = static_cast<int>(std::count_if(group.begin(), group.end(), [&](const Cell& g) {
        return !(at(g).kind == BallType::ColorChanger && at(g).visible);
      }));
    }
    if (!rainbow && group.size() < static_cast<size_t>(kMinGroup)) return;
    for (const Cell& g : group) {
      if (std::find(cleared.begin(), cleared.end(), g) == cleared.end()) cleared.push_back(g);
    }
  }
  if (rainbow) {
    out_.group = static_cast<int>(cleared.size());
    out_.lasting = out_.group;
    // A rainbow ball takes a black hole next to it along.
    for (const Cell& n : g_.neighbours(shot.col, shot.row)) {
      if (at(n).present && at(n).kind == BallType::BlackHole) cleared.push_back(n);
    }
  }
  out_.matched = out_.group;
  for (const Cell& g : cleared) {
    ModelBall& b = at(g);
    if (b.buff == BuffType::Ice) {
      b.buff = BuffType::None;
      continue;
    }
    if (b.object >= 0) {
      clearObject(b.object);
    } else {
      empty(g);
    }
  }
  // The clear takes the cloud and honeycomb off the balls around it.
  for (const Cell& g : cleared) {
    for (const Cell& n : g_.neighbours(g.col, g.row)) {
      ModelBall& b = at(n);
      if (b.buff == BuffType::Cloud || b.buff == BuffType::Honeycomb) b.buff = BuffType::None;
    }
  }
}

void ShotRules::dropLoose(const Cell& shot) {
  const std::vector<Cell> loose = settledBefore_ ? looseNear(shot) : g_.looseCells();
  for (const Cell& c : loose) {
    ModelBall& b = at(c);
    if (!b.present) continue;
    if (b.object >= 0) {
      // An object that loses its hold is cleared in place, all of it.
      clearObject(b.object);
      continue;
    }
    // A bat carries its ball to another cell; a dragon that loses its hold flies off.
    if (b.buff == BuffType::Bat) {
      ++out_.carried;
    } else if (b.kind != BallType::Dragon) {
      ++out_.fell;
    }
    b = ModelBall{};
  }
}

// When every ball hung before the shot, a ball can hang from nothing now only if its group
// of touching balls holds the shot or touches a cell the shot emptied: each such group is
// searched until it meets a ball that holds on by itself, reaching for row 0 (or the root)
// first. The groups that meet none are loose, all of them.
std::vector<Cell> ShotRules::looseNear(const Cell& shot) {
  enum : char { kUnseen, kSeen, kHeld, kLoose };
  std::vector<char> state(g_.cells_.size(), kUnseen);
  std::vector<Cell> starts;
  if (g_.inside(shot.col, shot.row) && at(shot).present) starts.push_back(shot);
  for (const Cell& gone : removed_) {
    Cell around[6];
    const int n = g_.neighbours(gone.col, gone.row, around);
    for (int i = 0; i < n; ++i) {
      if (at(around[i]).present) starts.push_back(around[i]);
    }
  }
  const int holdRow = g_.shape() == GridModel::Shape::Rows ? 0 : GridModel::kClusterRadius;
  std::vector<Cell> loose, seen, stack;
  for (const Cell& start : starts) {
    if (state[g_.index(start.col, start.row)] != kUnseen) continue;
    seen.assign(1, start);
    stack.assign(1, start);
    state[g_.index(start.col, start.row)] = kSeen;
    bool held = g_.anchors(start.col, start.row);
    while (!held && !stack.empty()) {
      const Cell c = stack.back();
      stack.pop_back();
      // Neighbours away from the holding row go on the stack first, so the search climbs.
      const int t = c.row % 2 == 0 ? -1 : 1;
      const int toward = c.row > holdRow ? -1 : 1;
      const Cell around[6] = {{c.col, c.row - toward},     {c.col + t, c.row - toward},
                              {c.col - 1, c.row},          {c.col + 1, c.row},
                              {c.col + t, c.row + toward}, {c.col, c.row + toward}};
      for (int k = 0; k < 6 && !held; ++k) {
        const Cell& next = around[k];
        if (!g_.inside(next.col, next.row)) continue;
        char& mark = state[g_.index(next.col, next.row)];
        if (mark == kHeld || (mark == kUnseen && g_.anchors(next.col, next.row))) held = true;
        if (held || mark != kUnseen || !at(next).present) continue;
        mark = kSeen;
        seen.push_back(next);
        stack.push_back(next);
      }
    }
    for (const Cell& c : seen) state[g_.index(c.col, c.row)] = held ? kHeld : kLoose;
    if (!held) loose.insert(loose.end(), seen.begin(), seen.end());
  }
  std::sort(loose.begin(), loose.end(), [this](const Cell& a, const Cell& b) {
    return g_.index(a.col, a.row) < g_.index(b.col, b.row);
  });
  return loose;
}

// On the rescue board the root goes once nothing is left around it.
void ShotRules::freeRescueRoot() {
  if (g_.shape() != GridModel::Shape::Cluster) return;
  if (!at(kRoot).present || at(kRoot).kind != BallType::RootRescue) return;
  for (const Cell& n : g_.neighbours(kRoot.col, kRoot.row)) {
    if (at(n).present) return;
  }
  empty(kRoot);
  ++out_.rescued;
}

void ShotRules::play(int col, int row, BallType kind, game::ColorType colour,
                     std::optional<Cell> touched) {
  const Cell shot{col, row};
  const int topBefore = g_.countTopRow();
  shotColour_ = colour;
  const auto finish = [&] {
    dropLoose(shot);
    freeRescueRoot();
    moveCluster(shot);
    specialTurn();
    turnWheels(shot);
    countSpread();
    out_.topFreed = std::max(0, topBefore - g_.countTopRow());
    out_.stays = g_.inside(col, row) && at(shot).present && at(shot).kind == kind &&
                 at(shot).colour == colour && !out_.swallowed;
    out_.targetsFreed = out_.animals + out_.witches + out_.rescued + out_.machines;
  };

  // A machine or a black hole struck takes the shot into itself.
  if (touched && g_.inside(touched->col, touched->row) && at(*touched).present) {
    ModelBall& hit = at(*touched);
    if (hit.kind == BallType::RootMachine) {
      out_.swallowed = true;
      clear(*touched, false);
      finish();
      return;
    }
    if (hit.kind == BallType::BlackHole && isOrdinaryShot(kind)) {
      out_.swallowed = true;
      if (hit.count++ >= 2) clear(*touched, false);
      finish();
      return;
    }
  }
  if (!g_.inside(col, row)) return;

  ModelBall& placed = at(shot);
  if (placed.present && placed.object >= 0) clearObject(placed.object);
  placed = ModelBall{};
  placed.present = true;
  placed.kind = kind;
  placed.colour = colour;

  Cell around[6];
  const int near = g_.neighbours(col, row, around);
  bool shotGoes = false;
  for (int i = 0; i < near; ++i) {
    ModelBall& b = at(around[i]);
    if (!b.present) continue;
    if (b.buff == BuffType::Cloud) b.buff = BuffType::None;
    if (b.kind == BallType::ColorBomb) {
      if (!isOrdinaryShot(kind)) {
        clear(around[i], false);  // its colour is drawn; only the bomb itself is sure to go
        break;
      }
      // The shot is spent on it: every ball of the shot's colour in view goes, the shot too.
      clear(around[i], false);
      for (int r = 0; r < g_.rows(); ++r) {
        for (int c = 0; c < g_.width(r); ++c) {
          const ModelBall& m = at({c, r});
          if (m.visible && m.matches(colour)) clear({c, r}, false);
        }
      }
      finish();
      return;
    }
    if (removesShot(b.kind)) shotGoes = true;
  }

  match(shot, kind, colour);

  // The special balls next to the shot react, whether it matched or not.
  int witchSeen = -1;
  for (int i = 0; i < near; ++i) {
    ModelBall& b = at(around[i]);
    if (!b.present || b.kind == BallType::Normal) continue;
    switch (b.kind) {
      case BallType::LineClearer:
      case BallType::RectBomb:
      case BallType::PlusThree:
      case BallType::Ice:
      case BallType::Wood:
      case BallType::Dragon:
        clear(around[i], false);
        break;
      case BallType::MinusThree:
        if (isOrdinaryShot(kind)) out_.moves -= 3;
        clear(around[i], false);
        break;
      case BallType::Snow:
        clear(around[i], false);
        shotGoes = true;
        break;
      case BallType::Witch: {
        const int id = b.object;
        if (id < 0 || id == witchSeen) break;
        const ModelObject& witch = g_.objects_[static_cast<size_t>(id)];
        if (colour == witch.colour || kind == BallType::RainbowBall) {
          clearObject(id);
        } else if (kind != BallType::BombBall && kind != BallType::FreeBoosterBall) {
          witchSeen = id;
          out_.recoloured = true;
        }
        break;
      }
      default:
        break;
    }
  }

  // A snow creator or an area-colour ball beside the shot spreads; only then is mud left out.
  const bool spread = spreadNear(shot);
  // A shot that clears nothing next to mud becomes mud.
  if (!spread && !shotGoes && out_.matched == 0 && at(shot).present && at(shot).kind == kind) {
    for (int i = 0; i < near; ++i) {
      if (at(around[i]).present && at(around[i]).kind == BallType::Mud) {
        at(shot).kind = BallType::Mud;
        at(shot).colour = game::kColorMud;
        out_.mud = true;
        break;
      }
    }
  }
  if (shotGoes && at(shot).present) empty(shot);
  finish();
}

GridModel::Outcome GridModel::play(int col, int row, BallType kind, game::ColorType colour,
                                   std::optional<Cell> touched, const ShotContext& context) {
  Outcome out;
  if (row < 0 || col < 0 || col >= width(row)) return out;
  growTo(row);
  ShotRules(*this, out, context).play(col, row, kind, colour, touched);
  return out;
}

}  // namespace sim
