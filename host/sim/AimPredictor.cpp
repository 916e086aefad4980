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
constexpr double kNearContact = 2.5 * 104.0;  // balls this near the traced contact may strike
// The steps a shot may take within touch of the near balls without striking one (over the
// cell of one it passes across, on the clusters' boards): far more than a touch circle holds.
constexpr int kMaxStrikeSteps = 512;
constexpr double kWallSlack = 0.5;  // a recorded corner lies on its wall to within this

// Where the ball stands, which is where the guide and the flight see it: a ball still
// shaking from the last hit is a little off its cell.
eng::Vec2 worldOfBall(const game::BaseBall* ball) {
  const eng::Node* parent = ball->getParent();
  return parent ? parent->convertToWorldSpace(ball->getPosition()) : ball->getPosition();
}

// --- the flight's own steps ----------------------------------------------------------------

// The board moves a shot in steps of one unit, and a shorter last one in each frame; a wall
// turns it at the step that would cross it (without moving it), and it strikes a ball at the
// first step's start that lies within touch of one. So the real path runs up to a unit short
// of each corner of the traced one, and strikes up to a unit past the traced contact.
class FlightSteps {
 public:
  explicit FlightSteps(double frameSeconds) {
    const double perFrame =
        game::BaseBall::kFlightSpeed *
        std::min(frameSeconds, static_cast<double>(game::ChessLayout::kFrameTimeCap));
    full_ = static_cast<int>(std::floor(perFrame + 1e-9));
    partial_ = perFrame - full_;
    if (partial_ < 1e-6) partial_ = 0;
    frame_ = full_ + (partial_ > 0 ? 1 : 0);
    perFrame_ = perFrame;
  }
  double length() const { return k_ < full_ ? 1.0 : partial_; }
  void next() { k_ = k_ + 1 == frame_ ? 0 : k_ + 1; }
  // Moves on to the last step start before `distance` from here (whole frames at a time
  // while far); returns how far it went.
  double advanceTo(double distance) {
    double s = 0;
    while (k_ != 0 && s + length() < distance) {
      s += length();
      next();
    }
    if (k_ == 0 && perFrame_ > 0) {
      const double frames = std::floor((distance - s) / perFrame_) - 1;
      if (frames > 0) s += frames * perFrame_;
    }
    while (s + length() < distance) {
      s += length();
      next();
    }
    return s;
  }

 private:
  int full_ = 48, frame_ = 49, k_ = 0;
  double partial_ = 0, perFrame_ = 0;
};

// Flies a traced path's corners in the board's steps from its start: each corner is a wall,
// and the shot turns at the step that would cross it. Leaves the shot's position and heading
// at the start of the last segment, with `steps` at the step it has reached there; false when
// a corner lies behind the shot.
bool flyToLastSegment(const std::vector<eng::Vec2>& path, const std::vector<eng::Vec2>& heading,
                      FlightSteps& steps, double& px, double& py, eng::Vec2& dir) {
  px = path.front().x;
  py = path.front().y;
  dir = heading.front();
  for (size_t i = 1; i + 1 < path.size(); ++i) {
    const eng::Vec2 next = heading[i];
    const eng::Vec2 corner = path[i] - next * static_cast<float>(kStub);
    const bool side = (dir.x < 0) != (next.x < 0);
    const double toWall = side ? (corner.x - px) / dir.x : (corner.y - py) / dir.y;
    if (!(toWall > 0)) return false;
    const double s = steps.advanceTo(toWall);
    px += dir.x * s;
    py += dir.y * s;
    steps.next();  // the turning step does not move the shot
    dir = next;
  }
  return true;
}

}  // namespace

eng::Vec2 aimDirection(double degrees) {
  const double r = degrees * std::numbers::pi / 180.0;
  eng::Vec2 d{static_cast<float>(std::cos(r)), static_cast<float>(std::sin(r))};
  // Snapped to the vertical as the launcher snaps it, keeping the sense: -90 points down.
  if (std::fabs(d.x) < kVerticalLimit) d = {0, d.y < 0 ? -1.0f : 1.0f};
  return d;
}

AimPredictor::AimPredictor(game::ChessLayout* board, const eng::Vec2& launcher, double frameSeconds)
    : board_(board),
      launcher_(launcher),
      frameSeconds_(frameSeconds),
      rows_(dynamic_cast<game::ChessLayoutRow*>(board) != nullptr) {
  guide_ = game::GuideBall::create();
  if (guide_) guide_->setStartPos(launcher);
  probe_ = game::BaseBall::create(game::BallType::Normal);
  if (!board_) return;
  guideCentres_ = board_->guideCentres();
  for (game::MyTile* tile : board_->getAllTiles()) {
    if (game::BaseBall* ball = tile->getBaseBall()) {
      balls_.push_back({ball, worldOfBall(ball), ball->isVisible()});
      // Hidden balls above the view are met past the top edge (atTopEdge).
      if (!ball->isVisible() && balls_.back().centre.y < board_->getTopEdge() + kTouch) {
        hidden_.push_back(balls_.back());
      }
    }
  }
  byHeight_.resize(balls_.size());
  for (size_t i = 0; i < balls_.size(); ++i) byHeight_[i] = i;
  std::stable_sort(byHeight_.begin(), byHeight_.end(),
                   [this](size_t a, size_t b) { return balls_[a].centre.y < balls_[b].centre.y; });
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
  board_->traceGuideLine(guide_.get(), guideCentres_);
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
  for (const Ball& b : hiddenOnly ? hidden_ : balls_) {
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

std::optional<Cell> AimPredictor::atTopEdge(const eng::Vec2& start, const eng::Vec2& heading,
                                            const std::vector<eng::Vec2>& path,
                                            const std::vector<eng::Vec2>& headings,
                                            std::optional<Cell>* touchedCell) {
  const eng::Node* root = board_->getElementRoot();
  const float topY = root->convertToWorldSpace(eng::Vec2(0, 0)).y;
  const double left = board_->getLeftEdge() + kRadius;
  const double right = board_->getLeftEdge() + board_->getBoardWidth() - kRadius;
  // The whole path to the grid's top, corners recorded as the trace records them (a quarter
  // ball on past the wall), for the flight's steps.
  std::vector<eng::Vec2> corners(path.begin(), path.end() - 1);
  std::vector<eng::Vec2> turned(headings.begin(), headings.end());
  double px = start.x, py = start.y, dx = heading.x, dy = heading.y;
  // Past the edge the shot still bounces off the side walls.
  for (int bounce = 0; bounce < kMaxBounces && dy > 0; ++bounce) {
    double best = 0;
    game::BaseBall* first = firstStruck(px, py, dx, dy, false, best);
    const double toTop = std::max(0.0, (topY - py) / dy);
    const double toWall = dx < 0 ? (left - px) / dx : dx > 0 ? (right - px) / dx : toTop + 1;
    if (first && best < std::min(toTop, toWall)) {
      eng::Vec2 at{static_cast<float>(px + best * dx), static_cast<float>(py + best * dy)};
      // The ball struck and the point it is struck from are the flight's steps', as below
      // the edge.
      corners.push_back(at);
      if (game::BaseBall* struck = strikeInSteps(corners, turned, ballsNear(at), at))
        first = struck;
      // What takes or turns a shot takes or turns it above the view too.
      if (touchedCell) *touchedCell = Cell{first->getCol(), first->getRow()};
      strike_ = Strike{at, {static_cast<float>(dx), static_cast<float>(dy)}};
      return snapToBall(at, first);
    }
    if (toTop <= toWall) {
      // The board stops the shot at the first step that starts at or past the grid's top,
      // and takes the column it stands over there.
      corners.push_back({static_cast<float>(px + toTop * dx), static_cast<float>(topY)});
      FlightSteps steps(frameSeconds_);
      double sx = 0, sy = 0;
      eng::Vec2 dir;
      float x = corners.back().x;
      float y = topY;
      if (flyToLastSegment(corners, turned, steps, sx, sy, dir) && dir.y > 0) {
        const double toGridTop = (topY - sy) / dir.y;
        const double s = toGridTop > 0 ? steps.advanceTo(toGridTop) + steps.length() : 0;
        x = static_cast<float>(sx + dir.x * s);
        y = static_cast<float>(sy + dir.y * s);
      }
      const float local = root->convertToNodeSpace(eng::Vec2(x, y)).x;
      const int col = std::clamp(static_cast<int>(local / game::ChessLayout::kBallDiameter), 0,
                                 game::ChessLayoutRow::kEvenRowWidth - 1);
      return Cell{col, 0};
    }
    px += std::max(0.0, toWall) * dx;
    py += std::max(0.0, toWall) * dy;
    dx = -dx;
    turned.push_back({static_cast<float>(dx), static_cast<float>(dy)});
    corners.push_back({static_cast<float>(px + kStub * dx), static_cast<float>(py + kStub * dy)});
  }
  return std::nullopt;
}

const std::vector<const AimPredictor::Ball*>& AimPredictor::ballsNear(const eng::Vec2& at) {
  // The balls within reach in height, then in the board's own order, so that ties between
  // balls at one distance always go the same way.
  nearIndex_.clear();
  const auto below =
      std::lower_bound(byHeight_.begin(), byHeight_.end(), at.y - kNearContact,
                       [this](size_t i, double y) { return balls_[i].centre.y < y; });
  for (auto it = below; it != byHeight_.end() && balls_[*it].centre.y <= at.y + kNearContact;
       ++it) {
    nearIndex_.push_back(*it);
  }
  std::sort(nearIndex_.begin(), nearIndex_.end());
  nearContact_.clear();
  for (size_t i : nearIndex_) {
    const Ball& b = balls_[i];
    const double dx = b.centre.x - at.x, dy = b.centre.y - at.y;
    if (dx * dx + dy * dy <= kNearContact * kNearContact) nearContact_.push_back(&b);
  }
  return nearContact_;
}

std::vector<eng::Vec2> AimPredictor::headings(const std::vector<eng::Vec2>& path,
                                              double degrees) const {
  // Each recorded corner lies a quarter ball past the wall it turned at, on the new heading:
  // a side wall turns x, the top wall y. The side walls are where a shot's centre turns.
  const double left = board_->getLeftEdge() + kRadius;
  const double right = board_->getLeftEdge() + board_->getBoardWidth() - kRadius;
  std::vector<eng::Vec2> out{aimDirection(degrees)};
  for (size_t i = 1; i + 1 < path.size(); ++i) {
    const eng::Vec2 d = out.back();
    const eng::Vec2 side{-d.x, d.y};
    const double x = path[i].x - kStub * side.x;
    const bool atSide = std::fabs(x - left) < kWallSlack || std::fabs(x - right) < kWallSlack;
    out.push_back(atSide ? side : eng::Vec2{d.x, -d.y});
  }
  return out;
}

game::BaseBall* AimPredictor::strikeInSteps(const std::vector<eng::Vec2>& path,
                                            const std::vector<eng::Vec2>& heading,
                                            const std::vector<const Ball*>& nearContact,
                                            eng::Vec2& at) const {
  FlightSteps steps(frameSeconds_);
  double px = 0, py = 0;
  eng::Vec2 dir;
  if (!flyToLastSegment(path, heading, steps, px, py, dir)) return nullptr;
  // The balls near the traced contact, and the first step start within touch of one.
  struct Near {
    const Ball* ball;
    double in, out;
  };
  std::vector<Near> near;
  for (const Ball* nearby : nearContact) {
    const Ball& b = *nearby;
    const double ox = px - b.centre.x, oy = py - b.centre.y;
    const double half = dir.x * ox + dir.y * oy;
    const double disc = half * half - (ox * ox + oy * oy - kTouch * kTouch);
    if (!(disc > 0)) continue;
    const double root = std::sqrt(disc);
    if (-half + root > 0) near.push_back({&b, -half - root, -half + root});
  }
  double travelled = 0;
  for (int tries = 0; tries < kMaxStrikeSteps; ++tries) {
    double entry = std::numeric_limits<double>::infinity();
    for (const Near& n : near) {
      if (n.out >= travelled && n.in < entry) entry = std::max(n.in, travelled);
    }
    if (!std::isfinite(entry)) return nullptr;
    if (entry > travelled) {
      travelled += steps.advanceTo(entry - travelled);
      travelled += steps.length();
      steps.next();
    }
    const double x = px + dir.x * travelled, y = py + dir.y * travelled;
    // The clusters' boards look only at the six cells around the one the shot is over.
    std::optional<Cell> over;
    if (!rows_) {
      const eng::Vec2 local = board_->getElementRoot()->convertToNodeSpace(
          {static_cast<float>(x), static_cast<float>(y)});
      const eng::Vec2 index = board_->getIndexFromPos(local.x, local.y);
      over = Cell{static_cast<int>(index.x), static_cast<int>(index.y)};
    }
    const Ball* best = nullptr;
    double bestDistance = kTouch;
    for (const Near& n : near) {
      if (over && n.ball->ball->getCol() == over->col && n.ball->ball->getRow() == over->row) {
        continue;
      }
      const double distance = std::hypot(x - n.ball->centre.x, y - n.ball->centre.y);
      if (distance <= bestDistance) {
        bestDistance = distance;
        best = n.ball;
      }
    }
    if (best) {
      at = {static_cast<float>(x), static_cast<float>(y)};
      return best->ball;
    }
    // None struck from this step's start: the board looks again from the next one.
    travelled += steps.length();
    steps.next();
  }
  return nullptr;
}

std::optional<Cell> AimPredictor::landing(double degrees, std::optional<Cell>* touchedCell) {
  if (touchedCell) touchedCell->reset();
  end_ = PathEnd::None;
  strike_.reset();
  const std::vector<eng::Vec2>& path = trace(degrees);
  if (path.size() < 2) return std::nullopt;

  // The heading of the last segment: the aim, turned at each wall.
  const std::vector<eng::Vec2> heading = headings(path, degrees);
  const eng::Vec2 d = heading.back();
  const eng::Vec2 last = path.back();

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
    const eng::Vec2 at{static_cast<float>(from.x + hiddenAt * d.x),
                       static_cast<float>(from.y + hiddenAt * d.y)};
    strike_ = Strike{at, d};
    return snapToBall(at, hidden);
  }
  // The shown ball nearest the contact, and every ball near enough to strike instead.
  const std::vector<const Ball*>& nearContact = ballsNear(contact);
  game::BaseBall* touched = nullptr;
  double nearest = std::numeric_limits<double>::infinity();
  for (const Ball* b : nearContact) {
    const double dx = b->centre.x - contact.x, dy = b->centre.y - contact.y;
    const double squared = dx * dx + dy * dy;
    if (b->visible && squared < nearest) {
      nearest = squared;
      touched = b->ball;
    }
  }
  nearest = std::sqrt(nearest);
  if (touched && nearest <= kTouch + kTouchSlack) {
    end_ = PathEnd::Ball;
    eng::Vec2 at = contact;
    if (game::BaseBall* struck = strikeInSteps(path, heading, nearContact, at)) touched = struck;
    if (touchedCell) *touchedCell = Cell{touched->getCol(), touched->getRow()};
    strike_ = Strike{at, d};
    return snapToBall(at, touched);
  }

  // Otherwise a wall ended it: the bottom loses the shot; the top wall of the row board
  // keeps it. The recorded point lies a quarter ball back down from the wall.
  end_ = last.y < launcher_.y || d.y <= 0 ? PathEnd::Bottom : PathEnd::TopWall;
  if (!rows_ || end_ == PathEnd::Bottom) return std::nullopt;
  const eng::Vec2 wall{static_cast<float>(last.x - kStub * d.x),
                       static_cast<float>(last.y + kStub * d.y)};
  return atTopEdge(wall, d, path, heading, touchedCell);
}

}  // namespace sim
