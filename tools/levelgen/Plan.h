#pragma once
// The difficulty plan: the casual bot's target win rate for every level, the same whatever
// the game type. Over the campaign the mean of each ten falls slowly; within every ten, two
// climbs each end in a breather and a hard level closes the ten; a game type's or a kind's
// first level and the one after it are gentler. The curve levels keep their own targets.

#include <string>

namespace levelgen {

enum class PlanRole { Curve, Climb, Breather, Hard, Debut, AfterDebut };
const char* planRoleName(PlanRole role);

struct PlannedLevel {
  int level = 0;
  double winRate = 0;  // the casual bot's target share of wins
  PlanRole role = PlanRole::Climb;
};

PlannedLevel plannedLevel(int level);

// The plan of levels first..last as a table: level, game type, role, planned win rate.
inline constexpr const char* kPlanColumns = "level\tgamemode\trole\tplanned";
std::string planTableText(int first, int last);

}  // namespace levelgen
