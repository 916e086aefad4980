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

namespace {

using game::BallType;
using game::GameType;

constexpr int kTargetScore = 1000;  // an animal, witch or root that leaves the board

// Share of a board's balls the player clears or drops on the way to the target.
double clearedShare(GameType mode) {
  switch (mode) {
    case GameType::Animals:
      return 0.95;  // low on the board, but freed only by cutting what holds them
    case GameType::Witches:
      return 0.7;  // a way to each witch, not the whole board
    case GameType::Machines:
      return 0.55;  // a way to each machine, which a touch destroys
    default:
      return 1.0;
  }
}

struct Census {
  int plain = 0, blockers = 0, singles = 0, objectCells = 0;
  double kindCost = 0;  // shots the special kinds cost or save
};

Census countBoard(const Board& board) {
  Census n;
  const HexGrid& grid = board.grid;
  for (const Cell& c : grid.cells()) {
    const int32_t number = grid.at(c);
    if (number == 0) continue;
    if (grid.colourAt(c) != game::kColorNone) {
      ++n.plain;
    } else if (number == kBlockerNumber) {
      ++n.blockers;
    } else {
      const auto kind = static_cast<BallType>(number / 10);
      const bool object =
          number % 10 == 1 &&
          ((kind >= BallType::Animal3 && kind <= BallType::Witch) || kind == BallType::BombCreator);
      if (object) {
        ++n.objectCells;
      } else if (number % 10 == 1 &&
                 (kind == BallType::RootRescue || kind == BallType::RootMachine)) {
        continue;
      } else {
        ++n.singles;
      }
    }
    for (const KindInfo& k : allKinds()) {
      const bool same = k.placement == Placement::Ball &&
                        (k.number == number || (k.kind == Kind::Vortex && number % 10 == 3));
      if (same) n.kindCost += k.shotCost;
    }
  }
  for (const Cell& c : board.buffs.cells()) {
    for (const KindInfo& k : allKinds()) {
      if (k.placement == Placement::Overlay && board.buffs.at(c) != 0 &&
          k.number == board.buffs.at(c))
        n.kindCost += k.shotCost;
    }
  }
  // A bomb creator is one object of three cells.
  for (const Cell& c : grid.cells()) {
    if (grid.at(c) == static_cast<int32_t>(BallType::BombCreator) * 10 + 1) {
      n.kindCost += infoOf(Kind::BombCreator).shotCost / 3.0;
    }
  }
  return n;
}

}  // namespace

int targetCount(GameType mode, const HexGrid& grid) {
  int cells[8] = {};
  for (const Cell& c : grid.cells()) {
    const int32_t number = grid.at(c);
    if (number > 0 && number % 10 == 1 && number / 10 < 8) ++cells[number / 10];
  }
  switch (mode) {
    case GameType::TopStars:
      return kEvenRowWidth;
    case GameType::Animals:
      return cells[3] + (cells[4] + cells[5]) / 3 + cells[6] / 7;
    case GameType::Rescue:
      return cells[1];
    case GameType::Witches:
      return cells[7] / 7;
    case GameType::Machines:
      return cells[2];
  }
  return 0;
}

int estimateCampaignShots(const LevelPlan& plan, const Board& board) {
  const Census n = countBoard(board);
  const bool clusters = plan.mode == GameType::Rescue || plan.mode == GameType::Machines;
  const int colours = plan.colours;
  const int targets = plan.mode == GameType::TopStars ? 0 : targetCount(plan.mode, board.grid);
  // A cluster hangs from one root, so a cut near it drops much of the cluster, and a turn
  // sweeps out what it carries past the walls: about the pace of a deep row board.
  const double pace = (3.6 - 0.35 * (colours - 3)) *
                      (clusters ? 1.3 : 1.0 + 0.04 * std::max(0, board.grid.rows() - 6));
  const double work = n.plain + 1.5 * (n.blockers + n.singles) + 1.2 * n.objectCells;
  double perTarget = 0;
  switch (plan.mode) {
    case GameType::Animals:
      perTarget = 0.5;
      break;
    case GameType::Witches:
      perTarget = 2.0;  // a shot of her colour next to her, after the wrong ones
      break;
    case GameType::Rescue:
    case GameType::Machines:
      perTarget = 1.0;  // the next cluster scrolls in
      break;
    default:
      break;
  }
  const double shots = clearedShare(plan.mode) * work / pace + n.kindCost + perTarget * targets;
  return std::max(4, static_cast<int>(std::ceil(shots)) + colours);
}

Tuning campaignTuning(const LevelPlan& plan, const Board& board) {
  const int shots = estimateCampaignShots(plan, board);
  const Census n = countBoard(board);
  const bool clusters = plan.mode == GameType::Rescue || plan.mode == GameType::Machines;
  const int targets = plan.mode == GameType::TopStars ? 0 : targetCount(plan.mode, board.grid);

  Tuning t;
  t.level = plan.level;
  t.limit = std::max(static_cast<int>(std::ceil(shots * plan.limitSlack)), shots + kMinSpareShots);
  const double share = clearedShare(plan.mode);
  const double matched = kMatchedShare * share * n.plain + shots;
  // A row board drops all that is left at the win; a cluster keeps what the player left.
  const double others = n.blockers + n.singles;
  const double dropped = clusters ? (1.0 - kMatchedShare) * share * n.plain + share * others
                                  : (1.0 - kMatchedShare * share) * n.plain + others;
  const double win =
      kClearedBallScore * matched + kDroppedBallScore * dropped + kTargetScore * targets;
  const double spare = t.limit - shots;
  t.score = {roundToHundreds(win * 0.5), roundToHundreds(win + spare / 3.0 * kShotLeftScore),
             roundToHundreds(win + spare * 2.0 / 3.0 * kShotLeftScore)};
  for (size_t i = 1; i < t.score.size(); ++i)
    t.score[i] = std::max(t.score[i], t.score[i - 1] + 100);
  return t;
}

}  // namespace levelgen
