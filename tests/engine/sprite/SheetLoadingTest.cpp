/*
 * Builds a keyed packed sheet and its frame list on disk, loads them back through the texture and
 * sprite frame caches, and checks the pixels, sizes and warnings that result. SetUp encodes the
 * sheet, points the search path at the temporary folder and hands over the key, so the tests refer
 * to files by bare name. The caches, search paths and director are shared singletons: a test that
 * switches a mode or scale puts it back, and the key is set anew before each test.
 */
#include <gtest/gtest.h>

#include "engine/formats/PackedTexture.h"
#include "engine/formats/SpriteFrameList.h"
#include "engine/io/FileUtils.h"
#include "render/RenderFixture.h"
#include "support/TestFolders.h"
#include "support/TestPictures.h"

namespace {

const eng::Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlack{0, 0, 0, 255};
// The encoder and the texture cache are both given this value; the second test changes one part to
// make them disagree.
const eng::TextureKey kKey{{0x1234, 0x5678, 0x9abc, 0xdef0}};

// A packed sheet and its frame list in a folder on the search path: a 32 × 16 sheet with
// "up.png" (4 × 8, red over green) stored turned at (0, 0), and "trim.png", a red 4 × 4
// kept part of an 8 × 8 picture, at (16, 0).
class SheetLoadingTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    eng::RgbaImage sheet;
    sheet.width = 32;
    sheet.height = 16;
    // Pixels that no put() call touches stay transparent black, so a frame read from the wrong
    // place shows up as missing colour.
    sheet.rgba.assign(sheet.byteSize(), 0);
    // Four bytes per pixel, row by row from the top: (16, 0) starts at byte 64 and (3, 2) at (2 *
    // 32 + 3) * 4 = 268.
    auto put = [&](int x, int y, eng::Color4B c) {
      uint8_t* p = &sheet.rgba[(y * 32 + x) * 4];
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    };
    // Upright (u, v) of "up.png" is at sheet column 0 + 8 - 1 - v, row 0 + u.
    for (int v = 0; v < 8; ++v)
      for (int u = 0; u < 4; ++u) put(7 - v, u, v < 4 ? kRed : kGreen);
    for (int y = 0; y < 4; ++y)
      for (int x = 16; x < 20; ++x) put(x, y, kRed);
    test::writeFile(dir / "sheet.pvr.ccz", bytes(eng::encodePackedTexture(sheet, kKey)));

    eng::SpriteFrameList list;
    list.format = 3;  // the format with aliases
    list.textureFileName = "sheet.pvr.ccz";
    list.textureSize = {32, 16};
    // The offset runs from the centre of the 8 × 8 picture to the centre of the kept part, with y
    // upwards: (4 + 2, 4 - 2) = (6, 2), so the part covers x 4 to 8 and y 0 to 4.
    list.frames.push_back({"trim.png", {16, 0, 4, 4}, false, {2, -2}, {8, 8}, {}});
    // The rectangle gives the upright size, 4 × 8, although the turned pixels fill 8 columns and 4
    // rows of the sheet.
    list.frames.push_back({"up.png", {0, 0, 4, 8}, true, {0, 0}, {4, 8}, {"up_alias.png"}});
    std::string text, error;
    ASSERT_TRUE(eng::writeSpriteFrameList(list, text, error)) << error;
    test::writeFile(dir / "sheet.plist", text);
    eng::FileUtils::getInstance().setSearchPaths({dir.path()});
    eng::TextureCache::getInstance().setPackedTextureKeyPart(0, kKey.part[0]);
    eng::TextureCache::getInstance().setPackedTextureKeyPart(1, kKey.part[1]);
    eng::TextureCache::getInstance().setPackedTextureKeyPart(2, kKey.part[2]);
    eng::TextureCache::getInstance().setPackedTextureKeyPart(3, kKey.part[3]);
  }
  // The folder itself is deleted later, with the fixture's members, so the search path stops
  // naming it first.
  void TearDown() override {
    eng::FileUtils::getInstance().setSearchPaths({});
    RenderTest::TearDown();
  }
  // Both iterators fix the length, so zero bytes in the encoded sheet do not end the string early.
  static std::string bytes(const std::vector<uint8_t>& v) { return {v.begin(), v.end()}; }

  test::TempFolder dir;
};

TEST_F(SheetLoadingTest, PackedSheetFramesDrawUprightAndTrimmed) {
  auto& frames = eng::SpriteFrameCache::getInstance();
  ASSERT_TRUE(frames.addSpriteFramesWithFile("sheet.plist", "sheet.pvr.ccz"));
  ASSERT_NE(eng::TextureCache::getInstance().getTextureForKey("sheet.pvr.ccz"), nullptr);
  EXPECT_TRUE(frames.hasSpriteFrame("up_alias.png"));

  eng::Sprite* up = eng::Sprite::createWithSpriteFrameName("up.png");
  // With the anchor at the corner, the position is the sprite's lower-left point: it covers x 10
  // to 30 and y 10 to 50, split at y 30.
  up->setAnchorPoint({0, 0});
  up->setPosition(10, 10);
  up->setScale(5);  // 20 × 40
  scene->addChild(up);
  eng::Sprite* trim = eng::Sprite::createWithSpriteFrameName("trim.png");
  EXPECT_EQ(trim->getContentSize(), eng::Size(8, 8));
  trim->setAnchorPoint({0, 0});
  trim->setPosition(50, 60);
  trim->setScale(5);  // a 40 × 40 box; the kept part in its bottom-right quarter
  scene->addChild(trim);
  frame();
  // A turn in the wrong direction would swap these two colours.
  EXPECT_TRUE(near(at(20, 40), kRed));    // top half of "up.png"
  EXPECT_TRUE(near(at(20, 20), kGreen));  // bottom half
  // The kept part lands at x 50 + 4 * 5 = 70 to 90 and y 60 to 80; the next two points lie inside
  // the box but to the left of it and above it.
  EXPECT_TRUE(near(at(80, 70), kRed));
  EXPECT_TRUE(near(at(60, 70), kBlack));
  EXPECT_TRUE(near(at(80, 90), kBlack));

  // Sizes are in design units: with half-size resources a frame covers twice the units.
  eng::Director::getInstance().setContentScaleFactor(0.5f);
  // 4 / 0.5 = 8 and 8 / 0.5 = 16.
  EXPECT_EQ(eng::Sprite::createWithSpriteFrameName("up.png")->getContentSize(), eng::Size(8, 16));
  eng::Director::getInstance().setContentScaleFactor(1);

  // Removal goes by the list's file name and must take the aliases along with the frames; the
  // texture has its own key and its own removal below.
  frames.removeSpriteFramesFromFile("sheet.plist");
  EXPECT_FALSE(frames.hasSpriteFrame("up.png"));
  EXPECT_FALSE(frames.hasSpriteFrame("up_alias.png"));
  eng::TextureCache::getInstance().removeTextureForKey("sheet.pvr.ccz");
  EXPECT_EQ(eng::TextureCache::getInstance().getTextureForKey("sheet.pvr.ccz"), nullptr);
}

TEST_F(SheetLoadingTest, ASheetThatCannotBeReadIsReportedByNameAndSkipped) {
  test::LogCapture log;
  eng::TextureCache::getInstance().setPackedTextureKeyPart(2, 0);  // wrong key
  EXPECT_EQ(eng::TextureCache::getInstance().addImage("sheet.pvr.ccz"), nullptr);
  // The list is readable here, but without its texture none of its frames may be registered, as
  // the count of 0 below confirms.
  EXPECT_FALSE(
      eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("sheet.plist", "sheet.pvr.ccz"));
  test::writeFile(dir / "cut.pvr.ccz", test::readFile(dir / "sheet.pvr.ccz").substr(0, 40));
  EXPECT_EQ(eng::TextureCache::getInstance().addImage("cut.pvr.ccz"), nullptr);
  EXPECT_FALSE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("nothing.plist",
                                                                            "sheet.pvr.ccz"));
  // Gathered with |= over all warnings, so neither their order nor their number matters.
  bool namedSheet = false, namedCut = false;
  for (const auto& l : log.warnings()) {
    namedSheet |= l.message.find("\"sheet.pvr.ccz\"") != std::string::npos;
    namedCut |= l.message.find("\"cut.pvr.ccz\"") != std::string::npos;
  }
  EXPECT_TRUE(namedSheet);
  EXPECT_TRUE(namedCut);
  EXPECT_EQ(eng::SpriteFrameCache::getInstance().getSpriteFrameCount(), 0u);
  // A sprite of a frame that never arrived shows nothing and has no size.
  eng::Sprite* s = eng::Sprite::createWithSpriteFrameName("up.png");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->getContentSize(), eng::Size());
}

// Measuring instead of decoding: the same frames and sizes, no pixels, nothing drawn; a cut
// sheet is still refused by name, and a picture file is measured from its header.
TEST_F(SheetLoadingTest, MeasuredSheetsAndPicturesKeepTheirSizesButDrawNothing) {
  auto& textures = eng::TextureCache::getInstance();
  ASSERT_TRUE(test::writePng(dir / "pic.png", 12, 6, {{0, 0, 12, 6, kRed}}));
  // Decoded once for its alpha flag, then dropped, so that the measured load below cannot be
  // answered from the cache.
  eng::Texture* decoded = textures.addImage("sheet.pvr.ccz");
  ASSERT_NE(decoded, nullptr);
  const bool decodedPremultiplied = decoded->hasPremultipliedAlpha();
  textures.removeAllTextures();
  textures.setMeasureOnly(true);
  auto& frames = eng::SpriteFrameCache::getInstance();
  ASSERT_TRUE(frames.addSpriteFramesWithFile("sheet.plist", "sheet.pvr.ccz"));
  eng::Texture* sheet = textures.getTextureForKey("sheet.pvr.ccz");
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->isMeasuredOnly());
  EXPECT_EQ(sheet->getContentSizeInPixels(), eng::Size(32, 16));
  EXPECT_EQ(sheet->hasPremultipliedAlpha(), decodedPremultiplied);
  eng::Texture* pic = textures.addImage("pic.png");
  ASSERT_NE(pic, nullptr);
  EXPECT_TRUE(pic->isMeasuredOnly());
  EXPECT_EQ(pic->getContentSizeInPixels(), eng::Size(12, 6));

  eng::Sprite* up = eng::Sprite::createWithSpriteFrameName("up.png");
  // The frame sizes come from the list, so they hold without pixels.
  EXPECT_EQ(up->getContentSize(), eng::Size(4, 8));
  EXPECT_EQ(eng::Sprite::createWithSpriteFrameName("trim.png")->getContentSize(), eng::Size(8, 8));
  up->setAnchorPoint({0, 0});
  up->setPosition(10, 10);
  up->setScale(5);
  scene->addChild(up);
  frame();
  // The first test finds red at this very point with the same placement.
  EXPECT_TRUE(near(at(20, 40), kBlack));

  {
    test::LogCapture log;
    test::writeFile(dir / "cut.pvr.ccz", test::readFile(dir / "sheet.pvr.ccz").substr(0, 40));
    EXPECT_EQ(textures.addImage("cut.pvr.ccz"), nullptr);
    // Fatal, because back() on an empty vector is undefined.
    ASSERT_FALSE(log.warnings().empty());
    EXPECT_NE(log.warnings().back().message.find("\"cut.pvr.ccz\""), std::string::npos);
  }
  // The mode goes off and the measured textures go out before the last check, which needs
  // "pic.png" to be loaded afresh.
  textures.setMeasureOnly(false);
  frames.removeSpriteFramesFromFile("sheet.plist");
  textures.removeAllTextures();
  EXPECT_FALSE(textures.addImage("pic.png")->isMeasuredOnly());
}

}  // namespace
