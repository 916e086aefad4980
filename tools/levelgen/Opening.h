#pragma once
// The opening pair: the first two shots of a level ("Bubbles"), chosen so that each makes a
// match at once and brings down as much of the cluster as it can.

#include <array>
#include <cstdint>

#include "HexGrid.h"

namespace levelgen {

// Config numbers of the two opening balls (colour × 10); 0 where no shot makes a match,
// which leaves that ball to the launcher.
std::array<int32_t, 2> chooseOpeningPair(const HexGrid& grid);

}  // namespace levelgen
