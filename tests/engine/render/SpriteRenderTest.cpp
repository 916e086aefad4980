#include <SDL_image.h>

#include <cstdio>
#include <string>

#include "engine/render/Screenshot.h"
#include "render/RenderFixture.h"

using eng::Color4B;
using eng::Sprite;
using eng::Vec2;

namespace {

const Color4B kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kGreen{0, 255, 0, 255},
    kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

using SpriteRenderTest = RenderTest;

TEST_F(SpriteRenderTest, SpriteCoversItsRectangleAroundTheAnchor) {
  Sprite* s = solidSprite(10, 20, kRed, {30, 40});  // centre anchor: x 25..35, y 30..50
  scene->addChild(s);
  frame();
  EXPECT_TRUE(near(at(25.5f, 30.5f), kRed));
  EXPECT_TRUE(near(at(34.5f, 49.5f), kRed));
  EXPECT_TRUE(near(at(24.5f, 40), kBlack));
  EXPECT_TRUE(near(at(35.5f, 40), kBlack));
  EXPECT_TRUE(near(at(30, 29.5f), kBlack));
  EXPECT_TRUE(near(at(30, 50.5f), kBlack));

  s->setAnchorPoint({0, 0});  // now x 30..40, y 40..60
  frame();
  EXPECT_TRUE(near(at(30.5f, 40.5f), kRed));
  EXPECT_TRUE(near(at(39.5f, 59.5f), kRed));
  EXPECT_TRUE(near(at(29.5f, 45), kBlack));
  EXPECT_TRUE(near(at(35, 39.5f), kBlack));
}

TEST_F(SpriteRenderTest, DesignUnitsMapThroughTheViewFit) {
  // Design area twice the frame in both directions: half a pixel per unit, y up.
  eng::Director::getInstance().getView().setDesignResolutionSize(kW * 2, kH * 2,
                                                                 eng::ResolutionPolicy::NoBorder);
  Sprite* s = solidSprite(20, 20, kGreen, {0, 0});
  s->setAnchorPoint({0, 0});
  scene->addChild(s);
  frame();
  EXPECT_TRUE(near(canvas->pixelAt(1, kH - 2), kGreen));
  EXPECT_TRUE(near(canvas->pixelAt(9, kH - 10), kGreen));
  EXPECT_TRUE(near(canvas->pixelAt(11, kH - 5), kBlack));
  EXPECT_TRUE(near(canvas->pixelAt(5, kH - 12), kBlack));
}

TEST_F(SpriteRenderTest, DrawingFollowsZOrderAndVisibility) {
  Sprite* top = solidSprite(20, 20, kRed, {30, 30});
  Sprite* under = solidSprite(20, 20, kBlue, {40, 40});
  scene->addChild(top, 1);
  scene->addChild(under, 0);
  // A child below its parent (z < 0) and one above it.
  Sprite* behind = solidSprite(8, 8, kGreen, {0, 0});
  behind->setAnchorPoint({0, 0});
  top->addChild(behind, -1);
  Sprite* front = solidSprite(4, 4, kWhite, {20, 20});
  front->setAnchorPoint({1, 1});
  top->addChild(front, 1);
  frame();
  EXPECT_TRUE(near(at(35, 35), kRed));    // overlap: higher z wins though added first
  EXPECT_TRUE(near(at(45, 45), kBlue));   // under's own corner
  EXPECT_TRUE(near(at(21, 21), kRed));    // behind the parent: hidden
  EXPECT_TRUE(near(at(39, 39), kWhite));  // in front of the parent
  top->setVisible(false);                 // hides its children too
  frame();
  EXPECT_TRUE(near(at(21, 21), kBlack));
  EXPECT_TRUE(near(at(39, 39), kBlue));
  EXPECT_TRUE(near(at(25, 25), kBlack));
}

TEST_F(SpriteRenderTest, OpacityCascadesAndColourTintsPerTheNodeFlags) {
  eng::Node* parent = eng::Node::create();
  scene->addChild(parent);
  Sprite* s = solidSprite(10, 10, kWhite, {20, 20});
  parent->addChild(s);
  parent->setOpacity(128);
  s->setOpacity(128);
  parent->setCascadeOpacityEnabled(true);
  frame();
  EXPECT_TRUE(near(at(20, 20), {64, 64, 64, 255}));  // 0.5 × 0.5 over black
  parent->setCascadeOpacityEnabled(false);
  frame();
  EXPECT_TRUE(near(at(20, 20), {128, 128, 128, 255}));

  s->setOpacity(255);
  s->setColor({255, 128, 0});  // tint
  parent->setColor({0, 255, 255});
  frame();
  EXPECT_TRUE(near(at(20, 20), {255, 128, 0, 255}));
  parent->setCascadeColorEnabled(true);  // now the parent's colour multiplies in
  frame();
  EXPECT_TRUE(near(at(20, 20), {0, 128, 0, 255}));
}

TEST_F(SpriteRenderTest, TranslucentTexelsBlendOverWhatIsBelow) {
  scene->addChild(solidSprite(40, 40, kBlue, {40, 40}));
  Sprite* glass = solidSprite(20, 20, {255, 0, 0, 128}, {40, 40});
  scene->addChild(glass);
  frame();
  EXPECT_TRUE(near(at(40, 40), {128, 0, 127, 255}));
  glass->setOpacity(128);  // texel alpha × opacity
  frame();
  EXPECT_TRUE(near(at(40, 40), {64, 0, 191, 255}));
}

TEST_F(SpriteRenderTest, RotationTurnsAboutTheAnchorAndNestsWithScale) {
  Sprite* bar = solidSprite(30, 4, kRed, {48, 64});
  bar->setRotation(90);  // clockwise about its centre: now 4 wide, 30 tall
  scene->addChild(bar);
  frame();
  EXPECT_TRUE(near(at(48, 64 + 13), kRed));
  EXPECT_TRUE(near(at(48, 64 - 13), kRed));
  EXPECT_TRUE(near(at(48 + 10, 64), kBlack));

  // Anchor at the left end: the bar swings about that end.
  bar->setAnchorPoint({0, 0.5f});
  frame();
  EXPECT_TRUE(near(at(48, 64 - 25), kRed));
  EXPECT_TRUE(near(at(48, 64 + 5), kBlack));

  // Parent stretched along its own x, then turned a quarter turn anticlockwise: the bar
  // (along the parent's x) doubles in length and points up; its thickness stays.
  eng::Node* parent = eng::Node::create();
  parent->setPosition(48, 10);
  parent->setRotation(-90);
  parent->setScale(2, 1);
  bar->removeFromParent();
  bar = solidSprite(30, 4, kRed, {0, 0});
  bar->setAnchorPoint({0, 0.5f});
  parent->addChild(bar);
  scene->addChild(parent);
  frame();
  // bar from (48,10) up to (48,70), x 46..50
  EXPECT_TRUE(near(at(48, 12), kRed));
  EXPECT_TRUE(near(at(48, 68), kRed));
  EXPECT_TRUE(near(at(48, 72), kBlack));
  EXPECT_TRUE(near(at(52, 40), kBlack));
  EXPECT_TRUE(near(at(44, 40), kBlack));
}

// A 2 × 3 picture of six colours (each a 4 × 4 texel block), stored on a sheet a quarter
// turn clockwise.
TEST_F(SpriteRenderTest, RotatedSheetFrameIsDrawnUpright) {
  const Color4B pic[3][2] = {// rows from the top
                             {kRed, kGreen},
                             {kBlue, kWhite},
                             {{255, 255, 0, 255}, {0, 255, 255, 255}}};
  // Sheet 32 × 16 with the picture's region at (16, 4), 12 wide × 8 tall. A clockwise
  // turn sends picture block (col c, row r) to region block (col 2 - r, row c).
  const int kSheetW = 32, kSheetH = 16, kB = 4;
  std::vector<uint8_t> sheet(kSheetW * kSheetH * 4, 0);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 2; ++c)
      for (int i = 0; i < kB * kB; ++i) {
        int x = 16 + (2 - r) * kB + i % kB, y = 4 + c * kB + i / kB;
        uint8_t* p = &sheet[(y * kSheetW + x) * 4];
        p[0] = pic[r][c].r, p[1] = pic[r][c].g, p[2] = pic[r][c].b, p[3] = 255;
      }
  eng::Texture* tex = eng::Texture::createWithRGBA(sheet.data(), kSheetW, kSheetH, false);
  tex->setAntiAlias(false);  // exact texels
  eng::SpriteFrameCache::getInstance().addSpriteFrames(
      {{"pic.png", {16, 4, 8, 12}, true, {0, 0}, {8, 12}}}, tex, "sheet.plist");

  Sprite* s = Sprite::createWithSpriteFrameName("pic.png");
  ASSERT_EQ(s->getContentSize(), eng::Size(8, 12));
  s->setAnchorPoint({0, 0});
  s->setPosition(10, 10);
  s->setScale(2.5f);  // each picture block 10 × 10 units
  scene->addChild(s);
  frame();
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 2; ++c)
      EXPECT_TRUE(near(at(10 + c * 10 + 5, 10 + (2 - r) * 10 + 5), pic[r][c]))
          << "row " << r << " col " << c;

  s->setFlippedX(true);  // mirrored: left column swaps with right
  frame();
  EXPECT_TRUE(near(at(15, 35), kGreen));
  EXPECT_TRUE(near(at(25, 35), kRed));
  EXPECT_TRUE(near(at(15, 15), {0, 255, 255, 255}));
}

TEST_F(SpriteRenderTest, ScreenshotWritesAPngOfTheFrame) {
  scene->addChild(solidSprite(10, 10, kRed, {5, kH - 5}));  // top-left corner
  std::string path = ::testing::TempDir() + "lum_render_shot.png";
  std::remove(path.c_str());
  ASSERT_TRUE(canvas->getRenderer().saveScreenshot(path));
  SDL_Surface* png = IMG_Load(path.c_str());
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->w, kW);
  EXPECT_EQ(png->h, kH);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
  const auto* p = static_cast<const uint8_t*>(rgba->pixels);
  EXPECT_EQ(p[0], 255);  // first pixel (top left) red
  EXPECT_EQ(p[1], 0);
  const uint8_t* last = p + (kH - 1) * rgba->pitch + (kW - 1) * 4;
  EXPECT_EQ(last[0], 0);  // bottom right black
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(png);
  EXPECT_FALSE(canvas->getRenderer().saveScreenshot("/nonexistent-dir/x.png"));

  // Headless with no renderer attached: a canvas of the frame size is made for the shot.
  eng::Director::getInstance().setRenderer(nullptr);
  std::remove(path.c_str());
  ASSERT_TRUE(eng::saveScreenshot(path));
  png = IMG_Load(path.c_str());
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->w, kW);
  EXPECT_EQ(png->h, kH);
  rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
  EXPECT_EQ(static_cast<const uint8_t*>(rgba->pixels)[0], 255);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(png);
}

}  // namespace
