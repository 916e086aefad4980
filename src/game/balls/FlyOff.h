#pragma once
// What the dragon ball and the bat share when they fly on their own: their speed over the
// board, where a node stands on screen, and the way off the screen to the right and up.

#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"

namespace game {

class FlyOff {
 public:
  FlyOff() = delete;

  // Design units per second of a flyer heading for a cell, and of the bat leaving.
  static constexpr float kCellSpeed = 520.0f;
  // How far above its start a flyer leaves the screen.
  static constexpr float kRise = 208.0f;

  // The node's position in world (screen) coordinates.
  static eng::Vec2 worldPosOf(const eng::Node* node);
  // The world point a flyer at `world` leaves for: a fifth of a screen past the right edge,
  // 208 higher.
  static eng::Vec2 exitPointFor(const eng::Vec2& world);
};

}  // namespace game
