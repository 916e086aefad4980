#pragma once
// Blending between a start and an end value so that progress 0 gives exactly the start
// and progress 1 exactly the end (a + (b - a) * t can miss b by a rounding step).

#include "engine/math/Vec2.h"

namespace eng {

constexpr float lerpExact(float a, float b, float t) {
  return a * (1 - t) + b * t;
}
constexpr Vec2 lerpExact(Vec2 a, Vec2 b, float t) {
  return {lerpExact(a.x, b.x, t), lerpExact(a.y, b.y, t)};
}

}  // namespace eng
