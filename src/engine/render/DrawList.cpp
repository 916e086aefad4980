#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {
namespace {

bool sameColor(const SDL_Color& a, const SDL_Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool sameRect(const SDL_FRect& a, const SDL_FRect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Growing `box` (x0, y0, x1, y1) to hold [x0, x1) × [y0, y1).
void grow(float box[4], float x0, float y0, float x1, float y1) {
  box[0] = std::min(box[0], x0);
  box[1] = std::min(box[1], y0);
  box[2] = std::max(box[2], x1);
  box[3] = std::max(box[3], y1);
}

}  // namespace

void DrawList::addQuad(DrawOp op, const SDL_Vertex* v) {
  op.kind = DrawOp::Kind::Quad;
  op.firstVertex = static_cast<uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), v, v + 4);
  ops_.push_back(op);
}

bool DrawList::same(const DrawOp& a, const DrawList& otherList, const DrawOp& b) const {
  if (a.kind != b.kind || a.blend != b.blend || a.texture != b.texture ||
      a.textureId != b.textureId || !sameColor(a.color, b.color))
    return false;
  switch (a.kind) {
    case DrawOp::Kind::Clear:
      return true;
    case DrawOp::Kind::Fill:
      return sameRect(a.dst, b.dst);
    case DrawOp::Kind::Copy:
      return sameRect(a.src, b.src) && sameRect(a.dst, b.dst);
    case DrawOp::Kind::Quad:
      return std::memcmp(vertices(a), otherList.vertices(b), 4 * sizeof(SDL_Vertex)) == 0;
  }
  return false;
}

size_t DrawList::commonPrefix(const DrawList& other) const {
  const size_t n = std::min(size(), other.size());
  size_t i = 0;
  while (i < n && same(ops_[i], other, other.ops_[i])) ++i;
  return i;
}

SDL_Rect DrawList::bounds(size_t first, SDL_Point origin, int outputW, int outputH) const {
  const float inf = INFINITY;
  float box[4] = {inf, inf, -inf, -inf};
  for (size_t i = first; i < ops_.size(); ++i) {
    const DrawOp& op = ops_[i];
    switch (op.kind) {
      case DrawOp::Kind::Clear:
        return {0, 0, outputW, outputH};
      case DrawOp::Kind::Fill:
      case DrawOp::Kind::Copy:
        grow(box, op.dst.x, op.dst.y, op.dst.x + op.dst.w, op.dst.y + op.dst.h);
        break;
      case DrawOp::Kind::Quad:
        for (const SDL_Vertex* v = vertices(op); v != vertices(op) + 4; ++v)
          grow(box, v->position.x, v->position.y, v->position.x, v->position.y);
        break;
    }
  }
  if (box[0] > box[2]) return {0, 0, 0, 0};
  // SDL rounds positions to whole pixels either way: a pixel's margin holds every rounding.
  auto clampTo = [](float v, int hi) {
    return static_cast<int>(std::clamp(v, 0.f, static_cast<float>(hi)));
  };
  const int x0 = clampTo(std::floor(box[0]) - 1 + origin.x, outputW);
  const int y0 = clampTo(std::floor(box[1]) - 1 + origin.y, outputH);
  const int x1 = clampTo(std::ceil(box[2]) + 2 + origin.x, outputW);
  const int y1 = clampTo(std::ceil(box[3]) + 2 + origin.y, outputH);
  if (x0 >= x1 || y0 >= y1) return {0, 0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace eng
