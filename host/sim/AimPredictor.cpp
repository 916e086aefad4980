#include "sim/AimPredictor.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "game/balls/BaseBall.h"
#include "game/board/ChessLayout.h"
#include "game/board/ChessLayoutRow.h"
#include "game/board/MyTile.h"
#include "game/shooter/GuideBall.h"

namespace sim {
namespace {

constexpr double kStub = 0.25 * 104.0;  // the trace records each corner this far on
constexpr double kTouch = 73.372;       // a shot touches a ball this close
constexpr double kTouchSlack = 1.5;     // the flight moves in one-unit steps
constexpr float kVerticalLimit = 0.001f;
constexpr double kRadius = 52.0;  // a shot's centre keeps this far from the side walls
constexpr int kMaxBounces = 16;

// Where the ball stands, which is where the guide and the flight see it: a ball still
// shaking from the last hit is a little off its cell.
eng::Vec2 worldOfBall(const game::BaseBall* ball) {
  const eng::Node* parent = ball->getParent();
  return parent ? parent->convertToWorldSpace(ball->getPosition()) : ball->getPosition();
}

}  // namespace

eng::Vec2 aimDirection(double degrees) {
  const double r = degrees * std::numbers::pi / 180.0;
  eng::Vec2 d{static_cast<float>(std::cos(r)), static_cast<float>(std::sin(r))};
  // Snapped to the vertical as the launcher snaps it, keeping the sense: -90 points down.
  if (std::fabs(d.x) < kVerticalLimit) d = {0, d.y < 0 ? -1.0f : 1.0f};
  return d;
}

AimPredictor::AimPredictor(game::ChessLayout* board, const eng::Vec2& launcher)
    : board_(board), launcher_(launcher) {
  guide_ = game::GuideBall::create();
  if (guide_) guide_->setStartPos(launcher);
  probe_ = game::BaseBall::create(game::BallType::Normal);
  if (!board_) return;
  for (game::MyTile* tile : board_->getAllTiles()) {
    if (game::BaseBall* ball = tile->getBaseBall()) {
      balls_.push_back({ball, worldOfBall(ball), ball->isVisible()});
    }
  }
}

AimPredictor::~AimPredictor() = default;

const char* AimPredictor::endName(PathEnd end) {
  switch (end) {
    case PathEnd::Ball:
      return "ball";
    case PathEnd::TopWall:
      return "top";
    case PathEnd::Bottom:
      return "bottom";
    case PathEnd::None:
      break;
  }
  return "none";
}

const std::vector<eng::Vec2>& AimPredictor::trace(double degrees) {
  points_.clear();
  if (!guide_ || !board_) return points_;
  guide_->clearState();
  guide_->setDirection(aimDirection(degrees));
  board_->checkGuideLine(guide_.get());
  points_ = guide_->getLogedPos();
  return points_;
}

std::optional<Cell> AimPredictor::cellOfWorld(const eng::Vec2& world) const {
  const eng::Vec2 local = board_->getElementRoot()->convertToNodeSpace(world);
  const eng::Vec2 index = board_->getIndexFromPos(local.x, local.y);
  const Cell cell{static_cast<int>(index.x), static_cast<int>(index.y)};
  auto* row = dynamic_cast<game::ChessLayoutRow*>(board_);
  // A cluster of the other boards has every cell already; a shot beyond them is lost.
  if (!row) {
    if (!board_->getTile(cell.col, cell.row)) return std::nullopt;
    return cell;
  }
  // The landing rule: one row below the last is added; further down, or outside a row's
  // width, the shot is lost.
  if (cell.row < 0 || cell.row > row->getRowCount()) return std::nullopt;
  if (cell.col < 0 || cell.col >= game::ChessLayoutRow::rowWidth(cell.row)) return std::nullopt;
  return cell;
}

std::optional<Cell> AimPredictor::snapToBall(const eng::Vec2& contact, game::BaseBall* touched) {
  if (!probe_ || !touched) return std::nullopt;
  probe_->setPosition(contact);  // no parent: its position is its world position
  return cellOfWorld(board_->getTouchPosForBall(probe_.get(), touched));
}

// A path that ends at the top edge: the shot goes on until it meets a ball above that edge
// (the guide traces none there: hidden balls, and the shown ones of the row half past the
// edge) or reaches the grid's top, where it sticks to row 0.
game::BaseBall* AimPredictor::firstStruck(double px, double py, double dx, double dy,
                                          bool hiddenOnly, double& distance) const {
  game::BaseBall* first = nullptr;
  distance = std::numeric_limits<double>::infinity();
  for (const Ball& b : balls_) {
    if (hiddenOnly && b.visible) continue;
    const double ox = px - b.centre.x, oy = py - b.centre.y;
    const double half = dx * ox + dy * oy;
    const double c = ox * ox + oy * oy - kTouch * kTouch;
    const double disc = half * half - c;
    if (!(disc > 0)) continue;
    const double t = -half - std::sqrt(disc);
    if (t >= 0 && t < distance) {
      distance = t;
      first = b.ball;
    }
  }
  return first;
}

std::optional<Cell> AimPredictor::atTopEdge(const eng::Vec2& start, const eng::Vec2& heading) {
  const eng::Node* root = board_->getElementRoot();
  const float topY = root->convertToWorldSpace(eng::Vec2(0, 0)).y;
  const double left = board_->getLeftEdge() + kRadius;
  const double right = board_->getLeftEdge() + board_->getBoardWidth() - kRadius;
  double px = start.x, py = start.y, dx = heading.x, dy = heading.y;
  // Past the edge the shot still bounces off the side walls.
  for (int bounce = 0; bounce < kMaxBounces && dy > 0; ++bounce) {
    double best = 0;
    game::BaseBall* first = firstStruck(px, py, dx, dy, false, best);
    const double toTop = std::max(0.0, (topY - py) / dy);
    const double toWall = dx < 0 ? (left - px) / dx : dx > 0 ? (right - px) / dx : toTop + 1;
    if (first && best < std::min(toTop, toWall)) {
      return snapToBall({static_cast<float>(px + best * dx), static_cast<float>(py + best * dy)},
                        first);
    }
    if (toTop <= toWall) {
      const float x = static_cast<float>(px + toTop * dx);
      const float local = root->convertToNodeSpace(eng::Vec2(x, topY)).x;
      const int col = std::clamp(static_cast<int>(local / game::ChessLayout::kBallDiameter), 0,
                                 game::ChessLayoutRow::kEvenRowWidth - 1);
      return Cell{col, 0};
    }
    px += std::max(0.0, toWall) * dx;
    py += std::max(0.0, toWall) * dy;
    dx = -dx;
  }
  return std::nullopt;
}

std::optional<Cell> AimPredictor::landing(double degrees, std::optional<Cell>* touchedCell) {
  if (touchedCell) touchedCell->reset();
  end_ = PathEnd::None;
  const std::vector<eng::Vec2>& path = trace(degrees);
  if (path.size() < 2) return std::nullopt;
  const bool rows = dynamic_cast<game::ChessLayoutRow*>(board_) != nullptr;

  // The heading of the last segment. On the row board: the aim, with x turned at each
  // side-wall bounce. The other boards turn it at the top wall too; there the last two
  // points, each a quarter ball past its corner, lie on the last heading.
  eng::Vec2 d = aimDirection(degrees);
  const eng::Vec2 last = path.back();
  if (rows) {
    if (path.size() > 2 && (path.size() - 2) % 2 == 1) d.x = -d.x;
  } else if (path.size() > 2) {
    const eng::Vec2 run = last - path[path.size() - 2];
    const float length = run.length();
    if (length > 0) d = run * (1.0f / length);
  }

  // A ball hit: the path ends a quarter ball past the touch point, on the same heading.
  const eng::Vec2 contact{static_cast<float>(last.x - kStub * d.x),
                          static_cast<float>(last.y - kStub * d.y)};
  // The guide passes over balls that are not shown; a shot strikes them. One on the last
  // stretch, before the guide's end, takes the shot.
  const eng::Vec2 from = path.size() > 2 ? path[path.size() - 2] : path.front();
  double hiddenAt = 0;
  if (game::BaseBall* hidden = firstStruck(from.x, from.y, d.x, d.y, true, hiddenAt);
      hidden && hiddenAt < from.distance(contact)) {
    if (touchedCell) *touchedCell = Cell{hidden->getCol(), hidden->getRow()};
    end_ = PathEnd::Ball;
    return snapToBall(
        {static_cast<float>(from.x + hiddenAt * d.x), static_cast<float>(from.y + hiddenAt * d.y)},
        hidden);
  }
  game::BaseBall* touched = nullptr;
  double nearest = std::numeric_limits<double>::infinity();
  for (const Ball& b : balls_) {
    if (!b.visible) continue;
    const double distance = b.centre.distance(contact);
    if (distance < nearest) {
      nearest = distance;
      touched = b.ball;
    }
  }
  if (touched && nearest <= kTouch + kTouchSlack) {
    end_ = PathEnd::Ball;
    if (touchedCell) *touchedCell = Cell{touched->getCol(), touched->getRow()};
    return snapToBall(contact, touched);
  }

  // Otherwise a wall ended it: the bottom loses the shot; the top wall of the row board
  // keeps it. The recorded point lies a quarter ball back down from the wall.
  end_ = last.y < launcher_.y || d.y <= 0 ? PathEnd::Bottom : PathEnd::TopWall;
  if (!rows || end_ == PathEnd::Bottom) return std::nullopt;
  const eng::Vec2 wall{static_cast<float>(last.x - kStub * d.x),
                       static_cast<float>(last.y + kStub * d.y)};
  return atTopEdge(wall, d);
}

}  // namespace sim
