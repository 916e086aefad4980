#pragma once
// Plain pixels in memory: rows top to bottom, 4 bytes per pixel in R, G, B, A order.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/MappedAllocator.h"

namespace eng {

struct RgbaImage {
  int width = 0;
  int height = 0;
  MappedBytes rgba;            // width * height * 4 bytes
  bool premultiplied = false;  // colour channels already scaled by alpha

  size_t byteSize() const { return static_cast<size_t>(width) * static_cast<size_t>(height) * 4; }
};

// Scales each colour channel of `pixelCount` RGBA pixels by its alpha (rounded), in place.
void premultiplyAlpha(uint8_t* rgba, size_t pixelCount);
// The same for `image`, once: an image already marked premultiplied is left alone.
void premultiplyAlpha(RgbaImage& image);

}  // namespace eng
