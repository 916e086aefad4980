#pragma once
// How a quad drawn on screen meets the frame: whether it hides the whole frame, and how many
// pixels it touches there. Quads are given as their four corners in output pixels, in the
// order of TexturedQuad (bottom-left, bottom-right, top-left, top-right of the picture).

#include "engine/math/Vec2.h"

namespace eng {

// True when the quad covers every pixel of the `width` × `height` frame from (0, 0).
bool quadCoversFrame(const Vec2 corners[4], float width, float height);

// The area, in pixels, of the part of the quad inside the `width` × `height` frame.
float quadAreaInFrame(const Vec2 corners[4], float width, float height);

}  // namespace eng
