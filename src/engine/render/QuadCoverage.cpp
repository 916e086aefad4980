#include "engine/render/QuadCoverage.h"

#include <array>
#include <cmath>

namespace eng {
namespace {

// The corners around the outline (the quad's own order zig-zags).
std::array<Vec2, 4> outline(const Vec2 c[4]) {
  return {c[0], c[1], c[3], c[2]};
}

float cross(Vec2 a, Vec2 b, Vec2 p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// A convex outline clipped to one side of an axis-aligned line: the points where `keep`
// holds, with the crossings put in.
template <size_t N, typename Keep, typename Cut>
size_t clipPolygon(const Vec2* in, size_t n, Vec2* out, Keep keep, Cut cut) {
  size_t m = 0;
  for (size_t i = 0; i < n; ++i) {
    const Vec2 a = in[i], b = in[(i + 1) % n];
    const bool ka = keep(a), kb = keep(b);
    if (ka && m < N) out[m++] = a;
    if (ka != kb && m < N) out[m++] = cut(a, b);
  }
  return m;
}

}  // namespace

bool quadCoversFrame(const Vec2 corners[4], float width, float height) {
  const std::array<Vec2, 4> o = outline(corners);
  // Winding either way: every frame corner on the inner side of every edge.
  float turn = 0;
  for (size_t i = 0; i < 4; ++i) turn += cross(o[i], o[(i + 1) % 4], o[(i + 2) % 4]);
  if (turn == 0) return false;
  const float sign = turn > 0 ? 1.f : -1.f;
  const Vec2 frame[4] = {{0, 0}, {width, 0}, {width, height}, {0, height}};
  for (size_t i = 0; i < 4; ++i) {
    for (const Vec2& p : frame) {
      if (sign * cross(o[i], o[(i + 1) % 4], p) < 0) return false;
    }
  }
  return true;
}

float quadAreaInFrame(const Vec2 corners[4], float width, float height) {
  // A convex quad cut by four lines has at most eight corners.
  constexpr size_t kMax = 8;
  Vec2 a[kMax], b[kMax];
  const std::array<Vec2, 4> o = outline(corners);
  size_t n = 4;
  for (size_t i = 0; i < 4; ++i) a[i] = o[i];
  auto atX = [](float x) {
    return [x](Vec2 p, Vec2 q) { return Vec2{x, p.y + (x - p.x) / (q.x - p.x) * (q.y - p.y)}; };
  };
  auto atY = [](float y) {
    return [y](Vec2 p, Vec2 q) { return Vec2{p.x + (y - p.y) / (q.y - p.y) * (q.x - p.x), y}; };
  };
  n = clipPolygon<kMax>(
      a, n, b, [](Vec2 p) { return p.x >= 0; }, atX(0));
  n = clipPolygon<kMax>(
      b, n, a, [width](Vec2 p) { return p.x <= width; }, atX(width));
  n = clipPolygon<kMax>(
      a, n, b, [](Vec2 p) { return p.y >= 0; }, atY(0));
  n = clipPolygon<kMax>(
      b, n, a, [height](Vec2 p) { return p.y <= height; }, atY(height));
  float twice = 0;
  for (size_t i = 0; i < n; ++i) {
    const Vec2 p = a[i], q = a[(i + 1) % n];
    twice += p.x * q.y - q.x * p.y;
  }
  return std::fabs(twice) * 0.5f;
}

}  // namespace eng
