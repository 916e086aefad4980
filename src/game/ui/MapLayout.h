#pragma once
// Where things stand on the level map. The map is one picture repeated upward; each copy
// carries 18 level spots, and the levels run along them from the bottom, the first level on
// spot 3 of the first copy. Levels come in groups of 20, which are shown and hidden together.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/Vec2.h"

namespace game {

struct MapLayout {
  static constexpr int32_t kLevelCount = 1400;
  static constexpr int32_t kPictureCount = 80;
  static constexpr int32_t kSpotsPerPicture = 18;
  // Level L stands on spot number L + kSpotShift counted over all pictures.
  static constexpr int32_t kSpotShift = 2;
  static constexpr int32_t kGroupSize = 20;
  static constexpr int32_t kGroupCount = kLevelCount / kGroupSize;
  // The button whose place decides whether its group is in view: the 11th.
  static constexpr int32_t kGroupProbe = 10;

  // The level spots in the coordinates of one unscaled map picture, spot 0 first.
  static const std::array<eng::Vec2, kSpotsPerPicture> kSpots;

  struct Spot {
    int32_t picture;  // which copy of the picture, 0 at the bottom
    int32_t entry;    // which of its spots
  };
  static Spot spotOf(int32_t level) {
    const int32_t k = level + kSpotShift;
    return {k / kSpotsPerPicture, k % kSpotsPerPicture};
  }

  // The button of `level` in the map's coordinates: spots scaled by `scale` from `origin`,
  // each picture `tileHeight` (unscaled) above the one below.
  static eng::Vec2 levelPosition(int32_t level, const eng::Vec2& origin, float scale,
                                 float tileHeight);

  // Where the marker arrow stands beside the furthest level, pointing at it.
  enum class Side { Above, Left, Right, Below };
  // The first side, in the order above, left, right, below, on which an arrow of `arrow`
  // size standing `reach` from `at` and swinging `swing` further out meets none of
  // `others`; above when every side is taken.
  static Side clearSide(const eng::Vec2& at, float reach, const eng::Size& arrow, float swing,
                        const std::vector<eng::Rect>& others);
  // The box such an arrow sweeps on `side`.
  static eng::Rect arrowSweep(Side side, const eng::Vec2& at, float reach, const eng::Size& arrow,
                              float swing);
  // Out of the button towards the arrow, and the arrow's turn (clockwise degrees) from
  // pointing down.
  static eng::Vec2 sideDirection(Side side);
  static float sideRotation(Side side);

  // Group of a level (levels 1-20 form group 0).
  static int32_t groupOf(int32_t level) { return (level - 1) / kGroupSize; }
  static bool isGroup(int32_t group) { return group >= 0 && group < kGroupCount; }
};

}  // namespace game
