#pragma once
// Lays out a level's board from its plan: the outline, the colours, the blockers.

#include "Curve.h"
#include "HexGrid.h"
#include "engine/base/Random.h"

namespace levelgen {

// The same plan always gives the same board: every draw comes from a generator seeded with
// the plan's seed. Every ball hangs from row 0, row 0 holds plain balls only, blockers
// never touch each other, and each of the plan's colours appears.
HexGrid buildLayout(const LevelPlan& plan);

// Gives every ball of the grid a plain colour of the plan: often a neighbour's, never in a
// group larger than the plan allows (mirrored on the plan's mirrored levels).
void colourBalls(const LevelPlan& plan, HexGrid& grid, eng::Random& random);

}  // namespace levelgen
