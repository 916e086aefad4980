/*
 * Covers reading particle settings from a property list, writing them back, and unpacking the
 * picture embedded in them as text. Small documents or a fixture are parsed, then fields and
 * warnings are compared. The tests draw a line between two kinds of trouble: a bad single setting
 * is brought into range and reported in the warnings, while a file that is not a particle file, or
 * a damaged picture, fails with an error text.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "FormatsTestData.h"
#include "engine/formats/Base64.h"
#include "engine/formats/Compression.h"
#include "engine/formats/ParticleConfig.h"

namespace {

// Adds the one key the parser insists on, so a case needs to give only the entry it tests. The
// entries must not hold maxParticles again, since the property list reader refuses duplicate keys.
std::string particleFile(const std::string& entries) {
  return "<plist><dict><key>maxParticles</key><integer>10</integer>" + entries + "</dict></plist>";
}

// A failed parse is recorded but does not stop the test; the caller then goes on with whatever the
// config holds.
eng::ParticleConfig parseOk(const std::string& xml) {
  eng::ParticleConfig c;
  std::string error;
  EXPECT_TRUE(eng::parseParticleConfig(xml, c, error)) << error;
  return c;
}

bool mentions(const std::vector<std::string>& warnings, const std::string& text) {
  for (const auto& w : warnings) {
    if (w.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

TEST(ParticleConfig, ReadsTheBurstFixture) {
  eng::ParticleConfig c = parseOk(readFormatsFixture("burst.plist"));
  EXPECT_TRUE(c.warnings.empty());
  EXPECT_EQ(c.configName, "bucket burst");
  EXPECT_EQ(c.maxParticles, 40);
  EXPECT_FLOAT_EQ(c.duration, 0.25f);
  EXPECT_EQ(c.emitterType, eng::ParticleEmitterType::Gravity);
  EXPECT_EQ(c.positionType, eng::ParticlePositionType::Relative);
  EXPECT_FLOAT_EQ(c.particleLifespan, 0.8f);
  EXPECT_FLOAT_EQ(c.particleLifespanVariance, 0.2f);
  EXPECT_FLOAT_EQ(c.emissionRate, 40 / 0.8f);  // not in the file: count over lifespan
  EXPECT_EQ(c.gravity, eng::Vec2(0, -600));
  EXPECT_FLOAT_EQ(c.speed, 320);
  EXPECT_EQ(c.sourcePosition, eng::Vec2(160, 240));
  EXPECT_EQ(c.sourcePositionVariance, eng::Vec2(20, 4));
  EXPECT_EQ(c.startColor, eng::Color4F(1, 0.9f, 0.5f, 1));
  EXPECT_EQ(c.finishColor, eng::Color4F(1, 0.6f, 0.2f, 0));
  EXPECT_EQ(c.startColorVariance, eng::Color4F(0, 0.1f, 0.1f, 0));
  EXPECT_FLOAT_EQ(c.startParticleSize, 24);
  // The fixture asks for the special value that ties the final size to the starting size, not for
  // a real size.
  EXPECT_FLOAT_EQ(c.finishParticleSize, eng::kParticleSizeOfStart);
  EXPECT_FLOAT_EQ(c.rotationEnd, 360);
  EXPECT_EQ(c.blendFuncSource, 770);
  EXPECT_EQ(c.blendFuncDestination, 1);
  EXPECT_TRUE(c.yCoordFlipped);
  EXPECT_FALSE(c.rotationIsDir);
  EXPECT_EQ(c.textureFileName, "star_particle.png");
  // A key with no field of its own is kept in extra and causes no warning.
  EXPECT_EQ(c.extra.size(), 1u);
  EXPECT_EQ(c.extra["designerVersion"], eng::Value("2"));

  std::vector<uint8_t> png;
  std::string error;
  ASSERT_TRUE(eng::decodeParticleTexture(c.textureImageData, png, error)) << error;
  // Must stop the test on a wrong size, because the fixed indexes below would otherwise read past
  // the end.
  ASSERT_EQ(png.size(), 72u);
  EXPECT_EQ(png[1], 'P');
  // A PNG has 8 signature bytes, then a 4-byte length and a 4-byte type, so the width fills bytes
  // 16 to 19. It is stored high byte first, which puts a small value in byte 19.
  EXPECT_EQ(png[19], 2);  // IHDR width: 2 pixels
  EXPECT_EQ(png[23], 2);  // IHDR height
}

TEST(ParticleConfig, OutOfRangeValuesAreBroughtIntoRange) {
  test::LogCapture log;
  struct Case {
    std::string entries;
    // A pointer to a member lets one table reach different float fields; it is applied to each
    // parsed config in the loop.
    float eng::ParticleConfig::*field;
    float expected;
    const char* warning;  // nullptr: silently taken
  };
  using P = eng::ParticleConfig;
  // Durations of -7, NaN and infinity all become -1, while -1 itself passes silently. A negative
  // variance loses its sign without a warning, as it describes a spread, but a negative speed is
  // kept. Large values stop at ten million either way: 1e30 becomes 1e7. The final size may go
  // down to -1, the starting size only to 0. Text that holds a number is accepted; other text or
  // an array gives 0 and a warning.
  const Case cases[] = {
      {"<key>duration</key><real>-1</real>", &P::duration, -1, nullptr},
      {"<key>duration</key><real>-7</real>", &P::duration, -1, "'duration' -7 is out of range"},
      {"<key>duration</key><real>nan</real>", &P::duration, -1, "'duration' is not a number (NaN)"},
      {"<key>duration</key><real>inf</real>", &P::duration, -1, "'duration' inf"},
      {"<key>particleLifespan</key><real>-2</real>", &P::particleLifespan, 0, "'particleLifespan'"},
      {"<key>speedVariance</key><real>-30</real>", &P::speedVariance, 30, nullptr},
      {"<key>speed</key><real>-30</real>", &P::speed, -30, nullptr},
      {"<key>speed</key><real>1e30</real>", &P::speed, 1e7f, "'speed' 1e+30 is out of range"},
      {"<key>angle</key><real>-inf</real>", &P::angle, -1e7f, "'angle'"},
      {"<key>finishParticleSize</key><real>-5</real>", &P::finishParticleSize, -1,
       "'finishParticleSize'"},
      {"<key>startParticleSize</key><real>-5</real>", &P::startParticleSize, 0,
       "'startParticleSize'"},
      {"<key>maxRadius</key><real>-5</real>", &P::maxRadius, 0, "'maxRadius'"},
      {"<key>speed</key><string> 12.5 </string>", &P::speed, 12.5f, nullptr},
      {"<key>speed</key><string>fast</string>", &P::speed, 0, "'speed' is not a number"},
      {"<key>speed</key><array/>", &P::speed, 0, "'speed' is not a number"},
  };
  for (const auto& c : cases) {
    eng::ParticleConfig cfg = parseOk(particleFile(c.entries));
    EXPECT_FLOAT_EQ(cfg.*c.field, c.expected) << c.entries;
    if (c.warning) {
      // The message is built only when the check fails, and then the warnings may be empty, hence
      // the test before taking the first.
      EXPECT_TRUE(mentions(cfg.warnings, c.warning))
          << c.entries << " -> " << (cfg.warnings.empty() ? "" : cfg.warnings[0]);
    } else {
      // Here a failure means that at least one warning exists, so the index is valid.
      EXPECT_TRUE(cfg.warnings.empty()) << c.entries << " -> " << cfg.warnings[0];
    }
  }
}

TEST(ParticleConfig, CountsColoursAndCodesAreClamped) {
  test::LogCapture log;
  // Written out in full because the helper would add a second maxParticles key.
  auto cfg = parseOk(
      "<plist><dict><key>maxParticles</key><real>-3</real>"
      "<key>startColorRed</key><real>1.5</real><key>startColorGreen</key><real>-0.5</real>"
      "<key>finishColorVarianceAlpha</key><real>-2</real>"
      "<key>emitterType</key><integer>2</integer><key>positionType</key><integer>9</integer>"
      "<key>blendFuncSource</key><integer>12345</integer>"
      "<key>blendFuncDestination</key><integer>771</integer></dict></plist>");
  EXPECT_EQ(cfg.maxParticles, 0);
  EXPECT_EQ(cfg.startColor.r, 1);
  EXPECT_EQ(cfg.startColor.g, 0);
  // The sign is dropped first, giving 2, and then the colour limit brings it down to 1. Clamping
  // alone would have given 0.
  EXPECT_EQ(cfg.finishColorVariance.a, 1);
  // Unknown codes are replaced by a fixed choice, not by the nearest valid one: 2 gives Gravity, 9
  // gives Free and the blend code 12345 gives 1.
  EXPECT_EQ(cfg.emitterType, eng::ParticleEmitterType::Gravity);
  EXPECT_EQ(cfg.positionType, eng::ParticlePositionType::Free);
  EXPECT_EQ(cfg.blendFuncSource, 1);
  EXPECT_EQ(cfg.blendFuncDestination, 771);
  for (const char* key :
       {"'maxParticles'", "'startColorRed'", "'startColorGreen'", "'finishColorVarianceAlpha'",
        "'emitterType'", "'positionType'", "'blendFuncSource'"}) {
    EXPECT_TRUE(mentions(cfg.warnings, key)) << key;
  }
  // Eight settings were given, and only the destination blend code 771 was acceptable as it stood.
  EXPECT_EQ(cfg.warnings.size(), 7u);
  EXPECT_EQ(log.warnings().size(), 7u);  // each is logged too

  auto many = parseOk("<plist><dict><key>maxParticles</key><real>1e12</real></dict></plist>");
  // The count is limited while still a floating-point number's worth of range: 1e12 would not fit
  // a 32-bit integer.
  EXPECT_EQ(many.maxParticles, eng::kParticleMaxCount);
  auto nan = parseOk("<plist><dict><key>maxParticles</key><real>nan</real></dict></plist>");
  EXPECT_EQ(nan.maxParticles, 0);
  EXPECT_FALSE(nan.warnings.empty());
}

TEST(ParticleConfig, NonParticleFilesAreRefused) {
  struct Case {
    std::string xml;
    const char* message;
  };
  // The last case is broken XML, which shows that the message of the property list reader is
  // passed on.
  const Case cases[] = {
      {"<plist><array/></plist>", "top level is not a dict"},
      {"<plist><dict><key>frames</key><dict/></dict></plist>", "no \"maxParticles\""},
      {"<plist><dict><key>maxParticles</key>", "the document ends inside"},
  };
  for (const auto& c : cases) {
    eng::ParticleConfig cfg;
    std::string error;
    EXPECT_FALSE(eng::parseParticleConfig(c.xml, cfg, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST(ParticleConfig, WriterRoundTripsEverySetting) {
  eng::ParticleConfig c = parseOk(readFormatsFixture("burst.plist"));
  // Changes settings that the fixture leaves unused, so that the round trip also covers radius
  // mode, negative rotation and the endless duration.
  c.emitterType = eng::ParticleEmitterType::Radius;
  c.maxRadius = 120.5f;
  c.minRadiusVariance = 3;
  c.rotatePerSecond = -45;
  c.rotationIsDir = true;
  c.emissionRate = 33.3f;
  c.duration = eng::kParticleForever;
  std::string xml, error;
  ASSERT_TRUE(eng::writeParticleConfig(c, xml, error)) << error;
  // As a double, 33.3f is about 33.299999, so the writer has to pick the short decimal that reads
  // back to the same float.
  EXPECT_NE(xml.find("<real>33.3</real>"), std::string::npos);
  eng::ParticleConfig back = parseOk(xml);
  EXPECT_TRUE(back.warnings.empty());
  // Whole-struct comparison through the written tree: every known key and the kept extras.
  EXPECT_EQ(eng::particleConfigToValue(back), eng::particleConfigToValue(c));
  EXPECT_EQ(back.emitterType, eng::ParticleEmitterType::Radius);
  EXPECT_FLOAT_EQ(back.maxRadius, 120.5f);
  EXPECT_EQ(back.textureImageData, c.textureImageData);
  EXPECT_EQ(back.extra, c.extra);
}

TEST(ParticleConfig, EmbeddedTextureRoundTripsAndRefusesBadData) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 1, 2, 3, 4, 5};
  std::vector<uint8_t> back;
  std::string error;
  ASSERT_TRUE(eng::decodeParticleTexture(eng::encodeParticleTexture(png), back, error)) << error;
  EXPECT_EQ(back, png);
  // A zlib stream is read as well as gzip.
  std::string zlibText =
      eng::base64Encode(eng::deflateBytes(png.data(), png.size(), eng::CompressedStream::Zlib));
  ASSERT_TRUE(eng::decodeParticleTexture(zlibText, back, error)) << error;
  EXPECT_EQ(back, png);

  std::vector<uint8_t> notPng = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0};
  std::string plainPng = eng::base64Encode(png);
  std::string truncated = eng::encodeParticleTexture(png);
  // Removing two whole groups of four characters keeps the base64 valid, so the fault shows up in
  // the compressed stream and not in the text.
  truncated.resize(truncated.size() - 8);
  struct Case {
    std::string text;
    const char* message;
  };
  // The cases follow the stages of decoding: missing text, text that is not base64, bytes that are
  // not compressed, a compressed stream cut short, and a sound stream whose content is no PNG.
  const Case cases[] = {
      {"", "no data"},
      {"@@@@", "base64: invalid character"},
      {plainPng, "damaged"},
      {truncated, "ends early"},
      {eng::encodeParticleTexture(notPng), "not a PNG"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(eng::decodeParticleTexture(c.text, back, error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    // The first case starts with the PNG of the success above still in back, so a failure has to
    // clear old content too.
    EXPECT_TRUE(back.empty());
  }
}

TEST(ParticleConfig, EmbeddedTextureCannotInflateWithoutLimit) {
  // One byte over the limit. The zeros shrink to very little, which is why the limit must apply to
  // the output and not to the size of the text.
  std::vector<uint8_t> huge(eng::kParticleTextureMaxBytes + 1, 0);
  huge[0] = 0x89;
  std::string text = eng::encodeParticleTexture(huge);
  EXPECT_LT(text.size(), 200000u);  // a small file claiming a big picture
  std::vector<uint8_t> back;
  std::string error;
  EXPECT_FALSE(eng::decodeParticleTexture(text, back, error));
  EXPECT_NE(error.find("beyond the limit"), std::string::npos) << error;
}
