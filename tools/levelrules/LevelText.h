#pragma once
// The compact text of a level file, as the campaign's levels are written: the keys in a
// fixed order without padding, one board row per line.
//
//   {"gamemode":3,"WitchColor":4,"Limit":30,"Score":[5600,20800,31900],
//   "tile_grid":[
//   [0,0,0,0,30,30,30,0,0,0,0],
//   ...
//   ],
//   "tile_buff":[
//   ...
//   ]}

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "levelrules/LevelSheet.h"

namespace levelrules {

struct LevelKeys {
  game::GameType mode = game::GameType::TopStars;
  int colours = 0;  // "WitchColor"
  int limit = 0;
  std::array<int32_t, 3> score = {0, 0, 0};
  // "Bubbles", written after "Score" when given.
  std::optional<std::array<int32_t, 2>> bubbles;
};

// "tile_buff" is written only when a buff is set, and only down to the last row holding one.
std::string compactLevelText(const LevelKeys& keys, const Rows& grid, const Rows& buffs);

}  // namespace levelrules
