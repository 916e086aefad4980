#include "sim/GreedyBot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Random.h"
#include "game/board/GameRuler.h"
#include "sim/AimPredictor.h"

namespace sim {
namespace {

// Weights of the outcome: what the target needs first, then what leaves the board.
constexpr double kTopCell = 60;       // a cell of row 0 emptied (top-stars levels)
constexpr double kTargetObject = 80;  // an object of the level's target freed
constexpr double kMatchedBall = 3;
constexpr double kDroppedBall = 5;
constexpr double kClearedBall = 3;    // cleared by a bomb, a line or a colour bomb
constexpr double kGroupStep = 1.2;    // a ball added next to its own colour, with no clear
constexpr double kLoneBall = -2;      // a ball that clears nothing and joins nothing
constexpr double kWasted = -6;        // a shot swallowed for nothing
constexpr double kMud = -4;           // a shot turned into mud
constexpr double kMove = 8;           // a shot given back (or taken away)
constexpr double kHeightStep = 0.25;  // landing one row nearer the top (the row board)
constexpr double kNearTarget = 0.6;   // one cell nearer the nearest target object
constexpr double kHold = 8;           // one ball fewer holding an animal up
constexpr int kHoldCap = 6;           // holds are counted up to this many balls
constexpr double kLost = -50;         // a shot that rests nowhere
constexpr double kFireball = 4;       // a ball a knocked-out dragon burns (and what hangs on it)
constexpr double kSnowed = -2;        // a ball snowed over: it takes a shot beside it to go
constexpr double kPainted = 1.5;      // a ball painted the next shot's colour
constexpr double kBlackHole = -5;     // a ball turned into a black hole, which eats shots
constexpr double kSpawned = -3;       // a ball a three-eyed monster adds
constexpr double kThrown = 1.5;       // a bomb or an area-colour ball a creator throws in

// The middle aim of the longest run of neighbouring aims (its index): the safest to fire.
size_t middleOfLongestRun(const std::vector<double>& angles) {
  size_t bestStart = 0, bestLength = 0;
  for (size_t i = 0; i < angles.size();) {
    size_t j = i + 1;
    while (j < angles.size() && angles[j] - angles[j - 1] <= GreedyBot::kAimStep * 1.01) ++j;
    if (j - i > bestLength) {
      bestLength = j - i;
      bestStart = i;
    }
    i = j;
  }
  return bestStart + (bestLength - 1) / 2;
}

// Cells apart on the row grid (in ball widths), from the cells' centres.
double cellDistance(const Cell& a, const Cell& b) {
  const double ax = a.col + 0.5 * (a.row % 2), bx = b.col + 0.5 * (b.row % 2);
  const double dy = (a.row - b.row) * 0.8660254;
  return std::sqrt((ax - bx) * (ax - bx) + dy * dy);
}

// A cell of what the level asks for, still on the board.
bool isTargetCell(const ModelBall& b, game::GameType mode) {
  if (!b.present) return false;
  switch (mode) {
    case game::GameType::Animals:
      return game::GameRuler::checkIsAnimalType(b.kind);
    case game::GameType::Witches:
      return b.kind == game::BallType::Witch;
    case game::GameType::Rescue:
      return b.kind == game::BallType::RootRescue;
    case game::GameType::Machines:
      return b.kind == game::BallType::RootMachine;
    default:
      return game::GameRuler::checkHasExtraBall(b.kind) || game::GameRuler::isRootType(b.kind);
  }
}

// An animal is freed by cutting it loose: the balls still holding the animals up, the
// fewer the nearer.
double animalHold(const GridModel& grid, game::GameType mode) {
  if (mode != game::GameType::Animals) return 0;
  double hold = 0;
  for (size_t id = 0; id < grid.objects().size(); ++id) {
    const ModelObject& object = grid.objects()[id];
    if (!object.gone && game::GameRuler::checkIsAnimalType(object.kind))
      hold += grid.holdOf(static_cast<int>(id), kHoldCap);
  }
  return hold;
}

int targetsOf(const GridModel::Outcome& o, game::GameType mode) {
  switch (mode) {
    case game::GameType::TopStars:
      return 0;
    case game::GameType::Animals:
      return o.animals;
    case game::GameType::Witches:
      return o.witches;
    case game::GameType::Rescue:
      return o.rescued;
    case game::GameType::Machines:
      return o.machines;
    default:
      return o.targetsFreed;
  }
}

}  // namespace

bool GreedyBot::takesTheShot(game::BallType kind) {
  return kind == game::BallType::RootMachine || kind == game::BallType::BlackHole;
}

double GreedyBot::scoreOutcome(const GridModel::Outcome& o, const GridModel& after,
                               const Cell& landed, game::GameType mode) {
  double score = 0;
  if (mode == game::GameType::TopStars) score += kTopCell * o.topFreed;
  score += kTargetObject * targetsOf(o, mode);
  score += kMatchedBall * o.matched + kDroppedBall * o.fell + kClearedBall * o.cleared;
  score += kMove * o.moves;
  if (o.swallowed) {
    if (targetsOf(o, mode) == 0 && o.cleared == 0) score += kWasted;
  } else if (o.matched == 0 && o.cleared == 0) {
    // A group grows only with balls that keep their colour past the turn.
    score += o.lasting > 1 ? kGroupStep * (o.lasting - 1) : kLoneBall;
  }
  if (o.mud) score += kMud;
  score += kFireball * o.fireballs + kSnowed * o.snowed + kPainted * o.painted +
           kBlackHole * o.blackHoles + kSpawned * o.spawned + kThrown * o.thrown;

  // Nearer the target is better: the top row on top-stars levels, else the nearest object.
  double nearest = std::numeric_limits<double>::infinity();
  if (mode == game::GameType::TopStars) {
    for (int c = 0; c < after.width(0) && after.rows() > 0; ++c) {
      if (after.at(c, 0).present) nearest = std::min(nearest, cellDistance(landed, {c, 0}));
    }
  } else {
    for (int r = 0; r < after.rows(); ++r) {
      for (int c = 0; c < after.width(r); ++c) {
        if (isTargetCell(after.at(c, r), mode))
          nearest = std::min(nearest, cellDistance(landed, {c, r}));
      }
    }
  }
  if (std::isfinite(nearest)) score -= kNearTarget * nearest;
  if (after.shape() == GridModel::Shape::Rows) score -= kHeightStep * landed.row;
  return score;
}

std::vector<GreedyBot::Landing> GreedyBot::landings(AimPredictor& predictor,
                                                    const GridModel& grid) {
  std::vector<Landing> out;
  for (double a = kLowestAim; a <= kHighestAim + 1e-9; a += kAimStep) {
    const double angle = std::round(a * 2) / 2;  // exact halves, so records read cleanly
    std::optional<Cell> touched;
    std::optional<Cell> cell = predictor.landing(angle, &touched);
    if (!cell) continue;
    // The ball struck matters only when it takes the shot; otherwise aims into one cell are
    // one landing, whatever they brush on the way.
    if (touched && !(grid.inside(touched->col, touched->row) &&
                     takesTheShot(grid.at(touched->col, touched->row).kind)))
      touched.reset();
    auto it = std::find_if(out.begin(), out.end(), [&](const Landing& l) {
      return l.cell == *cell && l.touched == touched;
    });
    if (it == out.end()) it = out.insert(out.end(), {*cell, touched, {}, {}, 0});
    it->angles.push_back(angle);
    if (grid.clusterPlace()) it->strikes.push_back(predictor.lastStrike());
  }
  for (Landing& l : out) l.fired = middleOfLongestRun(l.angles);
  return out;
}

double GreedyBot::bestFor(const GridModel& grid, const std::vector<Landing>& options,
                          game::BallType kind, game::ColorType colour, game::ColorType inUse,
                          game::GameType mode, double& angle) {
  double best = -std::numeric_limits<double>::infinity();
  size_t bestWidth = 0;
  angle = 90;
  std::vector<double> scores;
  scores.reserve(options.size());
  // A shot that takes no ball away leaves every hold as it was (give or take the ball it
  // adds), so the holds are worked out again only after a clear or a drop.
  const double holdBefore = animalHold(grid, mode);
  ShotContext context;
  context.inUse = inUse;
  for (const Landing& l : options) {
    GridModel copy = grid;
    context.strike = l.strikes.empty() ? std::nullopt : l.strikes[l.fired];
    const GridModel::Outcome outcome =
        copy.play(l.cell.col, l.cell.row, kind, colour, l.touched, context);
    const bool tookBalls = outcome.matched > 0 || outcome.fell > 0 || outcome.cleared > 0;
    const double score = scoreOutcome(outcome, copy, l.cell, mode) -
                         kHold * (tookBalls ? animalHold(copy, mode) : holdBefore);
    scores.push_back(score);
    // Ties go to the wider target: a shot with more room to spare lands as predicted.
    const bool tie = std::fabs(score - best) < 1e-9;
    if ((score > best && !tie) || (tie && l.angles.size() > bestWidth)) {
      best = score;
      bestWidth = l.angles.size();
      angle = l.angles[l.fired];
    }
  }
  if (weighsAimError_ && aimError_ > 0 && !options.empty())
    best = bestByHand(options, scores, angle);
  return std::isfinite(best) ? best : kLost;
}

// A hand that misses by a normal error weighs each aim by what the aims around it give: the
// aim with the best expected outcome, the error cut where the hand's error is cut.
double GreedyBot::bestByHand(const std::vector<Landing>& options, const std::vector<double>& scores,
                             double& angle) const {
  const int slots = static_cast<int>(std::lround((kHighestAim - kLowestAim) / kAimStep)) + 1;
  std::vector<double> byAim(static_cast<size_t>(slots), kLost);
  for (size_t i = 0; i < options.size(); ++i) {
    for (double a : options[i].angles) {
      const long slot = std::lround((a - kLowestAim) / kAimStep);
      if (slot >= 0 && slot < slots) byAim[static_cast<size_t>(slot)] = scores[i];
    }
  }
  const double spread = aimError_ / kAimStep;  // in slots
  const int reach = static_cast<int>(std::ceil(kAimErrorCut * spread));
  std::vector<double> weight(static_cast<size_t>(2 * reach + 1));
  for (int k = -reach; k <= reach; ++k) {
    weight[static_cast<size_t>(k + reach)] = std::exp(-0.5 * (k / spread) * (k / spread));
  }
  double best = -std::numeric_limits<double>::infinity();
  for (int slot = 0; slot < slots; ++slot) {
    if (byAim[static_cast<size_t>(slot)] <= kLost) continue;  // aim at something that lands
    double sum = 0, total = 0;
    for (int k = -reach; k <= reach; ++k) {
      // Aims past the window are fired at its edge.
      const int at = std::clamp(slot + k, 0, slots - 1);
      sum += weight[static_cast<size_t>(k + reach)] * byAim[static_cast<size_t>(at)];
      total += weight[static_cast<size_t>(k + reach)];
    }
    const double expected = sum / total;
    if (expected > best + 1e-9) {
      best = expected;
      angle = kLowestAim + slot * kAimStep;
    }
  }
  return best;
}

SimAction GreedyBot::choose(const GridModel& grid, AimPredictor& predictor,
                            const LauncherView& launcher, game::GameType mode) {
  // A fire ball burns straight through; straight up takes the most with it.
  if (launcher.currentKind == game::BallType::FireBall) return SimAction::aim(withAimError(90));
  const std::vector<Landing> options = landings(predictor, grid);
  if (options.empty()) return SimAction::aim(90);

  double angle = 90;
  const game::ColorType nextInUse = launcher.nextKind ? launcher.nextColour : game::kColorNone;
  const double now =
      bestFor(grid, options, launcher.currentKind, launcher.currentColour, nextInUse, mode, angle);
  if (launcher.maySwap && launcher.nextKind && !game::GameRuler::isToolBall(launcher.currentKind) &&
      launcher.currentKind != game::BallType::FreeBoosterBall &&
      launcher.nextColour != launcher.currentColour) {
    double swappedAngle = 90;
    const double swapped = bestFor(grid, options, *launcher.nextKind, launcher.nextColour,
                                   launcher.currentColour, mode, swappedAngle);
    // A swap costs nothing but must be worth more than a hair.
    if (swapped > now + 1.0) return SimAction::swap();
  }
  return SimAction::aim(withAimError(angle));
}

GreedyBot GreedyBot::named(const std::string& name) {
  if (name == "careful") return GreedyBot(kCasualAimError, true);
  return GreedyBot(name == "casual" ? kCasualAimError : 0);
}

double GreedyBot::withAimError(double angle) const {
  if (aimError_ <= 0) return angle;
  // Box-Muller from two draws; 1 - fraction() is never 0.
  eng::Random& random = eng::Random::global();
  const double u = 1.0 - random.fraction();
  const double v = random.fraction();
  double error = std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * M_PI * v);
  error = std::clamp(error, -kAimErrorCut, kAimErrorCut) * aimError_;
  // Tenths of a degree, so a recorded game reads back the same angles.
  const double aimed = std::round((angle + error) * 10.0) / 10.0;
  return std::clamp(aimed, kLowestAim, kHighestAim);
}

}  // namespace sim
