// The gear wheels' turn at the end of the turn after the shot, on the bot's copy: every
// connected group of wheels of one kind moves the balls on the ring of cells around it one
// step, empty places included, the clockwise groups first; then whatever the moves left
// hanging from nothing falls. The ring is walked as the board walks it, direction by
// direction, so the copy moves the very cells the board moves.
#include <algorithm>
#include <array>

#include "sim/ShotRules.h"

namespace sim {

using game::BallType;

namespace {

// Neighbour directions in the order a ring is walked: left, upper left, upper right, right,
// lower right, lower left goes round clockwise on screen.
constexpr std::array<int, 6> kClockwiseOrder{0, 1, 2, 3, 4, 5};
constexpr std::array<int, 6> kCounterOrder{5, 4, 3, 2, 1, 0};

BallType wheelKind(bool counter) {
  return counter ? BallType::WheelCounter : BallType::WheelClockwise;
}

bool contains(const std::vector<Cell>& cells, const Cell& c) {
  return std::find(cells.begin(), cells.end(), c) != cells.end();
}

bool isWheel(const ModelBall& b) {
  return b.present && (b.kind == BallType::WheelClockwise || b.kind == BallType::WheelCounter);
}

}  // namespace

std::optional<Cell> ShotRules::nearCell(const Cell& c, int direction) const {
  // The rows above and below an even row reach half a cell further left.
  const int s = c.row % 2 == 0 ? -1 : 0;
  static constexpr std::array<int, 6> kColStep{-1, 0, 1, 1, 1, 0};
  static constexpr std::array<int, 6> kRowStep{0, -1, -1, 0, 1, 1};
  const auto i = static_cast<size_t>(direction);
  const Cell near{c.col + kColStep[i] + (kRowStep[i] != 0 ? s : 0), c.row + kRowStep[i]};
  if (!g_.inside(near.col, near.row)) return std::nullopt;
  return near;
}

void ShotRules::turnWheels(const Cell& shot) {
  if (!g_.turnCellsKnown_) g_.findTurnCells();
  if (g_.wheelCells_.empty() || clusterMakesWay()) return;
  std::vector<Cell> wheels;
  for (const Cell& c : g_.wheelCells_) {
    if (isWheel(at(c))) wheels.push_back(c);
  }
  bool moved = turnWheelGroups(wheels, false);
  if (moved) {
    // The clockwise rings may have carried counter-clockwise wheels to other cells, which
    // turn in their new places.
    wheels.clear();
    for (int r = 0; r < g_.rows(); ++r) {
      for (int c = 0; c < g_.width(r); ++c) {
        if (isWheel(at({c, r}))) wheels.push_back({c, r});
      }
    }
  }
  moved = turnWheelGroups(wheels, true) || moved;
  if (!moved) return;
  // The wheels and the balls that act at the turn may stand elsewhere now.
  g_.turnCellsKnown_ = false;
  dropLoose(shot);
  freeRescueRoot();
}

bool ShotRules::turnWheelGroups(const std::vector<Cell>& wheels, bool counter) {
  const BallType kind = wheelKind(counter);
  // Ring cells already moved; the groups of one kind share it, so no ball moves twice.
  std::vector<Cell> visited;
  bool moved = false;
  std::vector<Cell> ring;
  for (const Cell& wheel : wheels) {
    if (!holdsWheel(wheel, kind)) continue;
    const std::vector<Cell> group = wheelGroup(wheel, kind);
    ring.clear();
    for (std::optional<Cell> next = nextRingCell(wheel, visited, group, counter); next;
         next = nextRingCell(*next, visited, group, counter)) {
      ring.push_back(*next);
    }
    if (ring.empty()) continue;
    turnRing(ring);
    moved = true;
  }
  return moved;
}

std::vector<Cell> ShotRules::wheelGroup(const Cell& seed, BallType kind) const {
  std::vector<Cell> group{seed};
  for (size_t i = 0; i < group.size(); ++i) {
    for (int d = 0; d < 6; ++d) {
      const std::optional<Cell> near = nearCell(group[i], d);
      if (near && holdsWheel(*near, kind) && !contains(group, *near)) group.push_back(*near);
    }
  }
  return group;
}

std::optional<Cell> ShotRules::nextRingCell(const Cell& from, std::vector<Cell>& visited,
                                            const std::vector<Cell>& group, bool counter) const {
  const BallType kind = wheelKind(counter);
  const auto& order = counter ? kCounterOrder : kClockwiseOrder;
  // The group's wheels that `from` touches: the next cell must touch one of them too, which
  // keeps the walk on the group's outline. From a wheel's own cell there are none.
  std::vector<Cell> contacts;
  if (!holdsWheel(from, kind)) {
    for (int d = 0; d < 6; ++d) {
      const std::optional<Cell> near = nearCell(from, d);
      if (near && contains(group, *near)) contacts.push_back(*near);
    }
  }
  for (int i : order) {
    const std::optional<Cell> candidate = nearCell(from, i);
    if (!candidate || contains(visited, *candidate) || holdsWheel(*candidate, kind)) continue;
    for (int k : order) {
      const std::optional<Cell> near = nearCell(*candidate, k);
      if (!near || !holdsWheel(*near, kind) || !contains(group, *near)) continue;
      if (!contacts.empty() && !contains(contacts, *near)) continue;
      visited.push_back(*candidate);
      return candidate;
    }
  }
  return std::nullopt;
}

// Every ball, and every empty place, moves one cell on along the ring; the last into the
// first cell. The cells that remember a ball (object parts, snowed and painted balls) follow.
void ShotRules::turnRing(const std::vector<Cell>& ring) {
  const size_t m = ring.size();
  const auto follow = [&](Cell& c) {
    const auto it = std::find(ring.begin(), ring.end(), c);
    if (it != ring.end()) c = ring[(static_cast<size_t>(it - ring.begin()) + 1) % m];
  };
  std::vector<int> objects;
  for (const Cell& c : ring) {
    const int id = at(c).present ? at(c).object : -1;
    if (id >= 0 && std::find(objects.begin(), objects.end(), id) == objects.end())
      objects.push_back(id);
  }
  for (int id : objects) {
    for (Cell& part : g_.parts_[static_cast<size_t>(id)]) follow(part);
  }
  for (Cell& c : snowed_) follow(c);
  for (Cell& c : painted_) follow(c);
  ModelBall carried = at(ring[m - 1]);
  for (size_t j = 0; j < m; ++j) {
    std::swap(carried, at(ring[j]));
    if (at(ring[j]).present) at(ring[j]).visible = true;
    // A ball that arrived may hang from nothing, and one whose neighbour left too.
    removed_.push_back(ring[j]);
  }
}

}  // namespace sim
