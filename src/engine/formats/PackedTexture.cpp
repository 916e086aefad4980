/*
 * Writes and reads the packed texture container: a plain 32-byte header followed by a zlib stream
 * enciphered with XXTEA. Encoding compresses the pixels, pads the stream with zeros to whole
 * words, fills the header, adds the checksum and enciphers the payload last. Decoding goes the
 * other way and checks at each stage: header and length, padding, inflated size, then the checksum
 * over header and pixels. parseHeader is shared by the decoder and by the call that only measures
 * a texture, so both refuse a bad header with the same message.
 */
#include "engine/formats/PackedTexture.h"

#include <bit>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/formats/Compression.h"
#include "engine/formats/Xxtea.h"

namespace eng {

namespace {

constexpr char kMagic[4] = {'L', 'U', 'M', 'T'};
constexpr uint16_t kVersion = 1;
constexpr uint16_t kFormatRgba8888 = 1;
constexpr uint32_t kFlagPremultiplied = 1u;
// The checksum is the last header field: the 28 bytes before it are covered by the CRC, the field
// itself cannot be, and its 4 bytes complete the 32-byte header.
constexpr size_t kChecksumOffset = 28;
// Deflate cannot expand data by more than about 1032 to 1; a header claiming more pixels than
// that from its stream is refused before any memory is set aside for them.
constexpr uint64_t kMaxInflateRatio = 1032;

// The fields in file order after the four magic bytes. It is filled field by field through get16
// and get32, not copied over as a block, so the compiler's layout and the machine's byte order do
// not matter.
struct Header {
  uint16_t version = 0;
  uint16_t format = 0;
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t flags = 0;
  uint32_t pixelBytes = 0;
  uint32_t streamBytes = 0;
  uint32_t checksum = 0;
};

void put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint16_t get16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t get32(const uint8_t* p) {
  // Each byte is widened to uint32_t before shifting; a plain int would have its sign bit hit by a
  // top byte of 0x80 or more.
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

// The cipher works on at least two whole words.
size_t paddedLength(size_t streamBytes) {
  // Rounds up to a multiple of four, then to at least 8: 9 bytes become 12, 8 stay 8, and 3 round
  // to 4 and then become 8. Encoder and decoder must agree on this, as the file length is checked
  // against it.
  size_t n = (streamBytes + 3) & ~size_t{3};
  return n < 8 ? 8 : n;
}

// The payload as words while it is deciphered: as large as the sheet's compressed stream.
using Words = std::vector<uint32_t, MappedAllocator<uint32_t>>;

// Words are stored little-endian whatever the machine.
void bytesToWords(const uint8_t* src, size_t bytes, Words& words) {
  // bytes must be a multiple of four, as paddedLength gives it: the division drops a remainder,
  // but the copy below takes the full count.
  words.resize(bytes / 4);
  std::memcpy(words.data(), src, bytes);
  if constexpr (std::endian::native == std::endian::big) {
    for (auto& w : words) w = get32(reinterpret_cast<const uint8_t*>(&w));
  }
}
void wordsToBytes(Words& words, uint8_t* dst) {
  if constexpr (std::endian::native == std::endian::big) {
    for (auto& w : words) {
      uint32_t v = w;
      put32(reinterpret_cast<uint8_t*>(&w), v);
    }
  }
  // memmove because dst may be the words' own storage, as in decodePackedTexture. On a big-endian
  // machine the words have already been swapped in place, so they no longer serve as numbers
  // afterwards.
  std::memmove(dst, words.data(), words.size() * 4);
}

// One CRC runs over the first 28 header bytes and on through the plain pixels, so a changed width
// or flag is noticed as well as changed pixels. It can be checked only once the pixels are
// inflated.
uint32_t checksumOf(const uint8_t* header, const uint8_t* pixels, size_t pixelBytes) {
  return crc32Of(crc32Of(0, header, kChecksumOffset), pixels, pixelBytes);
}

// long long holds both the int sides of an image and the uint32_t sides of a header, so a header
// value above the int range does not turn negative before the test.
bool validSide(long long v) {
  return v >= 1 && v <= kPackedTextureMaxSide;
}

// Reads and checks the header and the file length against it; the payload is not touched.
bool parseHeader(const uint8_t* data, size_t size, Header& hd, std::string& error) {
  auto fail = [&](std::string message) {
    error = std::move(message);
    return false;
  };
  // The length comes first because the reads below use fixed offsets up to byte 31.
  if (data == nullptr || size < kPackedTextureHeaderSize) {
    return fail("truncated: a packed texture needs a " + std::to_string(kPackedTextureHeaderSize) +
                "-byte header, the file has " + std::to_string(data ? size : 0) + " bytes");
  }
  if (std::memcmp(data, kMagic, 4) != 0) return fail("bad magic: not a packed texture");
  hd.version = get16(data + 4);
  hd.format = get16(data + 6);
  hd.width = get32(data + 8);
  hd.height = get32(data + 12);
  hd.flags = get32(data + 16);
  hd.pixelBytes = get32(data + 20);
  hd.streamBytes = get32(data + 24);
  hd.checksum = get32(data + kChecksumOffset);
  if (hd.version != kVersion) {
    return fail("unsupported packed texture version " + std::to_string(hd.version));
  }
  if (hd.format != kFormatRgba8888) {
    return fail("unsupported pixel format " + std::to_string(hd.format));
  }
  // A bit this version does not know is refused rather than ignored.
  if ((hd.flags & ~kFlagPremultiplied) != 0) {
    return fail("unsupported flags " + std::to_string(hd.flags));
  }
  if (!validSide(hd.width) || !validSide(hd.height)) {
    return fail("bad dimensions " + std::to_string(hd.width) + "x" + std::to_string(hd.height) +
                " (each side must be 1.." + std::to_string(kPackedTextureMaxSide) + ")");
  }
  // Computed in 64 bits after the sides are checked. The largest picture, 16384 by 16384, needs
  // 1073741824 bytes, which still fits the 32-bit field.
  uint64_t expectedPixels = uint64_t{hd.width} * hd.height * 4;
  if (hd.pixelBytes != expectedPixels) {
    return fail("size mismatch: header gives " + std::to_string(hd.pixelBytes) +
                " pixel bytes for " + std::to_string(hd.width) + "x" + std::to_string(hd.height) +
                ", which needs " + std::to_string(expectedPixels));
  }
  // A 2048x2048 picture needs 16777216 bytes. A stream of 16256 bytes is just enough, as 16256 *
  // 1032 + 1024 gives that very number; 16255 bytes are refused.
  if (hd.streamBytes == 0 || uint64_t{hd.streamBytes} * kMaxInflateRatio + 1024 < hd.pixelBytes) {
    return fail("size mismatch: a " + std::to_string(hd.streamBytes) + "-byte stream cannot hold " +
                std::to_string(hd.pixelBytes) + " pixel bytes");
  }
  // streamBytes is the length before padding, so the file must hold the padded length, no less and
  // no more.
  size_t payload = paddedLength(hd.streamBytes);
  size_t have = size - kPackedTextureHeaderSize;
  if (have < payload) {
    return fail("truncated: " + std::to_string(have) + " bytes after the header, expected " +
                std::to_string(payload));
  }
  if (have > payload) {
    return fail("size mismatch: " + std::to_string(have - payload) +
                " stray bytes after the texture data");
  }

  return true;
}

}  // namespace

std::vector<uint8_t> encodePackedTexture(const RgbaImage& image, const TextureKey& key) {
  if (!validSide(image.width) || !validSide(image.height)) {
    ENG_LOGW("texture", "cannot pack a %dx%d image (each side must be 1..%d)", image.width,
             image.height, kPackedTextureMaxSide);
    return {};
  }
  if (image.rgba.size() != image.byteSize()) {
    ENG_LOGW("texture", "cannot pack a %dx%d image holding %zu bytes instead of %zu", image.width,
             image.height, image.rgba.size(), image.byteSize());
    return {};
  }
  std::vector<uint8_t> stream =
      deflateBytes(image.rgba.data(), image.rgba.size(), CompressedStream::Zlib);
  if (stream.empty()) {
    ENG_LOGE("texture", "compressing a %dx%d image failed", image.width, image.height);
    return {};
  }
  size_t payload = paddedLength(stream.size());
  // Zero-filled on purpose: the bytes between the end of the stream and the end of the payload
  // stay zero, and the decoder looks for those zeros after deciphering.
  std::vector<uint8_t> file(kPackedTextureHeaderSize + payload, 0);
  uint8_t* h = file.data();
  std::memcpy(h, kMagic, 4);
  put16(h + 4, kVersion);
  put16(h + 6, kFormatRgba8888);
  put32(h + 8, static_cast<uint32_t>(image.width));
  put32(h + 12, static_cast<uint32_t>(image.height));
  put32(h + 16, image.premultiplied ? kFlagPremultiplied : 0);
  put32(h + 20, static_cast<uint32_t>(image.rgba.size()));
  put32(h + 24, static_cast<uint32_t>(stream.size()));
  // Must come after all the other header fields are written, since it covers them. It takes the
  // pixels from the image, not the compressed or enciphered bytes.
  put32(h + kChecksumOffset, checksumOf(h, image.rgba.data(), image.rgba.size()));

  std::memcpy(h + kPackedTextureHeaderSize, stream.data(), stream.size());
  Words words;
  bytesToWords(h + kPackedTextureHeaderSize, payload, words);
  // Only the payload is enciphered; the header stays readable without the key, which is what lets
  // readPackedTextureInfo work without one.
  xxteaEncrypt(words.data(), words.size(), key.part);
  wordsToBytes(words, h + kPackedTextureHeaderSize);
  return file;
}

bool readPackedTextureInfo(const uint8_t* data, size_t size, PackedTextureInfo& info,
                           std::string& error) {
  Header hd;
  // On failure info keeps whatever the caller had in it.
  if (!parseHeader(data, size, hd, error)) return false;
  info.width = static_cast<int>(hd.width);
  info.height = static_cast<int>(hd.height);
  info.premultiplied = (hd.flags & kFlagPremultiplied) != 0;
  return true;
}

bool decodePackedTexture(const uint8_t* data, size_t size, const TextureKey& key, RgbaImage& out,
                         std::string& error) {
  out = RgbaImage{};
  auto fail = [&](std::string message) {
    error = std::move(message);
    out = RgbaImage{};
    return false;
  };
  Header hd;
  if (!parseHeader(data, size, hd, error)) return false;
  size_t payload = paddedLength(hd.streamBytes);
  Words words;
  bytesToWords(data + kPackedTextureHeaderSize, payload, words);
  // XXTEA does not report a wrong key: it yields other words, and the checks that follow have to
  // notice.
  xxteaDecrypt(words.data(), words.size(), key.part);
  // Back to file byte order in place; the stream is then read straight from the words.
  wordsToBytes(words, reinterpret_cast<uint8_t*>(words.data()));
  const uint8_t* plain = reinterpret_cast<const uint8_t*>(words.data());
  // A cheap test before inflating. There are up to 3 padding bytes, or up to 7 for a stream
  // shorter than 8. A longer stream that is a multiple of four has none, and then detection is
  // left to the inflater and the checksum.
  for (size_t i = hd.streamBytes; i < payload; ++i) {
    if (plain[i] != 0) return fail("wrong key or damaged data: bad padding");
  }

  out.rgba.resize(hd.pixelBytes);
  std::string why;
  // The real stream length is passed, not the padded one, or the padding would be refused as stray
  // bytes.
  if (!inflateExact(plain, hd.streamBytes, out.rgba.data(), out.rgba.size(), why)) {
    return fail("wrong key or damaged data: " + why);
  }
  if (checksumOf(data, out.rgba.data(), out.rgba.size()) != hd.checksum) {
    return fail("wrong key or damaged data: checksum mismatch");
  }
  // The size and flag are set only after every check has passed; until then a failure resets out
  // to an empty image.
  out.width = static_cast<int>(hd.width);
  out.height = static_cast<int>(hd.height);
  out.premultiplied = (hd.flags & kFlagPremultiplied) != 0;
  return true;
}

}  // namespace eng
