/*
 * Holds the spot table of one map picture and turns a level number into a point on the stacked
 * map.
 */
#include "game/ui/MapLayout.h"

namespace game {

const std::array<eng::Vec2, MapLayout::kSpotsPerPicture> MapLayout::kSpots = {{
    {800, 180},
    {970, 470},
    {1310, 700},
    {920, 760},
    {500, 780},
    {420, 1040},
    {870, 1000},
    {1130, 1200},
    {890, 1400},
    {460, 1350},
    {580, 1730},
    {1030, 1780},
    {1280, 2040},
    {890, 2050},
    {560, 2040},
    {440, 2310},
    {800, 2300},
    {1130, 2400},
}};

// Level 1 is spot number 3: picture 0, entry 3. Level 17 is number 19: picture 1, entry 1.
eng::Vec2 MapLayout::levelPosition(int32_t level, const eng::Vec2& origin, float scale,
                                   float tileHeight) {
  const Spot spot = spotOf(level);
  const eng::Vec2& e = kSpots[static_cast<size_t>(spot.entry)];
  return {origin.x + scale * e.x,
          origin.y + scale * (static_cast<float>(spot.picture) * tileHeight + e.y)};
}

}  // namespace game
