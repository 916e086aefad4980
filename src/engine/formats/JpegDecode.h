#pragma once
// Decodes JPEG pictures with libjpeg, strictly: where a lenient decoder would fill a file cut
// short with grey or show damaged data as noise (and say nothing), this one refuses the
// picture and says why, so a damaged file is reported like any other.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/formats/RgbaImage.h"

namespace eng {

// True when `data` starts like a JPEG file (the start-of-image marker and another marker).
bool looksLikeJpeg(const uint8_t* data, size_t size);

// Fills `out` (opaque, so also premultiplied) and returns true for a whole, sound JPEG;
// otherwise returns false with `error` saying what is wrong.
bool decodeJpeg(const uint8_t* data, size_t size, RgbaImage& out, std::string& error);

}  // namespace eng
