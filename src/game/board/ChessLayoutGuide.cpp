// The aim guide's path: traced analytically, one straight segment at a time, against the
// walls of the play area and the touch circles of the balls in view.

#include <cmath>
#include <limits>
#include <vector>

#include "game/balls/BaseBall.h"
#include "game/board/BoardLinks.h"
#include "game/board/ChessLayout.h"
#include "game/board/MyTile.h"
#include "game/shooter/GuideBall.h"

namespace game {

namespace {

using Point = GuideCentre;

enum class Wall { None, Left, Right, Top, Bottom };

// A shot touches a ball whose centre is this close; the guide stops on the same circle.
constexpr double kTouchRadius = 73.372;
constexpr double kTouchRadiusSquared = 5383.450384;
constexpr double kRadius = 52.0;
constexpr double kDiameter = 104.0;
constexpr double kBottomWallY = 52.0;
constexpr double kVerticalLimit = 0.001;
// How far the recorded point lies past each corner, in ball diameters.
constexpr double kFireStub = 2.0;
constexpr double kStub = 0.25;
// A path never needs more segments than this; it only guards against a degenerate aim.
constexpr int kMaxSegments = 64;

// The nearest candidate point so far; a later one replaces it only when strictly nearer.
struct Nearest {
  Point at;
  double distance = std::numeric_limits<double>::infinity();
  bool found = false;

  bool offer(const Point& p, const Point& from) {
    // Not std::hypot: the C library's differs between CPUs in the last bit, and a near tie
    // would then pick another point on a phone than on a desktop.
    const double dx = p.x - from.x, dy = p.y - from.y;
    const double d = std::sqrt(dx * dx + dy * dy);
    if (found && !(d < distance)) return false;
    at = p;
    distance = d;
    found = true;
    return true;
  }
};

}  // namespace

std::vector<GuideCentre> ChessLayout::guideCentres() const {
  // The balls in view, as world centres; hidden balls are off screen and ignored.
  std::vector<GuideCentre> centres;
  centres.reserve(allTiles_.size());
  const eng::AffineTransform rootToWorld = elementRoot_->getNodeToWorldTransform();
  for (MyTile* tile : allTiles_) {
    const BaseBall* ball = tile->getBaseBall();
    if (!ball || !ball->isVisible()) continue;
    eng::Vec2 q;
    if (ball->getParent() == elementRoot_) {
      q = rootToWorld.apply(ball->getPosition());
    } else if (ball->getParent()) {
      q = ball->getParent()->convertToWorldSpace(ball->getPosition());
    } else {
      continue;
    }
    centres.push_back({q.x, q.y});
  }
  return centres;
}

void ChessLayout::checkGuideLine(GuideBall* guide) {
  if (!guide) return;
  traceGuideLine(guide, guideCentres());
}

void ChessLayout::traceGuideLine(GuideBall* guide, const std::vector<GuideCentre>& balls) const {
  if (!guide) return;
  const BallType inUse = shooter_ ? shooter_->getBallTypeInUse() : BallType::Normal;
  const bool fire = inUse == BallType::FireBall;
  // A fire ball burns through every ball: only the walls end its path.
  static const std::vector<GuideCentre> kNone;
  const std::vector<GuideCentre>& centres = fire ? kNone : balls;

  const double left = static_cast<double>(leftEdge_) + kRadius;
  const double right = static_cast<double>(leftEdge_) + static_cast<double>(boardWidth_) - kRadius;
  const double top = static_cast<double>(topEdge_) - kRadius;
  const eng::Node* guideParent = guide->getParent();
  const eng::Vec2 start =
      guideParent ? guideParent->convertToWorldSpace(guide->getPosition()) : guide->getPosition();
  Point p{start.x, start.y};

  for (int segment = 0; segment < kMaxSegments; ++segment) {
    const eng::Vec2 dir = guide->getDirection();
    Point d{dir.x, dir.y};
    const bool vertical = std::fabs(d.x) < kVerticalLimit;
    // A vertical segment keeps its heading, so a path bounced down by the top wall goes on
    // down instead of turning back into the wall it just left.
    if (vertical) d = {0.0, d.y < 0 ? -1.0 : 1.0};

    Nearest nearest;
    Wall wall = Wall::None;
    const auto along = [&p, &d](double t) { return Point{p.x + t * d.x, p.y + t * d.y}; };
    if (!vertical && d.x < 0 && nearest.offer(along((left - p.x) / d.x), p)) wall = Wall::Left;
    if (!vertical && d.x > 0 && nearest.offer(along((right - p.x) / d.x), p)) wall = Wall::Right;
    if (d.y > 0 && nearest.offer(along((top - p.y) / d.y), p)) wall = Wall::Top;
    if (d.y < 0 && nearest.offer(along((kBottomWallY - p.y) / d.y), p)) wall = Wall::Bottom;
    if (!nearest.found) return;  // no heading at all

    // Every point of the whole line through P that lies on a ball's touch circle.
    bool hitBall = false;
    const double a = d.x * d.x + d.y * d.y;
    for (const Point& q : centres) {
      if (vertical) {
        const double dx = p.x - q.x;
        const double under = kTouchRadiusSquared - dx * dx;
        if (!(under > 0)) continue;
        const double s = std::sqrt(under);
        hitBall |= nearest.offer({p.x, q.y + s}, p);
        hitBall |= nearest.offer({p.x, q.y - s}, p);
        continue;
      }
      const double ox = p.x - q.x;
      const double oy = p.y - q.y;
      const double b = 2 * (d.x * ox + d.y * oy);
      const double c = ox * ox + oy * oy - kTouchRadiusSquared;
      const double disc = b * b - 4 * a * c;
      if (!(disc > 0)) continue;
      const double root = std::sqrt(disc);
      hitBall |= nearest.offer(along((-b - root) / (2 * a)), p);
      hitBall |= nearest.offer(along((-b + root) / (2 * a)), p);
    }

    bool last = true;
    if (!hitBall && !fire) {
      switch (wall) {
        case Wall::Left:
        case Wall::Right:
          d.x = -d.x;
          last = false;
          break;
        case Wall::Top:
          d.y = -d.y;
          last = !topReflection_;
          break;
        case Wall::Bottom:
          d.y = -d.y;
          break;
        case Wall::None:
          break;
      }
      guide->setDirection({static_cast<float>(d.x), static_cast<float>(d.y)});
    }

    p = nearest.at;
    const double stub = (fire ? kFireStub : kStub) * kDiameter;
    guide->setPosInBoard(
        {static_cast<float>(p.x + stub * d.x), static_cast<float>(p.y + stub * d.y)});
    if (last) return;
  }
}

}  // namespace game
