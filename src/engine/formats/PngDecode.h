#pragma once
// Decodes PNG pictures with libpng straight into RGBA rows: no surface of the file's own
// layout beside them, so a large picture costs its RGBA bytes alone while it is read.
// Builds without libpng (the browser's) read PNG files through SDL_image instead.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/formats/RgbaImage.h"
#include "engine/formats/RowScaler.h"

namespace eng {

// Whether this build decodes PNG files here.
bool canDecodePng();

// True when `data` starts with the PNG signature.
bool looksLikePng(const uint8_t* data, size_t size);

// Fills `out` with straight (not premultiplied) RGBA and returns true for a sound PNG of at
// most 2^26 pixels; otherwise returns false with `error` saying what is wrong. `opaque` (when
// given) tells whether the picture is in colour without an alpha channel or a palette. With
// `width` × `height` smaller than the picture, it comes out scaled down to that size
// (RowScaler), row by row as it is decoded: the whole picture is never held.
bool decodePng(const uint8_t* data, size_t size, RgbaImage& out, std::string& error,
               bool* opaque = nullptr, int width = 0, int height = 0);
// The same, `width` × `height` (at most the picture's size) handed to `sink` a row at a time
// (straight RGBA) and never held whole; false with `error` as decodePng.
bool decodePngRows(const uint8_t* data, size_t size, int width, int height, const RowSink& sink,
                   std::string& error);

}  // namespace eng
