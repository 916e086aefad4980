#pragma once
// The campaign: levels 61 to 1400, after the curve. Every game type and special kind comes
// in at its own level (the level whose tutorial clip teaches it, where there is one), is
// shown off there on a gentler board, and is then mixed into the levels that follow. The
// difficulty climbs slowly over the map and saw-tooths within every ten levels, with a
// breather after the hardest ones.

#include "Curve.h"

namespace levelgen {

struct ModeDebut {
  game::GameType mode;
  int level;
};

// The level where each game type first appears; top stars are there from level 1.
std::span<const ModeDebut> modeDebuts();

// A board step moves the level's difficulty by this much (negative steps: easier).
inline constexpr double kBoardStepDifficulty = 0.08;

LevelPlan campaignPlanFor(int level, int boardStep = 0);

// The level brings in a game type or a kind.
bool isCampaignDebut(int level);

}  // namespace levelgen
