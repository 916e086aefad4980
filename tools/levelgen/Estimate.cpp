#include "Estimate.h"

#include <algorithm>
#include <cmath>

namespace levelgen {

namespace {

// Share of the board's plain balls cleared by matches on the way to a win; the rest drop.
constexpr double kMatchedShare = 0.4;
constexpr int kMinSpareShots = 3;

int32_t roundToHundreds(double score) {
  return static_cast<int32_t>(std::lround(score / 100.0)) * 100;
}

}  // namespace

int estimateShotsToWin(const HexGrid& grid, int colours) {
  const int blockers = grid.blockerCount();
  const int plain = grid.ballCount() - blockers;
  // Balls gone per shot: fewer with more colours, more on deep boards where one cut drops
  // a large part. A blocker costs half as much again as a ball: it only ever drops.
  const double perShot = (3.6 - 0.35 * (colours - 3)) * (1.0 + 0.04 * std::max(0, grid.rows() - 6));
  return static_cast<int>(std::ceil((plain + 1.5 * blockers) / perShot)) + colours;
}

Tuning heuristicTuning(const LevelPlan& plan, const HexGrid& grid) {
  const int shots = estimateShotsToWin(grid, plan.colours);
  const int blockers = grid.blockerCount();
  const int plain = grid.ballCount() - blockers;

  Tuning t;
  t.level = plan.level;
  t.limit = std::max(static_cast<int>(std::ceil(shots * plan.limitSlack)), shots + kMinSpareShots);
  const double matched = kMatchedShare * plain + shots;  // each shot that lands is matched
  const double dropped = (1.0 - kMatchedShare) * plain + blockers;
  const double win = kClearedBallScore * matched + kDroppedBallScore * dropped;
  const double spare = t.limit - shots;
  t.score = {roundToHundreds(win * 0.5), roundToHundreds(win + spare / 3.0 * kShotLeftScore),
             roundToHundreds(win + spare * 2.0 / 3.0 * kShotLeftScore)};
  // Rounding must never let two thresholds meet.
  for (size_t i = 1; i < t.score.size(); ++i)
    t.score[i] = std::max(t.score[i], t.score[i - 1] + 100);
  return t;
}

}  // namespace levelgen
