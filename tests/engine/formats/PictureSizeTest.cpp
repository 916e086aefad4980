#include "engine/formats/PictureSize.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <string>
#include <vector>

#include "support/TestFolders.h"
#include "support/TestPictures.h"

namespace {

bool sizeOf(const std::vector<uint8_t>& bytes, int& w, int& h) {
  return eng::readPictureSize(bytes.data(), bytes.size(), w, h);
}

TEST(PictureSize, PngAndJpegHeadersGiveTheSizeTheDecoderWouldGive) {
  for (auto [width, height] : {std::pair{1, 1}, {37, 5}, {640, 1136}}) {
    int w = 0, h = 0;
    ASSERT_TRUE(sizeOf(test::pngBytes(width, height, {}), w, h)) << width << "x" << height;
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
    const std::vector<uint8_t> jpeg =
        test::jpegBytes(width, height, {{0, 0, width / 2, height, {200, 40, 40, 255}}});
    ASSERT_FALSE(jpeg.empty());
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
  zeroWide[16] = zeroWide[17] = zeroWide[18] = zeroWide[19] = 0;
  const std::vector<std::vector<uint8_t>> bad = {
      {},
      {'G', 'I', 'F', '8', '9', 'a'},
      std::vector<uint8_t>(png.begin(), png.begin() + 20),  // cut inside the header
      std::vector<uint8_t>(jpeg.begin(), jpeg.begin() + 6),
      zeroWide,
  };
  for (size_t i = 0; i < bad.size(); ++i) {
    int w = -1, h = -1;
    EXPECT_FALSE(sizeOf(bad[i], w, h)) << "case " << i;
    EXPECT_EQ(w, -1);
  }
  int w = 0, h = 0;
  EXPECT_FALSE(eng::readPictureSize(nullptr, 0, w, h));
}

}  // namespace
