#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/label/Label.h"
#include "engine/label/LabelAtlas.h"
#include "render/RenderFixture.h"

namespace {

// Debian's fonts-dejavu-core (installed with the project's packages).
const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const eng::Color4B kBlack{0, 0, 0, 255};

class LabelTest : public RenderTest {
 protected:
  // Lit pixels inside the rectangle (design units, y up) of the last frame.
  int litIn(float x0, float y0, float x1, float y1, int threshold = 100) {
    int n = 0;
    for (int y = int(y0); y < int(y1); ++y)
      for (int x = int(x0); x < int(x1); ++x) {
        eng::Color4B p = at(float(x), float(y));
        if (p.r > threshold || p.g > threshold || p.b > threshold) ++n;
      }
    return n;
  }
};

TEST_F(LabelTest, TrueTypeTextIsDrawnInsideItsBoxAndRebuiltOnlyOnChange) {
  eng::Label* l = eng::Label::createWithTTF("88", kFont, 30);
  ASSERT_NE(l->getTexture(), nullptr);
  eng::Size size = l->getContentSize();
  EXPECT_GT(size.width, 20);
  EXPECT_GT(size.height, 25);
  // With the anchor at the lower left corner, the text box starts exactly at the position, and the
  // rectangles below follow from it.
  l->setAnchorPoint({0, 0});
  l->setPosition(10, 10);
  scene->addChild(l);
  frame();
  EXPECT_GT(litIn(10, 10, 10 + size.width, 10 + size.height), 50);
  EXPECT_EQ(litIn(0, 0, kW, 10), 0);
  // Starts one unit past the box's right edge, 10 + width + 1, which leaves room for a fractional
  // width.
  EXPECT_EQ(litIn(11 + size.width, 0, kW, kH), 0);

  eng::RefPtr<eng::Texture> before = l->getTexture();  // kept, so a new one differs
  l->setString("88");
  // White has to be the colour the label already had, or the texture would change here.
  l->setTextColor({255, 255, 255, 255});
  frame();
  EXPECT_EQ(l->getTexture(), before.get());  // nothing changed: same texture
  l->setString("1");
  // The new texture is there without a frame being drawn in between.
  EXPECT_NE(l->getTexture(), before.get());
  EXPECT_LT(l->getContentSize().width, size.width);

  // Read and rewritten without knowing the kind of label.
  eng::TextHolder* text = l;
  EXPECT_EQ(text->getString(), "1");
  text->setString("");
  // Empty text has no texture at all, so callers have to expect null here.
  EXPECT_EQ(l->getTexture(), nullptr);
  EXPECT_EQ(l->getContentSize().width, 0);
}

TEST_F(LabelTest, OutlineWidensTheTextInItsOwnColour) {
  eng::Label* plain = eng::Label::createWithTTF("I", kFont, 40);
  eng::Label* outlined = eng::Label::createWithTTF("I", kFont, 40);
  outlined->setTextColor({0, 0, 0, 255});
  outlined->enableOutline({255, 128, 0, 255}, 4);
  // An outline of 4 adds to both sides, 2 x 4 = 8. The tolerance of 1 allows for rounding.
  EXPECT_NEAR(outlined->getContentSize().width, plain->getContentSize().width + 8, 1);
  outlined->setAnchorPoint({0.5f, 0.5f});
  outlined->setPosition(48, 64);
  scene->addChild(outlined);
  frame();
  // The glyph's middle is the black fill; just beside the stem the orange outline shows.
  bool orange = false;
  // Walks across the middle of the glyph and stops at the first orange pixel. The limits bracket
  // (255, 128, 0) loosely because edge pixels are blended.
  for (int x = 30; x < 66 && !orange; ++x) {
    eng::Color4B p = at(float(x), 64);
    orange = p.r > 200 && p.g > 90 && p.g < 170 && p.b < 60;
  }
  EXPECT_TRUE(orange);
  EXPECT_TRUE(near(at(48, 64), kBlack, 40));
}

TEST_F(LabelTest, TextAlignsInsideFixedDimensions) {
  eng::Label* l = eng::Label::createWithTTF("8", kFont, 20, {80, 100}, eng::TextHAlignment::Right,
                                            eng::TextVAlignment::Bottom);
  // With fixed dimensions the content size is the given box, not the extent of the text. At (8, 8)
  // it covers x 8 to 88 and y 8 to 108.
  EXPECT_EQ(l->getContentSize(), eng::Size(80, 100));
  l->setAnchorPoint({0, 0});
  l->setPosition(8, 8);
  scene->addChild(l);
  frame();
  EXPECT_GT(litIn(58, 8, 88, 38), 20);  // bottom right
  EXPECT_EQ(litIn(8, 40, 88, 108), 0);
  EXPECT_EQ(litIn(8, 8, 50, 108), 0);
  // Changing the alignment of a label already drawn must move the text on the next frame.
  l->setAlignment(eng::TextHAlignment::Left, eng::TextVAlignment::Top);
  frame();
  EXPECT_GT(litIn(8, 78, 38, 108), 20);  // top left
  EXPECT_EQ(litIn(8, 8, 88, 70), 0);
}

TEST_F(LabelTest, AtlasLabelDrawsGlyphsFromTheCharacterMap) {
  // Map of four 10 × 12 glyphs in one row, '0' to '3', each a solid colour.
  const eng::Color4B glyph[4] = {
      {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
  std::vector<uint8_t> px(40 * 12 * 4);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 40; ++x) {
      uint8_t* p = &px[(y * 40 + x) * 4];
      const eng::Color4B& c = glyph[x / 10];
      p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
    }
  eng::TextureCache::getInstance().addTexture(
      eng::Texture::createWithRGBA(px.data(), 40, 12, false), "digits.png");
  eng::LabelAtlas* l = eng::LabelAtlas::create("2193", "digits.png", 10, 12, '0');
  ASSERT_NE(l, nullptr);
  // Solid cells take their whole width, with a small gap between characters.
  const float gap = 10 * eng::LabelAtlas::kGlyphGap;
  EXPECT_FLOAT_EQ(l->getContentSize().width, 40 + 3 * gap);
  l->setAnchorPoint({0, 0});
  l->setPosition(20, 20);
  scene->addChild(l);
  frame();
  EXPECT_TRUE(near(at(25, 26), glyph[2]));
  EXPECT_TRUE(near(at(35, 26), glyph[1]));
  EXPECT_TRUE(near(at(45, 26), kBlack));  // '9' is not in the map: a gap
  EXPECT_TRUE(near(at(55, 26), glyph[3]));
  eng::TextHolder* text = l;
  text->setString("0");
  EXPECT_EQ(l->getContentSize(), eng::Size(10, 12));
  frame();
  EXPECT_TRUE(near(at(25, 26), glyph[0]));
  EXPECT_TRUE(near(at(35, 26), kBlack));
}

// A narrow glyph takes only the width it shows: "11" reads as one number, not "1 1".
TEST_F(LabelTest, AtlasGlyphsTakeTheWidthTheyShow) {
  // '0' fills its 10-pixel cell, '1' shows only columns 4 to 5.
  std::vector<uint8_t> px(20 * 12 * 4, 0);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 20; ++x)
      if (x < 10 || x == 14 || x == 15) px[(y * 20 + x) * 4 + 3] = 255;
  eng::TextureCache::getInstance().addTexture(
      eng::Texture::createWithRGBA(px.data(), 20, 12, false), "narrow.png");
  eng::LabelAtlas* l = eng::LabelAtlas::create("101", "narrow.png", 10, 12, '0');
  ASSERT_NE(l, nullptr);
  const float gap = 10 * eng::LabelAtlas::kGlyphGap;
  const std::vector<eng::Rect> glyphs = l->getGlyphRects();
  ASSERT_EQ(glyphs.size(), 3u);
  EXPECT_FLOAT_EQ(glyphs[0].size.width, 2);
  EXPECT_FLOAT_EQ(glyphs[1].origin.x, 2 + gap);
  EXPECT_FLOAT_EQ(glyphs[1].size.width, 10);
  EXPECT_FLOAT_EQ(glyphs[2].origin.x, 12 + 2 * gap);
  EXPECT_FLOAT_EQ(l->getContentSize().width, 14 + 2 * gap);
}

}  // namespace
