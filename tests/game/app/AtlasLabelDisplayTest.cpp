// Character-atlas labels on a half-size and a full-size screen: the start-up's display set-up
// with the generated resources, drawn by the software renderer. The game gives glyph sizes in
// design units, so both screens must show the same digits in the same places.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/HeadlessDriver.h"
#include "engine/io/FileUtils.h"
#include "engine/label/LabelAtlas.h"
#include "engine/render/OffscreenCanvas.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/DisplaySetup.h"

namespace game {
namespace {

// A glyph cell cut into kCols × kRows blocks, each the mean brightness (0..255) of the pixels
// whose centres fall in it.
constexpr int kCols = 6, kRows = 8;
using GlyphLook = std::array<double, kCols * kRows>;

struct AtlasLabel {
  const char* file;
  int glyphW, glyphH;
  char first;
  const char* text;
  int fullSizePixelsWide;  // the xxhdpi copy
};

// The labels as the game creates them.
const AtlasLabel kLabels[] = {
    {"number_score.png", 34, 44, '0', "120", 340},
    {"number_shooter.png", 40, 60, '0', "35", 400},
    {"number_vortex_bomb.png", 38, 50, '0', "49", 380},
    {"number_play_target.png", 34, 44, '/', "/7", 374},
};

class AtlasLabelDisplay : public testing::Test {
 protected:
  void SetUp() override { savedPaths_ = eng::FileUtils::getInstance().getSearchPaths(); }
  void TearDown() override {
    auto& director = eng::Director::getInstance();
    director.setRenderer(nullptr);
    director.reset();
    director.setContentScaleFactor(1);
    director.getView().setFrameSize(1536, 2048);
    director.getView().setDesignResolutionSize(1536, 2048, eng::ResolutionPolicy::NoBorder);
    eng::TextureCache::getInstance().removeAllTextures();
    eng::FileUtils::getInstance().setSearchPaths(savedPaths_);
  }

  // Sets up a frame as start-up does, draws the label at the centre of the visible area and
  // returns the look of each of its glyph cells. `texturePixelsWide` gets the loaded atlas width.
  std::vector<GlyphLook> draw(float frameW, float frameH, const AtlasLabel& l,
                              int* texturePixelsWide) {
    auto& director = eng::Director::getInstance();
    director.reset();
    eng::TextureCache::getInstance().removeAllTextures();
    director.getView().setFrameSize(frameW, frameH);
    applyDisplaySetup();
    auto canvas = eng::OffscreenCanvas::create(static_cast<int>(frameW), static_cast<int>(frameH));
    if (!canvas) return {};
    director.setRenderer(&canvas->getRenderer());
    eng::Scene* scene = eng::Scene::create();
    director.runWithScene(scene);

    eng::LabelAtlas* label = eng::LabelAtlas::create(l.text, l.file, l.glyphW, l.glyphH, l.first);
    const eng::Rect visible = director.getView().getVisibleRect();
    const eng::Vec2 centre{visible.getMidX(), visible.getMidY()};
    label->setPosition(centre);
    scene->addChild(label);
    *texturePixelsWide = label->getTexture() ? label->getTexture()->getPixelsWide() : 0;
    eng::HeadlessDriver(60).step();

    // Each glyph where the label drew it (glyphs take the width they show).
    const std::vector<eng::Rect> rects = label->getGlyphRects();
    const size_t glyphs = rects.size();
    std::vector<GlyphLook> sum(glyphs), count(glyphs);
    const eng::View& view = director.getView();
    for (int py = 0; py < canvas->getHeight(); ++py) {
      for (int px = 0; px < canvas->getWidth(); ++px) {
        const eng::Vec2 d = label->convertToNodeSpace(view.frameToDesign({px + 0.5f, py + 0.5f}));
        size_t g = glyphs;
        for (size_t i = 0; i < glyphs; ++i)
          if (rects[i].containsPoint(d)) g = i;
        if (g == glyphs) continue;
        const double gx = (d.x - rects[g].getMinX()) / rects[g].size.width;
        const double gy = (d.y - rects[g].getMinY()) / rects[g].size.height;
        if (gx < 0 || gy < 0 || gx >= 1 || gy >= 1) continue;
        const auto block =
            static_cast<size_t>(gx * kCols) + kCols * static_cast<size_t>(gy * kRows);
        const eng::Color4B c = canvas->pixelAt(px, py);
        sum[g][block] += (c.r + c.g + c.b) / 3.0;
        count[g][block] += 1;
      }
    }
    for (size_t g = 0; g < glyphs; ++g)
      for (size_t b = 0; b < sum[g].size(); ++b)
        if (count[g][b] > 0) sum[g][b] /= count[g][b];
    director.setRenderer(nullptr);
    return sum;
  }

  static double meanDifference(const GlyphLook& a, const GlyphLook& b) {
    double d = 0;
    for (size_t i = 0; i < a.size(); ++i) d += std::abs(a[i] - b[i]);
    return d / static_cast<double>(a.size());
  }
  static double meanBrightness(const GlyphLook& a) {
    double s = 0;
    for (double v : a) s += v;
    return s / static_cast<double>(a.size());
  }

  std::vector<std::string> savedPaths_;
};

TEST_F(AtlasLabelDisplay, HalfSizeScreenShowsTheSameGlyphsAsFullSize) {
  for (const AtlasLabel& l : kLabels) {
    SCOPED_TRACE(std::string(l.file) + " \"" + l.text + "\"");
    int fullWide = 0, halfWide = 0;
    const std::vector<GlyphLook> full = draw(1080, 1920, l, &fullWide);
    const std::vector<GlyphLook> half = draw(720, 1280, l, &halfWide);
    EXPECT_EQ(fullWide, l.fullSizePixelsWide);
    EXPECT_EQ(halfWide, l.fullSizePixelsWide / 2) << "the xhdpi set's own copy";
    ASSERT_EQ(full.size(), std::string(l.text).size());
    ASSERT_EQ(half.size(), full.size());
    for (size_t g = 0; g < full.size(); ++g) {
      SCOPED_TRACE(std::string("glyph '") + l.text[g] + "'");
      EXPECT_GT(meanBrightness(full[g]), 25) << "the glyph shows";
      // Glyphs are cut to the width they show, so each block spans fewer of the half-size
      // set's pixels than a whole cell's did: the two sets agree a little less closely.
      const double own = meanDifference(half[g], full[g]);
      EXPECT_LT(own, 16);
      // And it is nearer its own glyph than any other glyph of the label.
      for (size_t o = 0; o < full.size(); ++o) {
        if (l.text[o] == l.text[g]) continue;
        EXPECT_LT(own, meanDifference(half[g], full[o])) << "against '" << l.text[o] << "'";
      }
    }
  }
}

}  // namespace
}  // namespace game
