// The difficulty plan: its shape over the map and within every ten, the same for every game
// type, and the shipped copy of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "Campaign.h"
#include "Curve.h"
#include "Plan.h"
#include "game/GameTestSupport.h"

namespace levelgen {
namespace {

// Holds the difficulty plan to numeric bounds: the fall in win rate across the campaign, the
// limits on roles within each ten checked, the lift around debuts and the balance between game
// types. Every test asks plannedLevel afresh and shares no state with the others. Tests that look
// at a stretch of levels use this mean, which includes both ends, so first must not exceed last.
double meanOf(int first, int last) {
  double sum = 0;
  for (int level = first; level <= last; ++level) sum += plannedLevel(level).winRate;
  return sum / (last - first + 1);
}

TEST(LevelPlan, FallsSlowlyOverTheCampaignAndSawTeethWithinEveryTen) {
  EXPECT_NEAR(meanOf(61, 70), 0.85, 0.04);  // three debuts lift the first ten
  EXPECT_NEAR(meanOf(1391, 1400), 0.50, 0.02);
  // Each pass compares one ten with the next, so it needs 20 levels left: with a last level of
  // 1400, the final pass starts at 1381.
  for (int first = 61; first + 19 <= kLastLevel; first += 10) {
    SCOPED_TRACE("ten from " + std::to_string(first));
    EXPECT_GE(meanOf(first, first + 9) + 0.03, meanOf(first + 10, first + 19));
    int breathers = 0, hard = 0;
    for (int level = first; level < first + 10; ++level) {
      const PlannedLevel p = plannedLevel(level);
      EXPECT_GE(p.winRate, 0.30);
      EXPECT_LE(p.winRate, 0.95);
      breathers += p.role == PlanRole::Breather;
      hard += p.role == PlanRole::Hard;
      // A breather is easier than the climb before it.
      if (p.role == PlanRole::Breather && plannedLevel(level - 1).role == PlanRole::Climb) {
        EXPECT_GT(p.winRate, plannedLevel(level - 1).winRate + 0.05) << level;
      }
    }
    const PlannedLevel last = plannedLevel(first + 9);
    if (last.role == PlanRole::Hard) {
      for (int level = first; level < first + 9; ++level)
        EXPECT_LT(last.winRate, plannedLevel(level).winRate) << level;
    }
    EXPECT_LE(breathers, 2);
    EXPECT_LE(hard, 1);
  }
}

TEST(LevelPlan, ADebutAndTheLevelAfterItAreGentler) {
  int debuts = 0;
  for (int level = kFirstCampaignLevel; level <= kLastLevel; ++level) {
    if (!isCampaignDebut(level)) continue;
    ++debuts;
    SCOPED_TRACE(level);
    const PlannedLevel p = plannedLevel(level);
    EXPECT_EQ(p.role, PlanRole::Debut);
    // The straight line debuts are measured against: 0.85 at level 61, down to 0.50 at level 1400,
    // where the fraction reaches 1.
    const double slope = 0.85 - 0.35 * (level - 61) / 1339.0;
    EXPECT_GE(p.winRate, slope + 0.079);
    // A following level that is itself a debut is held to the stricter bound on its own pass.
    if (level + 1 <= kLastLevel && !isCampaignDebut(level + 1)) {
      EXPECT_GE(plannedLevel(level + 1).winRate, slope + 0.035);
    }
  }
  // Without this count the test would pass if no level were a debut.
  EXPECT_GT(debuts, 20);
}

TEST(LevelPlan, EveryGameTypeGetsTheSameDifficultyInEveryHundred) {
  // Integer division steps to the next hundred: 61 gives 101, then 201, so a first band from 61 is
  // the short one, 61 to 100.
  for (int first = kFirstCampaignLevel; first <= kLastLevel; first = (first / 100 + 1) * 100 + 1) {
    const int last = std::min(kLastLevel, (first / 100 + 1) * 100);
    const double band = meanOf(first, last);
    std::map<int, std::pair<double, int>> byType;
    for (int level = first; level <= last; ++level) {
      auto& [sum, count] = byType[static_cast<int>(planFor(level).mode)];
      sum += plannedLevel(level).winRate;
      ++count;
    }
    for (const auto& [mode, sumCount] : byType) {
      EXPECT_NEAR(sumCount.first / sumCount.second, band, 0.07)
          << "game type " << mode << " in levels " << first << "-" << last;
    }
  }
}

TEST(LevelPlan, TheShippedPlanIsTheGeneratorsAndTheCurveKeepsItsTargets) {
  const std::filesystem::path shipped = std::filesystem::path(LUM_LEVELS_SOURCE_DIR) / "plan.tsv";
  EXPECT_EQ(gametest::readFileBytes(shipped), planTableText(1, kLastLevel))
      << "rerun: levelgen --write-plan assets/levels/plan.tsv";
  EXPECT_DOUBLE_EQ(plannedLevel(1).winRate, 0.95);
  EXPECT_DOUBLE_EQ(plannedLevel(60).winRate, 0.7);
  EXPECT_EQ(plannedLevel(6).role, PlanRole::Curve);
  EXPECT_LT(plannedLevel(6).winRate, plannedLevel(5).winRate - 0.03);
}

}  // namespace
}  // namespace levelgen
