/*
 * Converts straight RGBA to premultiplied in place; the image's flag keeps a second call from
 * darkening it again.
 */
#include "engine/formats/RgbaImage.h"

namespace eng {

void premultiplyAlpha(uint8_t* p, size_t n) {
  for (size_t i = 0; i < n; ++i, p += 4) {
    unsigned a = p[3];
    if (a == 255) continue;
    // Adding 127 rounds: 200 at alpha 128 becomes 100.
    for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>((p[c] * a + 127) / 255);
  }
}

void premultiplyAlpha(RgbaImage& image) {
  if (image.premultiplied) return;
  premultiplyAlpha(image.rgba.data(), image.rgba.size() / 4);
  image.premultiplied = true;
}

}  // namespace eng
