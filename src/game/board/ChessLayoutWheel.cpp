// Gear wheels: once a special turn every connected group of wheels of one kind turns the
// balls on the ring of cells around it one step, clockwise or counter-clockwise, empty places
// included, and each wheel's floor plate turns by 60 degrees.

#include <array>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionIntervalDelay.h"
#include "engine/actions/ActionIntervalMove.h"
#include "game/balls/BaseBall.h"
#include "game/balls/BaseExtraBall.h"
#include "game/board/ChessLayout.h"
#include "game/board/MyTile.h"
#include "game/data/DataManager.h"

namespace game {

namespace {

// Neighbour directions in the order a ring is walked: left, upper left, upper right, right,
// lower right, lower left goes round clockwise on screen.
constexpr std::array<int, 6> kClockwiseOrder{0, 1, 2, 3, 4, 5};
constexpr std::array<int, 6> kCounterOrder{5, 4, 3, 2, 1, 0};

BallType wheelKind(bool counter) {
  return counter ? BallType::WheelCounter : BallType::WheelClockwise;
}

bool holdsWheel(const MyTile* tile, BallType kind) {
  return tile && tile->getBaseBall() && tile->getBaseBall()->getBallType() == kind;
}

eng::FiniteTimeAction* moveAfter(float delay, float duration, const eng::Vec2& by) {
  return eng::Sequence::create({eng::DelayTime::create(delay), eng::MoveBy::create(duration, by)});
}

}  // namespace

std::vector<MyTile*> ChessLayout::getWheelTiles() {
  std::vector<MyTile*> wheels;
  for (MyTile* tile : allTiles_) {
    if (holdsWheel(tile, BallType::WheelClockwise) || holdsWheel(tile, BallType::WheelCounter)) {
      wheels.push_back(tile);
    }
  }
  return wheels;
}

float ChessLayout::checkWheelAction(const std::vector<MyTile*>& wheels, float delay, bool counter) {
  const BallType kind = wheelKind(counter);
  // Ring cells already moved in this pass; the groups of one kind share it, so no ball moves
  // twice in one pass.
  std::vector<MyTile*> visited;
  float result = 0;
  for (MyTile* cell : wheels) {
    BaseBall* wheel = cell ? cell->getBaseBall() : nullptr;
    if (!wheel || wheel->getBallType() != kind || !wheel->getIsAwake()) continue;
    const float turn = wheel->doSpecialAction(delay);
    std::vector<MyTile*> group;
    getCombineWheelBySeed(cell, group, kind);
    // The group's other wheels stay awake: they turn their plates when the loop reaches
    // them, but their ring has been moved by then.
    wheel->setIsAwake(false);

    std::vector<MyTile*> ring;
    for (MyTile* next = getAvailaleNearWheel(cell, visited, group, counter); next;
         next = getAvailaleNearWheel(next, visited, group, counter)) {
      ring.push_back(next);
    }
    if (ring.empty()) continue;
    result = delay + turn;

    // Every ball, and every empty place, moves one cell on; the last into the first cell.
    BaseBall* carried = ring.front()->getBaseBall();
    for (size_t j = 1; j <= ring.size(); ++j) {
      MyTile* from = ring[j - 1];
      MyTile* to = ring[j % ring.size()];
      from->lockBySpecial();
      BaseBall* picked = to->getBaseBall();
      to->setBaseBall(carried);
      if (carried) {
        if (BaseExtraBall* extra = carried->getBaseExtraBall()) extra->changePart(to);
        carried->setVisible(true);
        const eng::Vec2 step = to->getPosInBoard() - from->getPosInBoard();
        carried->runAction(moveAfter(delay, turn, step));
        // A carried wheel takes its floor plate along, so the plate stays under it.
        eng::Node* plate = carried->getSpecialNode();
        const BallType carriedKind = carried->getBallType();
        if (plate && plate->getParent() == carried->getParent() &&
            (carriedKind == BallType::WheelClockwise || carriedKind == BallType::WheelCounter)) {
          plate->runAction(moveAfter(delay, turn, step));
        }
      }
      eng::RefPtr<MyTile> keep(from);
      runAfter(result, [keep] { keep->unlockBySpecial(); });
      carried = picked;
    }
  }
  if (result > 0) DataManager::getInstance().playEffect("sfx_gear_movement.mp3");
  return result;
}

void ChessLayout::getCombineWheelBySeed(MyTile* seed, std::vector<MyTile*>& group, BallType kind) {
  if (!seed || !seed->getBaseBall()) return;
  group.push_back(seed);
  for (int i = 0; i < MyTile::kDirectionCount; ++i) {
    MyTile* near = seed->getNearTile(i);
    if (holdsWheel(near, kind) && !tileInVector(near, group)) {
      getCombineWheelBySeed(near, group, kind);
    }
  }
}

MyTile* ChessLayout::getAvailaleNearWheel(MyTile* from, std::vector<MyTile*>& visited,
                                          const std::vector<MyTile*>& group, bool counter) {
  if (!from) return nullptr;
  const BallType kind = wheelKind(counter);
  const auto& order = counter ? kCounterOrder : kClockwiseOrder;

  // The group's wheels that `from` touches: the next cell must touch one of them too, which
  // keeps the walk on the group's outline. From a wheel's own cell there are none.
  std::vector<MyTile*> contacts;
  if (!holdsWheel(from, kind)) {
    for (int i = 0; i < MyTile::kDirectionCount; ++i) {
      MyTile* near = from->getNearTile(i);
      if (near && tileInVector(near, group)) contacts.push_back(near);
    }
  }

  for (int i : order) {
    MyTile* candidate = from->getNearTile(i);
    if (!candidate || tileInVector(candidate, visited) || holdsWheel(candidate, kind)) continue;
    for (int k : order) {
      MyTile* near = candidate->getNearTile(k);
      if (!holdsWheel(near, kind) || !tileInVector(near, group)) continue;
      if (!contacts.empty() && !tileInVector(near, contacts)) continue;
      visited.push_back(candidate);
      return candidate;
    }
  }
  return nullptr;
}

}  // namespace game
