#pragma once
// Decodes JPEG pictures with libjpeg, strictly: where a lenient decoder would fill a file cut
// short with grey or show damaged data as noise (and say nothing), this one refuses the
// picture and says why, so a damaged file is reported like any other.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/formats/RgbaImage.h"
#include "engine/formats/RowScaler.h"

namespace eng {

// True when `data` starts like a JPEG file (the start-of-image marker and another marker).
bool looksLikeJpeg(const uint8_t* data, size_t size);

// Fills `out` (opaque, so also premultiplied) and returns true for a whole, sound JPEG;
// otherwise returns false with `error` saying what is wrong. With `width` × `height` smaller
// than the picture, it comes out scaled down to that size (RowScaler), row by row as it is
// decoded: the whole picture is never held.
bool decodeJpeg(const uint8_t* data, size_t size, RgbaImage& out, std::string& error, int width = 0,
                int height = 0);
// The same, `width` × `height` (at most the picture's size) handed to `sink` a row at a time
// and never held whole; false with `error` as decodeJpeg.
bool decodeJpegRows(const uint8_t* data, size_t size, int width, int height, const RowSink& sink,
                    std::string& error);

}  // namespace eng
