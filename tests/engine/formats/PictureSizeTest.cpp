/*
 * Checks that a picture's size and opacity can be learned from PNG and JPEG headers alone.
 * Generated pictures of known size must measure correctly, while other formats, cut headers and a
 * zero width must be refused. For opacity, the header's answer is held against a fixed expectation
 * and, for PNG where the build can decode it, against what the decoder reports for the same bytes.
 */
#include "engine/formats/PictureSize.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "engine/formats/PngDecode.h"
#include "engine/formats/RgbaImage.h"
#include "support/TestFolders.h"
#include "support/TestPictures.h"

namespace {

bool sizeOf(const std::vector<uint8_t>& bytes, int& w, int& h) {
  return eng::readPictureSize(bytes.data(), bytes.size(), w, h);
}

TEST(PictureSize, PngAndJpegHeadersGiveTheSizeTheDecoderWouldGive) {
  // 640 is 0x0280 and 1136 is 0x0470, so both size bytes matter and a wrong byte order would show.
  for (auto [width, height] : {std::pair{1, 1}, {37, 5}, {640, 1136}}) {
    int w = 0, h = 0;
    ASSERT_TRUE(sizeOf(test::pngBytes(width, height, {}), w, h)) << width << "x" << height;
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
    const std::vector<uint8_t> jpeg =
        test::jpegBytes(width, height, {{0, 0, width / 2, height, {200, 40, 40, 255}}});
    ASSERT_FALSE(jpeg.empty());
    // Reset so that the JPEG result cannot be left over from the PNG.
    w = h = 0;
    ASSERT_TRUE(sizeOf(jpeg, w, h)) << width << "x" << height;
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
  }
}

TEST(PictureSize, AnythingElseIsNotMeasured) {
  const std::vector<uint8_t> png = test::pngBytes(8, 8, {});
  const std::vector<uint8_t> jpeg = test::jpegBytes(8, 8, {});
  std::vector<uint8_t> zeroWide = png;
  // After the 8-byte signature and the chunk's length and type, the PNG width fills bytes 16 to
  // 19. The height follows at 20, so the 20-byte cut below has a width but no height.
  zeroWide[16] = zeroWide[17] = zeroWide[18] = zeroWide[19] = 0;
  const std::vector<std::vector<uint8_t>> bad = {
      {},
      {'G', 'I', 'F', '8', '9', 'a'},
      std::vector<uint8_t>(png.begin(), png.begin() + 20),  // cut inside the header
      std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 6),
      zeroWide,
  };
  for (size_t i = 0; i < bad.size(); ++i) {
    // A refusal must leave w as it was; -1 makes a stray write visible.
    int w = -1, h = -1;
    EXPECT_FALSE(sizeOf(bad[i], w, h)) << "case " << i;
    EXPECT_EQ(w, -1);
  }
  int w = 0, h = 0;
  EXPECT_FALSE(eng::readPictureSize(nullptr, 0, w, h));
}

// An RGB PNG of one colour, and the same with a tRNS chunk making that colour transparent.
std::vector<uint8_t> rgbPng(bool transparentColour) {
  SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 24, SDL_PIXELFORMAT_RGB24);
  SDL_FillRect(rgb, nullptr, SDL_MapRGB(rgb->format, 30, 200, 90));
  std::vector<uint8_t> png(16 * 1024);
  SDL_RWops* rw = SDL_RWFromMem(png.data(), static_cast<int>(png.size()));
  IMG_SavePNG_RW(rgb, rw, 0);
  // The stream position is the number of bytes written, so it has to be read before the stream is
  // closed. The save call's 0 keeps the stream open until then.
  png.resize(static_cast<size_t>(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(rgb);
  if (transparentColour) {
    // Length 6, "tRNS", the colour as three 16-bit samples, CRC of type and data.
    std::vector<uint8_t> chunk = {0, 0, 0, 6, 't', 'R', 'N', 'S', 0, 30, 0, 200, 0, 90};
    // Ten bytes: four of type and six of data, skipping the length. PNG stores the checksum high
    // byte first.
    const uLong crc = crc32(0, chunk.data() + 4, 10);
    for (int shift = 24; shift >= 0; shift -= 8) chunk.push_back(uint8_t(crc >> shift));
    // The signature takes 8 bytes and IHDR 25 (length 4, type 4, data 13, checksum 4), so the new
    // chunk goes in at 33. It must come before the image data.
    png.insert(png.begin() + 33, chunk.begin(), chunk.end());  // right after IHDR
  }
  return png;
}

TEST(PictureSize, TheHeaderTellsAnOpaquePictureAsTheDecoderDoes) {
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    bool opaque;
  } cases[] = {
      {"RGBA PNG", test::pngBytes(8, 8, {}), false},
      {"RGB PNG", rgbPng(false), true},
      {"RGB PNG with a transparent colour", rgbPng(true), false},
      {"JPEG", test::jpegBytes(8, 8, {}), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int w = 0, h = 0;
    // Starts as the opposite of the expected answer, so a call that never sets it fails.
    bool opaque = !c.opaque;
    ASSERT_TRUE(eng::readPictureSize(c.bytes.data(), c.bytes.size(), w, h, &opaque));
    EXPECT_EQ(opaque, c.opaque);
    // JPEG cases end here, as do PNG cases in a build without its own PNG decoder.
    if (!eng::looksLikePng(c.bytes.data(), c.bytes.size()) || !eng::canDecodePng()) continue;
    eng::RgbaImage image;
    std::string error;
    bool decoded = !c.opaque;
    ASSERT_TRUE(eng::decodePng(c.bytes.data(), c.bytes.size(), image, error, &decoded)) << error;
    EXPECT_EQ(decoded, c.opaque);
  }
}

}  // namespace
