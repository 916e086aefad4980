/*
 * Holds the PNG decoder against two references: SDL_image reading the same bytes, and the
 * project's own scaling applied to a fully decoded picture. Damaged and oversized files must be
 * refused with a reason and no pixels, both at full size and when scaled during reading. The tests
 * skip themselves in builds where the decoder is not available.
 */
#include "engine/formats/PngDecode.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "engine/formats/RowScaler.h"
#include "support/TestPictures.h"

namespace {

// With alpha 128, kHalfBlue shows whether colour stays straight: premultiplied, its blue of 240
// would become about 120.
const eng::Color4B kRed{200, 40, 40, 255}, kHalfBlue{20, 60, 240, 128};

// The pixels SDL_image gives for the same bytes, as straight RGBA.
std::vector<uint8_t> readBySdlImage(const std::vector<uint8_t>& bytes) {
  // The final 1 lets SDL_image close the stream itself. A failed load returns an empty vector,
  // which cannot equal a decoded picture.
  SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  if (!s) return {};
  std::vector<uint8_t> rgba(static_cast<size_t>(s->w) * s->h * 4);
  // The source pitch is passed because surface rows may be padded; the output rows are packed at
  // four bytes a pixel.
  SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_RGBA32,
                    rgba.data(), s->w * 4);
  SDL_FreeSurface(s);
  return rgba;
}

TEST(PngDecode, PicturesComeOutAsSdlImageReadsThemWithOrWithoutAlpha) {
  if (!eng::canDecodePng()) GTEST_SKIP() << "this build reads PNG files through SDL_image";
  const std::vector<uint8_t> withAlpha =
      test::pngBytes(24, 16, {{0, 0, 12, 16, kRed}, {12, 4, 8, 8, kHalfBlue}});
  // A 24-bit surface has no alpha channel, so the saved file is the opaque case for the loop
  // below.
  SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 24, 16, 24, SDL_PIXELFORMAT_RGB24);
  ASSERT_NE(rgb, nullptr);
  SDL_FillRect(rgb, nullptr, SDL_MapRGB(rgb->format, 30, 200, 90));
  std::vector<uint8_t> plain(64 * 1024);
  SDL_RWops* rw = SDL_RWFromMem(plain.data(), static_cast<int>(plain.size()));
  ASSERT_EQ(IMG_SavePNG_RW(rgb, rw, 0), 0);
  plain.resize(static_cast<size_t>(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(rgb);

  for (const auto& [bytes, opaque] : {std::pair{withAlpha, false}, std::pair{plain, true}}) {
    SCOPED_TRACE(opaque ? "RGB" : "RGBA");
    ASSERT_TRUE(eng::looksLikePng(bytes.data(), bytes.size()));
    eng::RgbaImage image;
    std::string error;
    // Set to the wrong answer first, so the decoder has to write it.
    bool isOpaque = !opaque;
    ASSERT_TRUE(eng::decodePng(bytes.data(), bytes.size(), image, error, &isOpaque)) << error;
    EXPECT_EQ(image.width, 24);
    EXPECT_EQ(image.height, 16);
    EXPECT_FALSE(image.premultiplied);
    EXPECT_EQ(isOpaque, opaque);
    EXPECT_EQ(std::vector<uint8_t>(image.rgba.begin(), image.rgba.end()), readBySdlImage(bytes));
  }
}

// Scaled as it is read, a picture comes out as the whole picture scaled afterwards; halves of
// two colours stay apart but for the column where they meet.
TEST(PngDecode, APictureReadScaledDownIsTheWholePictureScaled) {
  if (!eng::canDecodePng()) GTEST_SKIP() << "this build reads PNG files through SDL_image";
  // The scale is 0.7 both ways, so the colour edge at column 75 lands at 52.5, in the middle of
  // output column 52. That column alone may mix the two colours.
  const std::vector<uint8_t> bytes =
      test::pngBytes(150, 100, {{0, 0, 75, 100, kRed}, {75, 0, 75, 100, kHalfBlue}});
  eng::RgbaImage whole, scaled;
  std::string error;
  ASSERT_TRUE(eng::decodePng(bytes.data(), bytes.size(), whole, error)) << error;
  ASSERT_TRUE(eng::decodePng(bytes.data(), bytes.size(), scaled, error, nullptr, 105, 70)) << error;
  eng::scaleDown(whole, 105, 70);
  EXPECT_EQ(scaled.width, 105);
  EXPECT_EQ(scaled.height, 70);
  EXPECT_EQ(scaled.rgba, whole.rgba);
  // The first, middle and last rows.
  for (int y : {0, 35, 69}) {
    SCOPED_TRACE(y);
    const uint8_t* row = scaled.rgba.data() + static_cast<size_t>(y) * 105 * 4;
    int mixed = 0;
    for (int x = 0; x < 105; ++x) {
      const uint8_t* p = row + x * 4;
      const bool red = p[0] == kRed.r && p[1] == kRed.g && p[2] == kRed.b && p[3] == kRed.a;
      const bool blue =
          p[0] == kHalfBlue.r && p[1] == kHalfBlue.g && p[2] == kHalfBlue.b && p[3] == kHalfBlue.a;
      // Counts pixels that are exactly neither colour; even a one-step change in a channel counts
      // as mixed.
      mixed += !red && !blue;
      EXPECT_TRUE(x < 52 ? red : x > 52 ? blue : true) << x;
    }
    EXPECT_LE(mixed, 1);
  }
}

TEST(PngDecode, DamagedOrOversizedPicturesAreRefusedWithAReason) {
  if (!eng::canDecodePng()) GTEST_SKIP() << "this build reads PNG files through SDL_image";
  const std::vector<uint8_t> whole = test::pngBytes(64, 48, {{0, 0, 32, 48, kRed}});
  ASSERT_GT(whole.size(), 100u);
  std::vector<std::vector<uint8_t>> damaged;
  // 8 bytes keep only the signature and 30 end inside the header chunk, which runs to byte 33. The
  // closing IEND chunk is 12 bytes long, so dropping 13 also cuts into the checksum of the chunk
  // before it.
  for (size_t keep : {size_t{0}, size_t{8}, size_t{30}, whole.size() / 2, whole.size() - 13})
    damaged.emplace_back(whole.begin(), whole.begin() + static_cast<long>(keep));
  // A sound header claiming 60000 × 60000 pixels.
  std::vector<uint8_t> huge = whole;
  for (size_t at : {16u, 20u}) {
    // 0x0000EA60 is 60000, written high byte first, over the width at 16 and the height at 20.
    huge[at] = 0;
    huge[at + 1] = 0;
    huge[at + 2] = 0xEA;
    huge[at + 3] = 0x60;
  }
  // The checksum is redone over 4 bytes of type and 13 of data and stored at 29, so the header
  // stays valid and the claimed size is what gets refused.
  const uLong crc = crc32(0, huge.data() + 12, 17);  // the chunk's type and data
  for (int i = 0; i < 4; ++i) huge[29 + i] = static_cast<uint8_t>(crc >> (24 - 8 * i));
  damaged.push_back(huge);
  for (const std::vector<uint8_t>& bytes : damaged) {
    SCOPED_TRACE(bytes.size());
    eng::RgbaImage image;
    std::string error;
    EXPECT_FALSE(eng::decodePng(bytes.data(), bytes.size(), image, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(image.rgba.empty());
    // Scaling while reading must not let a damaged picture through, even though its output is
    // smaller.
    EXPECT_FALSE(eng::decodePng(bytes.data(), bytes.size(), image, error, nullptr, 32, 24));
    EXPECT_TRUE(image.rgba.empty());
    // The oversized picture was added last, so its address identifies it. The error examined is
    // the one from the scaled call, and it must name the claimed size.
    if (&bytes == &damaged.back()) {
      EXPECT_NE(error.find("60000x60000"), std::string::npos) << error;
    }
  }
}

}  // namespace
