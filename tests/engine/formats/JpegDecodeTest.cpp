/*
 * Runs one small generated picture through the JPEG decoder in three ways: whole, scaled while
 * reading, and handed out row by row. The whole decode, scaled afterwards, is the reference that
 * the other two must match byte for byte. Cut or altered copies of the same bytes must fail with a
 * reason in the error string, and where an image is passed it must stay empty. The last test
 * follows such a failure up through texture loading, where it becomes a null result and one logged
 * warning.
 */
#include "engine/formats/JpegDecode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "FormatsTestData.h"
#include "engine/formats/RowScaler.h"
#include "engine/render/Texture.h"
#include "support/TestFolders.h"
#include "support/TestPictures.h"

namespace {

const eng::Color4B kRed{200, 40, 40, 255};

// The red patch covers columns 0 to 31 of 64. JPEG is lossy, so tests that look at single pixels
// allow a small error and stay away from the edge at column 32.
std::vector<uint8_t> picture() {
  return test::jpegBytes(64, 48, {{0, 0, 32, 48, kRed}});
}

bool decode(const std::vector<uint8_t>& bytes, eng::RgbaImage& image, std::string& error) {
  return eng::decodeJpeg(bytes.data(), bytes.size(), image, error);
}

TEST(JpegDecode, SoundPictureDecodesToItsPixels) {
  const std::vector<uint8_t> bytes = picture();
  ASSERT_TRUE(eng::looksLikeJpeg(bytes.data(), bytes.size()));
  eng::RgbaImage image;
  std::string error;
  ASSERT_TRUE(decode(bytes, image, error)) << error;
  EXPECT_EQ(image.width, 64);
  EXPECT_EQ(image.height, 48);
  ASSERT_EQ(image.rgba.size(), image.byteSize());
  // JPEG carries no alpha, so all pixels are opaque and straight and premultiplied colour are the
  // same bytes.
  EXPECT_TRUE(image.premultiplied);
  // Well inside each half: the red patch on the left, black on the right; all opaque.
  const uint8_t* left = &image.rgba[(24 * 64 + 8) * 4];
  // Row 24, column 56, four bytes a pixel: (24 * 64 + 56) * 4 = byte 6368.
  const uint8_t* right = &image.rgba[(24 * 64 + 56) * 4];
  EXPECT_NEAR(left[0], kRed.r, 6);
  EXPECT_NEAR(left[1], kRed.g, 6);
  EXPECT_NEAR(left[2], kRed.b, 6);
  EXPECT_LE(right[0] + right[1] + right[2], 12);
  for (size_t i = 3; i < image.rgba.size(); i += 4) ASSERT_EQ(image.rgba[i], 255) << i;
}

TEST(JpegDecode, APictureReadScaledDownIsTheWholePictureScaled) {
  const std::vector<uint8_t> bytes = picture();
  eng::RgbaImage whole, scaled;
  std::string error;
  ASSERT_TRUE(decode(bytes, whole, error)) << error;
  // 64 to 45 and 48 to 34 are not whole-number ratios, so output pixels take in parts of source
  // pixels, and any difference in how the parts are weighed would change bytes.
  ASSERT_TRUE(eng::decodeJpeg(bytes.data(), bytes.size(), scaled, error, 45, 34)) << error;
  // This scales in place. From here on, whole is the 45 x 34 reference for both the scaled image
  // and the collected rows.
  eng::scaleDown(whole, 45, 34);
  EXPECT_EQ(scaled.width, 45);
  EXPECT_EQ(scaled.height, 34);
  EXPECT_TRUE(scaled.premultiplied);
  EXPECT_EQ(scaled.rgba, whole.rgba);
  // Rows handed out one at a time are the same rows, in order, each once.
  eng::MappedBytes rows;
  int next = 0;
  // Each row is 45 * 4 = 180 bytes and is copied inside the callback. The counter catches a
  // skipped, repeated or misplaced row, and the comparison below catches missing rows at the end.
  ASSERT_TRUE(eng::decodeJpegRows(
      bytes.data(), bytes.size(), 45, 34,
      [&](int y, const uint8_t* row) {
        EXPECT_EQ(y, next++);
        rows.insert(rows.end(), row, row + 45 * 4);
      },
      error))
      << error;
  EXPECT_EQ(rows, whole.rgba);
  // A size no smaller than the picture reads it as it is.
  eng::RgbaImage same;
  ASSERT_TRUE(eng::decodeJpeg(bytes.data(), bytes.size(), same, error, 64, 48)) << error;
  EXPECT_EQ(same.width, 64);
  EXPECT_EQ(same.height, 48);
}

TEST(JpegDecode, DamagedDataIsRefusedScaledOrInRowsToo) {
  const std::vector<uint8_t> whole = picture();
  const std::vector<uint8_t> cut(whole.begin(),
                                 whole.begin() + static_cast<long>(whole.size() / 2));
  eng::RgbaImage image;
  std::string error;
  EXPECT_FALSE(eng::decodeJpeg(cut.data(), cut.size(), image, error, 32, 24));
  EXPECT_NE(error.find("damaged JPEG data"), std::string::npos) << error;
  EXPECT_TRUE(image.rgba.empty());
  // Cleared so that the text found next can only come from the row decoder.
  error.clear();
  EXPECT_FALSE(eng::decodeJpegRows(
      cut.data(), cut.size(), 32, 24, [](int, const uint8_t*) {}, error));
  EXPECT_NE(error.find("damaged JPEG data"), std::string::npos) << error;
  // Rows asked for at a size larger than the picture (a file changed since it was measured).
  error.clear();
  EXPECT_FALSE(eng::decodeJpegRows(
      whole.data(), whole.size(), 128, 96, [](int, const uint8_t*) {}, error));
  EXPECT_NE(error.find("smaller than it was"), std::string::npos) << error;
}

TEST(JpegDecode, DamagedDataIsRefusedWithAReason) {
  const std::vector<uint8_t> whole = picture();
  // With more than 300 bytes, a third of the file is longer than the 40-byte cut, and the offsets
  // 60 and 59 from the end stay inside the data.
  ASSERT_GT(whole.size(), 300u);
  std::vector<std::vector<uint8_t>> damaged;
  // The cuts go from nothing at all to nearly everything. A JPEG closes with a two-byte end
  // marker, so dropping the last two bytes leaves the pixel data whole, and the picture must still
  // be refused.
  for (size_t keep : {size_t{0}, size_t{3}, size_t{40}, whole.size() / 3, whole.size() * 2 / 3,
                      whole.size() - 2}) {
    damaged.emplace_back(whole.begin(), whole.begin() + static_cast<long>(keep));
  }
  // A marker in the middle of the scan data.
  std::vector<uint8_t> marker = whole;
  // In scan data, 0xFF followed by anything but zero starts a marker; 0xFF 0xD0 is a restart
  // marker.
  marker[marker.size() - 60] = 0xFF;
  marker[marker.size() - 59] = 0xD0;
  damaged.push_back(marker);
  for (const std::vector<uint8_t>& bytes : damaged) {
    SCOPED_TRACE(bytes.size());
    eng::RgbaImage image;
    std::string error;
    EXPECT_FALSE(decode(bytes, image, error));
    EXPECT_NE(error.find("damaged JPEG data"), std::string::npos) << error;
    EXPECT_TRUE(image.rgba.empty());
  }
}

TEST(JpegDecode, AFewBytesClaimingAHugePictureAreRefusedBeforeAnythingIsMade) {
  // 423 bytes that say 65496 x 65496 pixels (found by the JPEG fuzz target).
  const std::string bytes = readFormatsFixture("huge-claim.jpg");
  eng::RgbaImage image;
  std::string error;
  // At four bytes a pixel the claimed size would need about 17 GB, so the refusal has to come from
  // the claimed dimensions.
  EXPECT_FALSE(
      eng::decodeJpeg(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image, error));
  EXPECT_NE(error.find("too large"), std::string::npos) << error;
}

TEST(JpegDecode, DamagedPictureFileIsReportedByPath) {
  test::TempFolder dir;
  std::vector<uint8_t> bytes = picture();
  bytes.resize(bytes.size() / 2);
  const std::string path = dir / "half.jpg";
  test::writeFile(path, std::string(bytes.begin(), bytes.end()));
  // The capture starts after the file is written, so the single warning expected below belongs to
  // the load.
  test::LogCapture log;
  EXPECT_EQ(eng::Texture::createWithFile(path), nullptr);
  ASSERT_EQ(log.warnings().size(), 1u);
  EXPECT_NE(log.warnings()[0].message.find(path), std::string::npos);
  EXPECT_NE(log.warnings()[0].message.find("damaged JPEG data"), std::string::npos);
}

}  // namespace
