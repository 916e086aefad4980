#pragma once
// The boards of the campaign levels: a row board with the level's targets and specials, or
// a column of clusters around roots for the rescue and machine levels.

#include "Curve.h"
#include "HexGrid.h"

namespace levelgen {

struct Board {
  HexGrid grid{0};   // config numbers ("tile_grid")
  HexGrid buffs{0};  // overlays ("tile_buff"), the grid's shape; all 0 when there are none

  bool hasBuffs() const;
};

// The same plan always gives the same board. The rules it keeps are in docs/levels.md:
// everything hangs from row 0 or from its cluster's root, nothing but plain balls in the
// top two rows of a row board or next to a root, special balls and objects stand apart,
// every target can be reached, and every colour of the plan appears.
Board buildCampaignBoard(const LevelPlan& plan);

// The number of the cluster board's root for the level's game type, 0 on a row board.
int32_t rootNumber(game::GameType mode);

}  // namespace levelgen
