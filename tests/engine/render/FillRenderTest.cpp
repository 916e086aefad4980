// Colour fills: an opaque screen-aligned one is written as a plain rectangle and a
// translucent or turned one as blended triangles; either keeps its place in the drawing order.
#include "engine/scene/Scene.h"
#include "render/RenderFixture.h"

using eng::Color4B;

namespace {

const Color4B kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};

using FillRenderTest = RenderTest;

eng::LayerColor* fill(Color4B c, float x, float y, float w, float h) {
  eng::LayerColor* layer = eng::LayerColor::create(c, w, h);
  layer->setPosition(x, y);
  return layer;
}

TEST_F(FillRenderTest, FillsCoverTheirRectangleInDrawingOrder) {
  // Sprites under and over an opaque fill, and a translucent fill over all of them.
  eng::Sprite* under = solidSprite(20, 20, kBlue, {20, 20});
  scene->addChild(under, 0);
  scene->addChild(fill(kRed, 10, 10, 30, 40), 1);  // x 10..40, y 10..50
  scene->addChild(solidSprite(10, 10, kBlue, {35, 45}), 2);
  scene->addChild(fill({255, 255, 255, 128}, 60, 60, 20, 20), 3);
  scene->addChild(solidSprite(10, 10, kBlue, {70, 70}), 2);
  frame();
  EXPECT_TRUE(near(at(20, 20), kRed)) << "the fill hides the sprite drawn before it";
  EXPECT_TRUE(near(at(10.5f, 10.5f), kRed));
  EXPECT_TRUE(near(at(39.5f, 49.5f), kBlue)) << "the sprite drawn after it shows over it";
  EXPECT_TRUE(near(at(11, 30), kRed));
  EXPECT_TRUE(near(at(9.5f, 30), kBlack));
  EXPECT_TRUE(near(at(40.5f, 30), kBlack));
  EXPECT_TRUE(near(at(25, 50.5f), kBlack));
  EXPECT_TRUE(near(at(25, 9.5f), kBlack));
  EXPECT_TRUE(near(at(62, 62), {128, 128, 128, 255}, 4)) << "half white over black";
  EXPECT_TRUE(near(at(70, 70), {128, 128, 255, 255}, 4)) << "half white over the sprite";
}

TEST_F(FillRenderTest, TurnedAndFadedFillsStillBlend) {
  eng::LayerColor* turned = fill(kRed, 48, 64, 20, 20);
  turned->setIgnoreAnchorPointForPosition(false);
  turned->setAnchorPoint({0.5f, 0.5f});
  turned->setRotation(45);
  scene->addChild(turned);
  eng::LayerColor* faded = fill(kBlue, 0, 0, 20, 20);
  faded->setOpacity(64);
  scene->addChild(faded);
  frame();
  EXPECT_TRUE(near(at(48, 64), kRed));
  EXPECT_TRUE(near(at(48, 64 + 12), kRed)) << "a corner of the turned square";
  EXPECT_TRUE(near(at(48 + 9, 64 + 9), kBlack)) << "outside the turned square";
  EXPECT_TRUE(near(at(10, 10), {0, 0, 64, 255}, 4));
}

}  // namespace
