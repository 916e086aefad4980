/*
 * Computes where level buttons stand on the stacked map pictures and on which side of a button the
 * marker arrow fits. A level becomes a picture and a spot, and the spot is scaled into map
 * coordinates. For the arrow, clearSide() tries each side's swept box from arrowSweep() against
 * the neighbouring boxes.
 */
#include "game/ui/MapLayout.h"

#include <algorithm>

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

eng::Vec2 MapLayout::sideDirection(Side side) {
  switch (side) {
    case Side::Left:
      return {-1, 0};
    case Side::Right:
      return {1, 0};
    case Side::Below:
      return {0, -1};
    case Side::Above:
      break;
  }
  return {0, 1};
}

float MapLayout::sideRotation(Side side) {
  switch (side) {
    case Side::Left:
      return -90.f;  // points right, at the button
    case Side::Right:
      return 90.f;
    case Side::Below:
      return 180.f;
    case Side::Above:
      break;
  }
  return 0.f;
}

// For a button at (100, 100), reach 30, a 40 by 60 arrow and swing 60, the left side runs from x =
// 70 out to x = -50. The arrow's width lies across that, y 80 to 120, so the box is {-50, 80, 120,
// 40}.
eng::Rect MapLayout::arrowSweep(Side side, const eng::Vec2& at, float reach, const eng::Size& arrow,
                                float swing) {
  const eng::Vec2 out = sideDirection(side);
  const float length = arrow.height + swing;  // the arrow's tip to its far end at full swing
  const eng::Vec2 near = at + out * reach;
  const eng::Vec2 far = near + out * length;
  const float half = arrow.width / 2;
  const float x0 = std::min(near.x, far.x) - (out.x == 0 ? half : 0);
  const float x1 = std::max(near.x, far.x) + (out.x == 0 ? half : 0);
  const float y0 = std::min(near.y, far.y) - (out.y == 0 ? half : 0);
  const float y1 = std::max(near.y, far.y) + (out.y == 0 ? half : 0);
  return {x0, y0, x1 - x0, y1 - y0};
}

MapLayout::Side MapLayout::clearSide(const eng::Vec2& at, float reach, const eng::Size& arrow,
                                     float swing, const std::vector<eng::Rect>& others) {
  // The order of this list is the order of preference.
  for (Side side : {Side::Above, Side::Left, Side::Right, Side::Below}) {
    const eng::Rect sweep = arrowSweep(side, at, reach, arrow, swing);
    bool clear = true;
    for (const eng::Rect& other : others) clear = clear && !sweep.intersectsRect(other);
    if (clear) return side;
  }
  return Side::Above;
}

// Level 1 is spot number 3: picture 0, entry 3, at (920, 760) before scaling. Level 16 is number
// 18, which is entry 0 of picture 1, so one tile height is added to its y of 180.
eng::Vec2 MapLayout::levelPosition(int32_t level, const eng::Vec2& origin, float scale,
                                   float tileHeight) {
  const Spot spot = spotOf(level);
  const eng::Vec2& e = kSpots[static_cast<size_t>(spot.entry)];
  return {origin.x + scale * e.x,
          origin.y + scale * (static_cast<float>(spot.picture) * tileHeight + e.y)};
}

}  // namespace game
