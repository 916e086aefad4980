#include "engine/formats/PictureSize.h"

#include <cstring>

namespace eng {
namespace {

uint32_t be32(const uint8_t* p) {
  // The top byte is widened first because shifting a promoted int by 24 could overflow it.
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}
uint32_t be16(const uint8_t* p) {
  return (uint32_t{p[0]} << 8) | p[1];
}

bool plausible(uint32_t w, uint32_t h) {
  // 65536 per side, zero excluded, so the later casts to int cannot overflow.
  constexpr uint32_t kMaxSide = 1u << 16;
  return w >= 1 && h >= 1 && w <= kMaxSide && h <= kMaxSide;
}

bool pngSize(const uint8_t* data, size_t size, uint32_t& w, uint32_t& h) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // Signature, then the IHDR chunk: length (13), type, width, height.
  if (size < 24 || std::memcmp(data, kSignature, 8) != 0) return false;
  // Offset 12 is the 8 signature bytes plus the 4-byte chunk length.
  if (std::memcmp(data + 12, "IHDR", 4) != 0) return false;
  w = be32(data + 16);
  h = be32(data + 20);
  return true;
}

// Walks the JPEG segments up to the first start-of-frame marker, which holds the size.
bool jpegSize(const uint8_t* data, size_t size, uint32_t& w, uint32_t& h) {
  if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return false;
  size_t at = 2;
  while (at + 4 <= size) {
    if (data[at] != 0xFF) return false;
    const uint8_t marker = data[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    const uint32_t length = be16(data + at + 2);
    // The length counts its own two bytes, so anything below 2 is malformed. A segment at 2 with
    // length 16 puts the next marker at 2 + 2 + 16 = 20.
    if (length < 2) return false;
    // C4, C8 and CC lie in the same range but do not start a frame.
    const bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      // Nine bytes cover marker, length, sample precision, height and width.
      if (at + 9 > size) return false;
      h = be16(data + at + 5);
      w = be16(data + at + 7);
      return true;
    }
    at += 2 + length;
  }
  return false;
}

// Whether a PNG's chunks before its pixels include tRNS: a colour of an RGB picture made
// transparent, so the picture is not opaque after all. A cut-off header reads as without.
bool pngHasTransparentColour(const uint8_t* data, size_t size) {
  size_t at = 33;  // past the signature and the IHDR chunk
  while (at + 8 <= size) {
    const uint32_t length = be32(data + at);
    if (std::memcmp(data + at + 4, "tRNS", 4) == 0) return true;
    if (std::memcmp(data + at + 4, "IDAT", 4) == 0) return false;  // tRNS comes before
    if (size - at < 12 || length > size - at - 12) return false;
    at += 12 + length;  // length, type, data, CRC
  }
  return false;
}

}  // namespace

bool readPictureSize(const uint8_t* data, size_t size, int& width, int& height, bool* opaque) {
  if (!data) return false;
  uint32_t w = 0, h = 0;
  const bool png = pngSize(data, size, w, h);
  if (!png && !jpegSize(data, size, w, h)) return false;
  if (!plausible(w, h)) return false;
  // IHDR's colour type follows the size and the bit depth; 2 is RGB without alpha, unless a
  // tRNS chunk makes one colour transparent.
  constexpr uint8_t kRgbColourType = 2;
  if (opaque)
    *opaque =
        !png || (size > 25 && data[25] == kRgbColourType && !pngHasTransparentColour(data, size));
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

}  // namespace eng
