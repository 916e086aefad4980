#pragma once
// First guesses at a level's shot limit and star thresholds, made from its board alone.
// They stand in the tuning table until a bot has played the levels.

#include "Curve.h"
#include "HexGrid.h"
#include "Tuning.h"

namespace levelgen {

// What a ball earns, as the game scores it: a ball cleared by a match (before combos), the
// average of the five bottom buckets for a ball that drops (200, 500, 1000, 500, 200 over
// buckets of about equal width, less for the gaps and bounces), and each shot left at a win.
inline constexpr int kClearedBallScore = 10;
inline constexpr int kDroppedBallScore = 400;
inline constexpr int kShotLeftScore = 3000 + kDroppedBallScore;

// Shots a player needs to win the board, by the rule of thumb in docs/levels.md.
int estimateShotsToWin(const HexGrid& grid, int colours);

// Limit: the estimate times the plan's slack, at least 3 spare shots. Thresholds: half the
// score of a bare win; a win with a third of the spare shots left; with two thirds left.
// Rounded to hundreds. No bot win rate.
Tuning heuristicTuning(const LevelPlan& plan, const HexGrid& grid);

}  // namespace levelgen
