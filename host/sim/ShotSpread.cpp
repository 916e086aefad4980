// Snow and area colour on the bot's copy: a snow creator beside the shot snows over the balls
// around it, an area-colour ball beside it paints the plain balls within two steps the colour
// of the launcher's next ball. Bombs, line clearers and their like in reach go off instead.
#include <algorithm>

#include "game/board/GameRuler.h"
#include "sim/ShotRules.h"

namespace sim {

using game::BallType;
using game::GameRuler;

namespace {

bool snowSetsOff(BallType kind) {
  return kind == BallType::LineClearer || kind == BallType::RectBomb ||
         kind == BallType::ColorBomb || kind == BallType::SnowCreator;
}

// Roots and wheels, which no bomb clears either, are too firm to be snowed over.
bool snowPasses(BallType kind) {
  return !GameRuler::isClearableByBomb(kind);
}

bool paintSetsOff(BallType kind) {
  return kind == BallType::LineClearer || kind == BallType::RectBomb ||
         kind == BallType::ColorBomb || kind == BallType::AreaColor;
}

bool takesPaint(BallType kind) {
  return kind == BallType::Normal || kind == BallType::ColorChanger ||
         kind == BallType::DoubleColor;
}

}  // namespace

// The first of the two that stands beside the shot spreads (every one of that kind there),
// whether the shot matched or not.
bool ShotRules::spreadNear(const Cell& shot) {
  for (const BallType kind : {BallType::SnowCreator, BallType::AreaColor}) {
    bool found = false;
    for (const Cell& n : g_.neighbours(shot.col, shot.row)) {
      if (!at(n).present || at(n).kind != kind) continue;
      found = true;
      clear(n, false);
    }
    if (found) return true;
  }
  return false;
}

// Called once the creator's cell is emptied: it stands there as snow, and so does every ball
// around it that is no part of an object and neither a root nor a wheel.
void ShotRules::snowFrom(const Cell& creator) {
  --out_.cleared;  // the creator stays, as snow
  ModelBall& self = at(creator);
  self.present = true;
  self.kind = BallType::Snow;
  std::vector<Cell> setOff;
  for (const Cell& n : g_.neighbours(creator.col, creator.row)) {
    ModelBall& b = at(n);
    if (!b.present || b.object >= 0) continue;
    if (snowSetsOff(b.kind)) {
      setOff.push_back(n);
    } else if (!snowPasses(b.kind) && b.kind != BallType::Snow) {
      const bool visible = b.visible;
      b = ModelBall{};
      b.present = true;
      b.kind = BallType::Snow;
      b.visible = visible;
      snowed_.push_back(n);
    }
  }
  for (const Cell& c : setOff) clear(c, false);
}

// Called once the ball's cell is emptied: it stands there as a plain ball of the colour in
// use, and the plain balls within two steps take that colour.
void ShotRules::paintFrom(const Cell& areaBall) {
  --out_.cleared;  // the ball stays, painted
  const game::ColorType paint = context_.inUse != game::kColorNone ? context_.inUse : shotColour_;
  ModelBall& self = at(areaBall);
  self.present = true;
  self.kind = BallType::Normal;
  self.colour = paint;
  std::vector<Cell> setOff;
  const std::vector<Cell> area = within(areaBall, 2);
  for (size_t i = 1; i < area.size(); ++i) {
    ModelBall& b = at(area[i]);
    if (!b.present || b.object >= 0) continue;
    if (takesPaint(b.kind)) {
      // Known only when the launcher shows it: then a group of the next shot's colour.
      if (context_.inUse != game::kColorNone && !b.matches(paint)) painted_.push_back(area[i]);
      b.kind = BallType::Normal;
      b.colour = paint;
      b.second = game::kColorNone;
    } else if (paintSetsOff(b.kind)) {
      setOff.push_back(area[i]);
    }
  }
  for (const Cell& c : setOff) clear(c, false);
}

// Only the balls that are still on the board once everything has fallen count.
void ShotRules::countSpread() {
  out_.snowed =
      static_cast<int>(std::count_if(snowed_.begin(), snowed_.end(), [this](const Cell& c) {
        return at(c).present && at(c).kind == BallType::Snow;
      }));
  out_.painted =
      static_cast<int>(std::count_if(painted_.begin(), painted_.end(), [this](const Cell& c) {
        return at(c).present && at(c).kind == BallType::Normal;
      }));
}

}  // namespace sim
