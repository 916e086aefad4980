#include "Plan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Campaign.h"
#include "Curve.h"

namespace levelgen {

namespace {

// The campaign's mean win rate at its first and last level.
constexpr double kFirstMean = 0.85;
constexpr double kLastMean = 0.50;
// Within every ten: a climb of four, a breather, a climb of three, a breather, the hard
// level. The steps add up to nothing, so a ten's mean is the slope's.
constexpr double kTenStep[10] = {0.08, 0.04, -0.01, -0.05, 0.08, 0.03, -0.02, -0.06, 0.05, -0.14};
constexpr PlanRole kTenRole[10] = {
    PlanRole::Climb, PlanRole::Climb, PlanRole::Climb, PlanRole::Climb,    PlanRole::Breather,
    PlanRole::Climb, PlanRole::Climb, PlanRole::Climb, PlanRole::Breather, PlanRole::Hard};
// A debut is at least this much above the slope, and the level after it half as much.
constexpr double kDebutLift = 0.08;
constexpr double kLowest = 0.30;
constexpr double kHighest = 0.95;

// The curve's own targets (its tuning): 0.95 on level 1 to 0.70 on level 60, a notch lower
// on the first level of each band.
double curveTarget(int level) {
  const bool bandStart =
      level == 6 || level == 11 || level == 16 || level == 26 || level == 36 || level == 46;
  return 0.95 - 0.25 * (level - 1) / 59.0 - (bandStart ? 0.03 : 0.0);
}

double round3(double v) {
  return std::round(v * 1000) / 1000;
}

}  // namespace

const char* planRoleName(PlanRole role) {
  switch (role) {
    case PlanRole::Curve:
      return "curve";
    case PlanRole::Climb:
      return "climb";
    case PlanRole::Breather:
      return "breather";
    case PlanRole::Hard:
      return "hard";
    case PlanRole::Debut:
      return "debut";
    case PlanRole::AfterDebut:
      return "after-debut";
  }
  return "climb";
}

PlannedLevel plannedLevel(int level) {
  PlannedLevel p;
  p.level = level;
  if (level <= kLastCurveLevel) {
    p.winRate = round3(curveTarget(level));
    p.role = PlanRole::Curve;
    return p;
  }
  const double slope = kFirstMean + (kLastMean - kFirstMean) * (level - kFirstCampaignLevel) /
                                        static_cast<double>(kLastLevel - kFirstCampaignLevel);
  const int at = (level - kFirstCampaignLevel) % 10;
  double rate = slope + kTenStep[at];
  p.role = kTenRole[at];
  if (isCampaignDebut(level)) {
    rate = std::max(rate, slope + kDebutLift);
    p.role = PlanRole::Debut;
  } else if (isCampaignDebut(level - 1)) {
    rate = std::max(rate, slope + kDebutLift / 2);
    p.role = PlanRole::AfterDebut;
  }
  p.winRate = round3(std::clamp(rate, kLowest, kHighest));
  return p;
}

std::string planTableText(int first, int last) {
  std::string out =
      "# The difficulty plan: the casual bot's target win rate for every level (levelgen\n"
      "# --write-plan; docs/levels.md). The tuning plays every level to it.\n";
  out += std::string(kPlanColumns) + "\n";
  char line[96];
  for (int level = first; level <= last; ++level) {
    const PlannedLevel p = plannedLevel(level);
    std::snprintf(line, sizeof line, "%d\t%d\t%s\t%.3f\n", level,
                  static_cast<int>(planFor(level).mode), planRoleName(p.role), p.winRate);
    out += line;
  }
  return out;
}

}  // namespace levelgen
