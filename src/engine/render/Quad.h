#pragma once
// A textured quadrilateral in a node's own space: four corners with their texture
// coordinates (0..1, v down from the picture's top row).

#include "engine/math/Vec2.h"

namespace eng {

struct TexturedQuad {
  enum Corner { BottomLeft, BottomRight, TopLeft, TopRight };
  Vec2 pos[4];
  Vec2 uv[4];

  // The point and texture coordinate at fraction (fx, fy) of the quad, 0..1 from its
  // bottom-left corner (bilinear between the corners, exact for any affine quad).
  Vec2 posAt(float fx, float fy) const { return lerp4(pos, fx, fy); }
  Vec2 uvAt(float fx, float fy) const { return lerp4(uv, fx, fy); }
  // The part of this quad between fractions (x0, y0) and (x1, y1).
  TexturedQuad sub(float x0, float y0, float x1, float y1) const {
    TexturedQuad q;
    const float fx[4] = {x0, x1, x0, x1}, fy[4] = {y0, y0, y1, y1};
    for (int i = 0; i < 4; ++i) {
      q.pos[i] = posAt(fx[i], fy[i]);
      q.uv[i] = uvAt(fx[i], fy[i]);
    }
    return q;
  }

 private:
  static Vec2 lerp4(const Vec2* v, float fx, float fy) {
    Vec2 bottom = Vec2::lerp(v[BottomLeft], v[BottomRight], fx);
    Vec2 top = Vec2::lerp(v[TopLeft], v[TopRight], fx);
    return Vec2::lerp(bottom, top, fy);
  }
};

}  // namespace eng
