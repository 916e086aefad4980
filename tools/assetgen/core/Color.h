#pragma once
// Colours for drawing, as straight (not premultiplied) RGBA in 0..1.

#include <cstdint>

namespace assetgen {

struct Rgba {
  double r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an optional alpha.
constexpr Rgba hex(uint32_t rgb, double a = 1.0) {
  return Rgba{((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, a};
}

inline Rgba mix(Rgba x, Rgba y, double t) {
  return Rgba{x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
              x.a + (y.a - x.a) * t};
}
inline Rgba lighten(Rgba c, double t) {
  return mix(c, Rgba{1, 1, 1, c.a}, t);
}
inline Rgba darken(Rgba c, double t) {
  return mix(c, Rgba{0, 0, 0, c.a}, t);
}
inline Rgba alpha(Rgba c, double a) {
  return Rgba{c.r, c.g, c.b, a};
}

// The five ball colours, index 1 to 5 (0 is a neutral grey for colourless balls).
Rgba ballColor(int colour);

}  // namespace assetgen
