#pragma once
// The pixel size of a PNG or JPEG picture read from its header alone, for runs that measure
// pictures instead of decoding them.

#include <cstddef>
#include <cstdint>

namespace eng {

// True with `width` and `height` set when `data` starts a PNG (its IHDR) or a JPEG (its first
// frame header) of a plausible size; false for anything else. `opaque` (when given) tells
// whether the picture has no alpha channel: a JPEG, or a PNG of plain RGB colour.
bool readPictureSize(const uint8_t* data, size_t size, int& width, int& height,
                     bool* opaque = nullptr);

}  // namespace eng
