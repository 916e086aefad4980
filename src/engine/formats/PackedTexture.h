#pragma once
// The game's packed texture container ("*.pvr.ccz" sheets): RGBA8888 pixels, zlib-compressed,
// then encrypted with XXTEA under a 128-bit key. The header carries a CRC32 of itself and of the
// plain pixels, so a wrong key, a flipped byte or a cut-off file is refused, never shown as
// garbage. Layout: docs/formats/packed-texture.md.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/formats/RgbaImage.h"

namespace eng {

struct TextureKey {
  uint32_t part[4] = {0, 0, 0, 0};
  bool operator==(const TextureKey&) const = default;
};

constexpr int kPackedTextureMaxSide = 16384;
constexpr size_t kPackedTextureHeaderSize = 32;

// The whole file for `image`; empty (and a log line) when the image is not valid: a side
// outside 1..kPackedTextureMaxSide or a pixel buffer of the wrong length.
std::vector<uint8_t> encodePackedTexture(const RgbaImage& image, const TextureKey& key);

// What the header of a packed texture says, for callers that only measure it.
struct PackedTextureInfo {
  int width = 0;
  int height = 0;
  bool premultiplied = false;
};

// Checks the header and the file length without decrypting anything: true and `info` filled, or
// false with `error` as decodePackedTexture would give it for the same fault.
bool readPackedTextureInfo(const uint8_t* data, size_t size, PackedTextureInfo& info,
                           std::string& error);

// Fills `out` and returns true, or returns false with `error` saying what failed
// (bad magic, unsupported version or format, truncated, size mismatch, wrong key or damaged).
// `out` is left empty on failure.
bool decodePackedTexture(const uint8_t* data, size_t size, const TextureKey& key, RgbaImage& out,
                         std::string& error);

}  // namespace eng
