/*
 * Small value types for geometry, copied freely and sharing no state. Vec2 carries the arithmetic,
 * Size the extents, and Rect combines the two, working out its edges from origin and size on each
 * call. Angles are in radians, counter-clockwise from the +x axis.
 */
#pragma once
// 2D points and vectors, sizes and rectangles in design units (y grows upwards).

#include <algorithm>
#include <cmath>

namespace eng {

struct Vec2 {
  float x = 0;
  float y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vec2& operator-=(Vec2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  Vec2& operator*=(float s) {
    x *= s;
    y *= s;
    return *this;
  }
  // Compares the floats exactly, so values that differ only by rounding count as different.
  constexpr bool operator==(const Vec2&) const = default;

  float length() const { return std::sqrt(x * x + y * y); }
  // Saves the square root when lengths are only compared; compare it with a squared limit.
  constexpr float lengthSquared() const { return x * x + y * y; }
  float distance(Vec2 o) const { return (*this - o).length(); }
  constexpr float dot(Vec2 o) const { return x * o.x + y * o.y; }
  // Positive when `o` lies counter-clockwise from this vector: (1, 0) cross (0, 1) is 1, and the
  // reverse order gives -1.
  constexpr float cross(Vec2 o) const { return x * o.y - y * o.x; }
  // A zero vector stays zero instead of dividing by zero; (3, 4) has length 5 and becomes (0.6,
  // 0.8).
  Vec2 normalized() const {
    float l = length();
    return l > 0 ? Vec2{x / l, y / l} : Vec2{};
  }
  // Angle from the +x axis in radians, counter-clockwise.
  // Worked out in double: the C library's float atan2 differs between CPUs in the last bit.
  float angle() const {
    // The result lies between -pi and pi, and a zero vector gives 0.
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
  }
  static Vec2 forAngle(float radians) { return {std::cos(radians), std::sin(radians)}; }
  Vec2 rotated(float radians) const {
    float c = std::cos(radians), s = std::sin(radians);
    return {x * c - y * s, x * s + y * c};
  }
  // `t` is not clamped: from 0 to 10, t = 0.5 gives 5 and t = 1.5 runs on to 15.
  static constexpr Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

constexpr Vec2 operator*(float s, Vec2 v) {
  return v * s;
}

struct Size {
  float width = 0;
  float height = 0;

  constexpr Size() = default;
  constexpr Size(float w, float h) : width(w), height(h) {}
  constexpr Size operator*(float s) const { return {width * s, height * s}; }
  constexpr bool operator==(const Size&) const = default;
  constexpr Vec2 toVec2() const { return {width, height}; }
};

struct Rect {
  // The lower-left corner, as long as the size is not negative; the tests below rely on that.
  Vec2 origin;
  Size size;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
  constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
  constexpr bool operator==(const Rect&) const = default;

  constexpr float getMinX() const { return origin.x; }
  constexpr float getMaxX() const { return origin.x + size.width; }
  constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
  constexpr float getMinY() const { return origin.y; }
  constexpr float getMaxY() const { return origin.y + size.height; }
  constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
  // Edges count as inside.
  constexpr bool containsPoint(Vec2 p) const {
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
  }
  constexpr bool intersectsRect(const Rect& r) const {
    // Tests for a gap on either axis. Touching edges leave none, so spans 0 to 10 and 10 to 20
    // intersect.
    return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
             r.getMaxY() < getMinY());
  }
  // An empty rectangle still counts as a point: a default Rect joined with one at (5, 5) sized 2
  // by 2 gives origin (0, 0) and size 7 by 7.
  Rect unionWith(const Rect& r) const {
    float x0 = std::min(getMinX(), r.getMinX()), y0 = std::min(getMinY(), r.getMinY());
    float x1 = std::max(getMaxX(), r.getMaxX()), y1 = std::max(getMaxY(), r.getMaxY());
    return {x0, y0, x1 - x0, y1 - y0};
  }
};

constexpr float kPi = 3.14159265358979323846f;
constexpr float degreesToRadians(float d) {
  return d * kPi / 180.0f;
}
constexpr float radiansToDegrees(float r) {
  return r * 180.0f / kPi;
}

}  // namespace eng
