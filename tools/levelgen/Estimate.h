#pragma once
// First guesses at a level's shot limit and star thresholds, made from its board alone.
// They stand in the tuning table until a bot has played the levels.

#include "CampaignBoard.h"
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

// What a level's target asks for, counted from its board as the game counts it: 11 top
// stars; animals A3 + (A4 + A5) / 3 + A6 / 7 by their cells; witches by seven cells;
// rescue and machine roots one each.
int targetCount(game::GameType mode, const HexGrid& grid);

// Shots a player needs on a campaign board: the share of the board the target makes him
// clear, at the rule of thumb's pace (slower on clusters, which hold fewer balls per cut),
// plus what each special kind costs or saves and a few shots per target object.
int estimateCampaignShots(const LevelPlan& plan, const Board& board);

// The campaign's Limit and thresholds from that estimate, in the same form as the curve's:
// the estimate times the plan's slack with at least 3 spare shots, the thresholds from the
// score of a bare win (1000 for each target object) and of the spare shots.
Tuning campaignTuning(const LevelPlan& plan, const Board& board);

}  // namespace levelgen
