// The turn after the shot on the bot's copy, for the kinds in view at the shot: a vortex that
// counts down to 0 turns its whole row into black holes, a three-eyed monster adds three
// balls every third turn, and the creators throw their balls every third turn. Colour
// changers take other colours too (see Outcome::lasting).
#include <algorithm>

#include "game/board/GameRuler.h"
#include "sim/ShotRules.h"

namespace sim {

using game::BallType;
using game::GameRuler;

namespace {

constexpr int kSpawns = 3;       // balls a three-eyed monster adds when it acts
constexpr int kBombsThrown = 3;  // rectangular bombs a bomb creator throws when it acts
constexpr int kActsAt = 2;       // a counter at this many turns acts at the next

// Kinds a vortex's row keeps: parts of objects, and the roots and wheels no bomb clears.
bool outlastsVortex(const ModelBall& b) {
  return b.object >= 0 || !GameRuler::isClearableByBomb(b.kind);
}

}  // namespace

void ShotRules::specialTurn() {
  if (!g_.turnCellsKnown_) g_.findTurnCells();
  std::vector<int> rowsTurned;
  for (const Cell& c : g_.turnCells_) {
    const ModelBall& b = at(c);
    if (!b.present || !b.visible) continue;
    switch (b.kind) {
      case BallType::Vortex: {
        if (b.count > 1) break;
        if (std::find(rowsTurned.begin(), rowsTurned.end(), c.row) != rowsTurned.end()) break;
        rowsTurned.push_back(c.row);
        for (int col = 0; col < g_.width(c.row); ++col) {
          ModelBall& inRow = at({col, c.row});
          if (!inRow.present || outlastsVortex(inRow)) continue;
          inRow.kind = BallType::BlackHole;
          inRow.colour = game::kColorNone;
          inRow.count = 0;
          ++out_.blackHoles;
        }
        break;
      }
      case BallType::ThreeEye:
        if (b.count >= kActsAt) out_.spawned += kSpawns;
        break;
      case BallType::AreaColorCreator:
        if (b.count >= kActsAt) ++out_.thrown;
        break;
      default:
        break;
    }
  }
  for (size_t id = 0; id < g_.objects_.size(); ++id) {
    const ModelObject& object = g_.objects_[id];
    if (object.gone || object.kind != BallType::BombCreator) continue;
    const Cell& part = g_.parts_[id].front();
    if (g_.inside(part.col, part.row) && at(part).visible && at(part).count >= kActsAt)
      out_.thrown += kBombsThrown;
  }
}

}  // namespace sim
