/*
 * Exercises the packed texture format from the cipher up: fixed cipher vectors, round trips
 * through encoding and decoding, and then refusals. The refusal tests encode a generated picture,
 * change the key or the bytes, and look for the expected reason in the error text. Their offsets
 * rest on a 32-byte unencrypted header of little-endian fields. The remaining tests cover alpha
 * premultiplying, the parsing of key text, and the choice between the environment's key and the
 * built-in one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/base/Random.h"
#include "engine/formats/Compression.h"
#include "engine/formats/PackedTexture.h"
#include "engine/formats/TextureKeyDefault.h"
#include "engine/formats/Xxtea.h"
#include "engine/support/TestFolders.h"

namespace {

// Passed explicitly to the encoder and decoder, so the format tests do not depend on the
// environment or the built-in key.
const eng::TextureKey kKey{{0x1a2b3c4d, 0x5e6f7a8b, 0x9cadbecf, 0xd0e1f203}};

// A picture with smooth areas and noise, so it compresses like real art but not to nothing.
eng::RgbaImage makeImage(int w, int h, uint64_t seed) {
  // Reseeding the shared generator makes a picture depend only on its size and seed, not on which
  // tests ran before.
  eng::Random::global().seed(seed);
  eng::RgbaImage img;
  img.width = w;
  img.height = h;
  img.rgba.resize(img.byteSize());
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &img.rgba[(static_cast<size_t>(y) * w + x) * 4];
      // The casts wrap at 256, giving ramps that repeat: at x = 37, 259 is stored as 3. Only the
      // blue channel is noise.
      p[0] = static_cast<uint8_t>(x * 7);
      p[1] = static_cast<uint8_t>(y * 3);
      p[2] = static_cast<uint8_t>(eng::Random::global().below(256));
      p[3] = static_cast<uint8_t>((x + y) % 3 == 0 ? 255 : 128);
    }
  }
  return img;
}

// Returns an empty string when decoding succeeds, so a search for a reason then fails in the
// calling test. Every refusal passing through here is also checked to leave no pixels behind and
// to give some reason.
std::string decodeError(const std::vector<uint8_t>& file, const eng::TextureKey& key) {
  eng::RgbaImage out;
  std::string error;
  if (eng::decodePackedTexture(file.data(), file.size(), key, out, error)) return "";
  EXPECT_TRUE(out.rgba.empty());
  EXPECT_FALSE(error.empty());
  return error;
}

// Writes the low byte first. For example, 0x00070001 at offset 4 is stored as 01 00 07 00: version
// 1 in the first two bytes, pixel format 7 in the next two. The four bytes must already exist in
// the vector.
void put32(std::vector<uint8_t>& f, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) f[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace

TEST(Xxtea, MatchesTheReferenceCipher) {
  // Results of the published reference algorithm for this key.
  const uint32_t key[4] = {0x00112233, 0x44556677, 0x8899aabb, 0xccddeeff};
  // XXTEA treats the whole message as one block of at least two words, so this is its smallest
  // input; five words below cover an odd count.
  uint32_t two[2] = {0, 0};
  eng::xxteaEncrypt(two, 2, key);
  EXPECT_EQ(two[0], 0xf17616a0u);
  EXPECT_EQ(two[1], 0xf027fd12u);

  uint32_t five[5] = {0x01234567, 0x89abcdef, 0xfedcba98, 0x76543210, 0x0badf00d};
  const uint32_t expected[5] = {0x25db640b, 0x7bab06c8, 0x2d3b4344, 0xf7d4652d, 0x49d6c139};
  eng::xxteaEncrypt(five, 5, key);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(five[i], expected[i]) << i;
  // Decrypting in place with the same key and word count must undo the encryption.
  eng::xxteaDecrypt(five, 5, key);
  EXPECT_EQ(five[0], 0x01234567u);
  EXPECT_EQ(five[4], 0x0badf00du);
}

TEST(PackedTexture, RoundTripKeepsPixelsSizeAndAlphaFlag) {
  struct Case {
    int w, h;
    bool premultiplied;
  };
  // The sizes run from a single pixel to a full square. The unequal sides of 3 x 2 and 64 x 17
  // would reveal a swapped width and height.
  for (Case c : {Case{1, 1, false}, Case{3, 2, true}, Case{64, 17, false}, Case{128, 128, true}}) {
    eng::RgbaImage img = makeImage(c.w, c.h, 11);
    img.premultiplied = c.premultiplied;
    std::vector<uint8_t> file = eng::encodePackedTexture(img, kKey);
    ASSERT_FALSE(file.empty());
    eng::RgbaImage out;
    std::string error;
    ASSERT_TRUE(eng::decodePackedTexture(file.data(), file.size(), kKey, out, error)) << error;
    EXPECT_EQ(out.width, c.w);
    EXPECT_EQ(out.height, c.h);
    EXPECT_EQ(out.premultiplied, c.premultiplied);
    EXPECT_EQ(out.rgba, img.rgba);
  }
}

TEST(PackedTexture, PixelsAreNotReadableInTheFile) {
  // The plain zlib stream must not show through, and another key must give other bytes.
  eng::RgbaImage img;
  img.width = img.height = 32;
  // A flat colour with the same deflate input makes the plain stream predictable, so its first 8
  // bytes can be searched for in the packed file.
  img.rgba.assign(img.byteSize(), 0x40);
  auto a = eng::encodePackedTexture(img, kKey);
  auto plain = eng::deflateBytes(img.rgba.data(), img.rgba.size(), eng::CompressedStream::Zlib);
  ASSERT_GE(plain.size(), 8u);
  EXPECT_EQ(std::search(a.begin(), a.end(), plain.begin(), plain.begin() + 8), a.end());
  eng::TextureKey other = kKey;
  // One changed key bit is enough. The key must alter bytes but not the length, which also lets
  // the two files be compared range by range below.
  other.part[3] ^= 1;
  auto b = eng::encodePackedTexture(img, other);
  ASSERT_EQ(a.size(), b.size());
  EXPECT_TRUE(std::equal(a.begin(), a.begin() + 32, b.begin()));  // the header is plain
  EXPECT_FALSE(std::equal(a.begin() + 32, a.end(), b.begin() + 32));
}

TEST(PackedTexture, WrongKeyIsRefused) {
  auto file = eng::encodePackedTexture(makeImage(40, 30, 5), kKey);
  for (int part = 0; part < 4; ++part) {
    eng::TextureKey wrong = kKey;
    // Flips one bit in one key word: bit 31 of the first word, down to bit 28 of the fourth. A
    // word that the decoder ignored would let its wrong key through.
    wrong.part[part] ^= 0x80000000u >> part;
    EXPECT_NE(decodeError(file, wrong).find("wrong key or damaged"), std::string::npos) << part;
  }
}

TEST(PackedTexture, EveryTruncationIsRefused) {
  auto file = eng::encodePackedTexture(makeImage(20, 20, 6), kKey);
  // Every length short of the full file is tried, including zero, where data() may be null. All
  // must be named as truncation, even when the cut falls inside the header.
  for (size_t n = 0; n < file.size(); ++n) {
    std::vector<uint8_t> cut(file.begin(), file.begin() + static_cast<long>(n));
    EXPECT_NE(decodeError(cut, kKey).find("truncated"), std::string::npos) << n;
  }
  // One byte too many has its own reason, so a file must have exactly the length it declares.
  file.push_back(0);
  EXPECT_NE(decodeError(file, kKey).find("stray bytes"), std::string::npos);
}

// The flips cover the header as well as the encrypted data, so any reason is accepted. The picture
// is small because the file is decoded eight times for each of its bytes.
TEST(PackedTexture, EveryFlippedBitIsRefused) {
  auto file = eng::encodePackedTexture(makeImage(12, 9, 7), kKey);
  for (size_t i = 0; i < file.size(); ++i) {
    for (int bit = 0; bit < 8; ++bit) {
      auto bad = file;
      bad[i] ^= static_cast<uint8_t>(1u << bit);
      EXPECT_NE(decodeError(bad, kKey), "") << "byte " << i << " bit " << bit;
    }
  }
}

TEST(PackedTexture, HeaderProblemsAreNamed) {
  auto good = eng::encodePackedTexture(makeImage(8, 4, 8), kKey);
  struct Case {
    const char* what;
    size_t at;
    uint32_t value;
    const char* message;
  };
  // Each case changes one 32-bit word of a sound 8 x 4 file, so the message shows which check
  // stopped it. Width 9 is within the limits but needs 9 * 4 * 4 = 144 bytes against the 128
  // stored, while 132 stored bytes disagree with the unchanged sides.
  const Case cases[] = {
      {"magic", 0, 0x58504e47, "bad magic"},
      {"version", 4, 0x00010002, "unsupported packed texture version 2"},
      {"pixel format", 4, 0x00070001, "unsupported pixel format 7"},
      {"flags", 16, 0x2, "unsupported flags"},
      {"zero width", 8, 0, "bad dimensions 0x4"},
      {"huge width", 8, 16385, "bad dimensions 16385x4"},
      {"width against bytes", 8, 9, "size mismatch"},
      {"pixel bytes", 20, 8 * 4 * 4 + 4, "size mismatch"},
  };
  for (const auto& c : cases) {
    auto bad = good;
    put32(bad, c.at, c.value);
    EXPECT_NE(decodeError(bad, kKey).find(c.message), std::string::npos)
        << c.what << ": " << decodeError(bad, kKey);
  }
}

TEST(PackedTexture, HugeClaimFromATinyFileIsRefusedBeforeAllocating) {
  // 16384 x 16384 would be a gigabyte; a stream of a few bytes cannot hold it.
  auto bad = eng::encodePackedTexture(makeImage(2, 2, 9), kKey);
  put32(bad, 8, 16384);
  put32(bad, 12, 16384);
  // 16384 * 16384 * 4 is 2^30 and fits in 32 bits. The three fields agree with one another, so the
  // earlier size checks pass and the refusal comes from comparing the claim with the stream's
  // length.
  put32(bad, 20, 16384u * 16384u * 4u);
  EXPECT_NE(decodeError(bad, kKey).find("cannot hold"), std::string::npos);
}

TEST(PackedTexture, EncodeRefusesInvalidImages) {
  test::LogCapture log;
  eng::RgbaImage none;
  EXPECT_TRUE(eng::encodePackedTexture(none, kKey).empty());
  // Only the width is raised past the limit; the buffer stays at one pixel.
  eng::RgbaImage wide = makeImage(1, 1, 1);
  wide.width = eng::kPackedTextureMaxSide + 1;
  EXPECT_TRUE(eng::encodePackedTexture(wide, kKey).empty());
  eng::RgbaImage shortBuffer = makeImage(4, 4, 1);
  // Leaves 63 bytes where 4 x 4 pixels need 64. Each of the three refusals logs one warning, hence
  // the count below.
  shortBuffer.rgba.pop_back();
  EXPECT_TRUE(eng::encodePackedTexture(shortBuffer, kKey).empty());
  EXPECT_EQ(log.warnings().size(), 3u);
}

TEST(PackedTexture, PremultiplyScalesColourByAlphaOnce) {
  eng::RgbaImage img;
  img.width = 3;
  img.height = 1;
  img.rgba = {200, 100, 50, 255, 200, 100, 51, 128, 255, 255, 255, 0};
  eng::premultiplyAlpha(img);
  EXPECT_TRUE(img.premultiplied);
  // Products are divided by 255 and rounded: 51 * 128 / 255 = 25.6 gives 26, and 100 * 128 / 255 =
  // 50.2 gives 50. Zero alpha clears the colour.
  const eng::MappedBytes expected = {200, 100, 50, 255, 100, 50, 26, 128, 0, 0, 0, 0};
  EXPECT_EQ(img.rgba, expected);
  // The flag set by the first call makes this one do nothing; otherwise the half-transparent
  // pixel's 100 would drop to about 50.
  eng::premultiplyAlpha(img);
  EXPECT_EQ(img.rgba, expected);
}

TEST(TextureKey, ParsesFourHexPartsOnly) {
  // Spaces around a part, either letter case and a missing 0x are all accepted.
  auto k = eng::parseTextureKey(" 0x1a2b3c4d, 5E6F7A8B,0X0 ,ffffffff");
  ASSERT_TRUE(k);
  EXPECT_EQ(*k, (eng::TextureKey{{0x1a2b3c4d, 0x5e6f7a8b, 0, 0xffffffff}}));
  // Refused are too few or too many parts, empty parts, a bare 0x, a space inside a part, and nine
  // digits, which exceed 32 bits.
  for (const char* bad : {"", "0x1,0x2,0x3", "0x1,0x2,0x3,0x4,0x5", "0x1,0x2,0x3,", "0x1,,0x3,0x4",
                          "0x123456789,0,0,0", "0xg,0,0,0", "0x,0,0,0", "1 2,3,4,5"}) {
    EXPECT_FALSE(eng::parseTextureKey(bad)) << bad;
  }
}

TEST(TextureKey, EnvironmentOverridesTheBuiltInKey) {
  eng::TextureKey builtIn = eng::builtInTextureKey();
  EXPECT_FALSE(builtIn == eng::TextureKey{});
  {
    test::ScopedEnv env("LUM_TEXTURE_KEY", std::nullopt);
    EXPECT_EQ(eng::defaultTextureKey(), builtIn);
  }
  {
    test::ScopedEnv env("LUM_TEXTURE_KEY", "0x1,0x2,0x3,0x4");
    EXPECT_EQ(eng::defaultTextureKey(), (eng::TextureKey{{1, 2, 3, 4}}));
  }
  {
    // Unusable text must not stop loading: the built-in key is used, and one warning names the
    // variable.
    test::ScopedEnv env("LUM_TEXTURE_KEY", "not a key");
    test::LogCapture log;
    EXPECT_EQ(eng::defaultTextureKey(), builtIn);
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_NE(log.warnings()[0].message.find("LUM_TEXTURE_KEY"), std::string::npos);
  }
}
