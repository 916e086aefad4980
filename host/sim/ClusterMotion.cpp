// What a shot sets the cluster of the rescue and machine boards doing once it has landed: a
// rescue cluster turns the way the hit pushes it, and the balls the turn carries past a wall
// are cleared; a machine cluster slides off in the shot's direction, bouncing off the walls
// with its core and losing the outer balls that reach one.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "game/board/ChessLayout.h"
#include "game/board/ChessLayoutFly.h"
#include "game/board/ChessLayoutRound.h"
#include "sim/ShotRules.h"

namespace sim {

namespace {

constexpr int kN = GridModel::kClusterRadius;
// The turn moves a ball in steps of a frame, so it comes a hair short of the farthest point
// of its arc: a ball whose arc just touches a wall stays.
constexpr float kArcSlack = 0.1f;

// Whether the direction `e` lies on the arc swept counter-clockwise from `from` to `to`
// (an arc of at most half a turn).
bool onArc(const eng::Vec2& from, const eng::Vec2& to, const eng::Vec2& e) {
  return from.cross(e) >= 0 && e.cross(to) >= 0;
}

bool outsideCoreColumns(const Cell& c) {
  return c.col < game::ChessLayoutFly::coreFirstColumn(c.row) ||
         c.col > game::ChessLayoutFly::coreLastColumn(c.row);
}

// A ball of the cluster and where it stands on screen from the root's centre.
struct Placed {
  Cell cell;
  eng::Vec2 at;
};

std::vector<Placed> placedBalls(const GridModel& g, const ClusterPlace& place) {
  std::vector<Placed> balls;
  for (int r = 0; r < g.rows(); ++r) {
    for (int c = 0; c < g.width(r); ++c) {
      if (!g.at(c, r).present) continue;
      const eng::Vec2 local = g.centreOf(c, r);
      balls.push_back({{c, r}, place.across * local.x + place.up * local.y});
    }
  }
  return balls;
}

}  // namespace

void ShotRules::moveCluster(const Cell& shot) {
  const std::optional<ClusterPlace>& place = g_.place_;
  if (!place || !context_.strike || out_.swallowed || clusterMakesWay()) return;
  const int clearedBefore = out_.cleared;
  if (place->flies) {
    flyCluster(*place, *context_.strike);
  } else {
    turnCluster(*place, *context_.strike);
  }
  out_.swept = out_.cleared - clearedBefore;
  if (out_.swept == 0) return;
  dropLoose(shot);
  freeRescueRoot();
}

void ShotRules::turnCluster(const ClusterPlace& place, const Strike& strike) {
  const eng::Vec2 u = (strike.point - place.origin).normalized();
  const eng::Vec2 v = strike.heading;
  const eng::Vec2 aside = v - u * v.dot(u);
  if (aside.x == 0 && aside.y == 0) return;
  const double degrees =
      std::min(game::ChessLayoutRound::kMaxTurn * aside.length(), game::ChessLayoutRound::kMaxTurn);
  const double turn = (u.cross(v) > 0 ? 1 : -1) * degrees * std::numbers::pi / 180.0;
  const float cosT = static_cast<float>(std::cos(turn)), sinT = static_cast<float>(std::sin(turn));
  const float floor = game::ChessLayoutRound::kSweepFloor;
  std::vector<Cell> swept;
  for (const Placed& b : placedBalls(g_, place)) {
    const eng::Vec2& d0 = b.at;
    const eng::Vec2 d1{d0.x * cosT - d0.y * sinT, d0.x * sinT + d0.y * cosT};
    // The arc the ball's centre runs through, counter-clockwise from `from` to `to`.
    const eng::Vec2& from = turn > 0 ? d0 : d1;
    const eng::Vec2& to = turn > 0 ? d1 : d0;
    const float radius = d0.length();
    float minX = std::min(d0.x, d1.x), maxX = std::max(d0.x, d1.x);
    float minY = std::min(d0.y, d1.y), maxY = std::max(d0.y, d1.y);
    const float reach = radius - kArcSlack;
    if (onArc(from, to, {1, 0})) maxX = std::max(maxX, reach);
    if (onArc(from, to, {-1, 0})) minX = std::min(minX, -reach);
    if (onArc(from, to, {0, 1})) maxY = std::max(maxY, reach);
    if (onArc(from, to, {0, -1})) minY = std::min(minY, -reach);
    const eng::Vec2& o = place.origin;
    if (o.x + minX < place.left || o.x + maxX > place.right || o.y + maxY > place.top ||
        o.y + minY < floor) {
      swept.push_back(b.cell);
    }
  }
  for (const Cell& c : swept) clear(c, false);
}

void ShotRules::flyCluster(const ClusterPlace& place, const Strike& strike) {
  // The balls that turn the flight at each wall: the core's columns at the side walls, its
  // rows at the top and bottom.
  const float inf = 1e9f;
  float leftmost = inf, rightmost = -inf, highest = -inf, lowest = inf;
  const std::vector<Placed> balls = placedBalls(g_, place);
  for (const Placed& b : balls) {
    if (!outsideCoreColumns(b.cell)) {
      leftmost = std::min(leftmost, b.at.x);
      rightmost = std::max(rightmost, b.at.x);
    }
    if (std::abs(b.cell.row - kN) <= game::ChessLayoutFly::kCoreRows) {
      highest = std::max(highest, b.at.y);
      lowest = std::min(lowest, b.at.y);
    }
  }
  const float bottom =
      place.top + game::ChessLayoutRound::kBallRadius - game::ChessLayoutFly::kLowerWallDepth;
  eng::Vec2 heading = strike.heading, offset = place.origin;
  eng::Vec2 least = offset, most = offset;  // where the cluster stood at each frame's check
  const float dt = place.frameSeconds;
  for (float speed = game::ChessLayoutFly::kFlySpeed;;) {
    least = {std::min(least.x, offset.x), std::min(least.y, offset.y)};
    most = {std::max(most.x, offset.x), std::max(most.y, offset.y)};
    if (offset.x + leftmost < place.left && heading.x < 0) heading.x = -heading.x;
    if (offset.x + rightmost > place.right && heading.x > 0) heading.x = -heading.x;
    if (offset.y + highest > place.top && heading.y > 0) heading.y = -heading.y;
    if (offset.y + lowest < bottom && heading.y < 0) heading.y = -heading.y;
    offset += heading * (dt * speed);
    speed -= game::ChessLayoutFly::kFlyBrake * dt;
    if (speed <= game::ChessLayoutFly::kFlyStopSpeed) break;
  }
  for (const Placed& b : balls) {
    const bool outsideRows = std::abs(b.cell.row - kN) > game::ChessLayoutFly::kCoreRows;
    const bool atSide = least.x + b.at.x < place.left || most.x + b.at.x > place.right;
    const bool atEnd = most.y + b.at.y > place.top || least.y + b.at.y < bottom;
    if ((atSide && outsideCoreColumns(b.cell)) || (!atSide && atEnd && outsideRows)) {
      clear(b.cell, false);
    }
  }
}

}  // namespace sim
