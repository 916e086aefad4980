// What lies under a picture or fill that covers the whole frame is left out of the frame,
// and the frame looks the same as when everything is drawn.
#include <cstring>
#include <string>

#include "engine/scene/Scene.h"
#include "render/RenderFixture.h"

using eng::Color4B;

namespace {

const Color4B kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

class HiddenDrawingTest : public RenderTest {
 protected:
  // An opaque picture (no alpha channel) of w × h texels: a red left half, a blue right one.
  static eng::Texture* opaquePicture(int w, int h) {
    eng::RgbaImage image;
    image.width = w;
    image.height = h;
    image.rgba.resize(image.byteSize());
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint8_t* p = &image.rgba[(static_cast<size_t>(y) * w + x) * 4];
        const Color4B c = x < w / 2 ? kRed : kBlue;
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = 255;
      }
    return eng::Texture::createWithImage(std::move(image), {}, true);
  }

  // The frame's pixels, drawn with and without leaving out what is hidden.
  std::string pixels(bool dropHidden) {
    canvas->getRenderer().setDropHidden(dropHidden);
    frame();
    const SDL_Surface* s = canvas->getSurface();
    return std::string(static_cast<const char*>(s->pixels), static_cast<size_t>(s->pitch) * s->h);
  }
  const eng::RenderStats& stats() { return canvas->getRenderer().getLastFrameStats(); }
};

// Below: a translucent fill, a translucent sprite and an opaque one; above: a sprite.
TEST_F(HiddenDrawingTest, WhatAFrameCoveringPictureHidesIsLeftOutAndTheFrameLooksTheSame) {
  struct Case {
    const char* name;
    float scale, rotation;
    uint8_t opacity;
    int hidden;  // quads left out
  };
  // The 96 × 128 frame; the picture is 100 × 132 texels, centred.
  const Case cases[] = {
      {"a little larger than the frame", 1.f, 0, 255, 3},
      {"turned, and large enough to cover it", 2.f, 20, 255, 3},
      {"turned, with corners showing", 1.f, 20, 255, 0},
      {"one pixel short of the frame", 0.95f, 0, 255, 0},
      {"faded", 1.f, 0, 254, 0},
  };
  eng::LayerColor* shade = eng::LayerColor::create({0, 200, 0, 120});
  scene->addChild(shade, -3);
  scene->addChild(solidSprite(30, 30, {255, 255, 0, 128}, {20, 20}), -2);
  scene->addChild(solidSprite(30, 30, kRed, {60, 90}), -1);
  eng::Sprite* picture = eng::Sprite::createWithTexture(opaquePicture(100, 132));
  picture->setPosition(kW / 2.f, kH / 2.f);
  scene->addChild(picture, 0);
  scene->addChild(solidSprite(10, 10, {255, 255, 255, 200}, {48, 64}), 1);
  for (const Case& c : cases) {
    picture->setScale(c.scale);
    picture->setRotation(c.rotation);
    picture->setOpacity(c.opacity);
    const std::string everything = pixels(false);
    EXPECT_EQ(stats().hiddenQuads, 0) << c.name;
    EXPECT_EQ(stats().quads, 5) << c.name;
    const std::string kept = pixels(true);
    EXPECT_EQ(stats().hiddenQuads, c.hidden) << c.name;
    EXPECT_EQ(stats().quads, 5 - c.hidden) << c.name;
    EXPECT_TRUE(everything == kept) << c.name << ": the frame changed";
  }
}

TEST_F(HiddenDrawingTest, AFillAtFullStrengthHidesWhatIsBelowAndCountsAsCopied) {
  scene->addChild(solidSprite(30, 30, kRed, {20, 20}), -2);
  eng::LayerColor* cover = eng::LayerColor::create({10, 20, 30, 255});
  scene->addChild(cover, -1);
  scene->addChild(solidSprite(20, 20, kBlue, {48, 64}), 1);
  canvas->getRenderer().setMeasureFill(true);
  const std::string everything = pixels(false);
  EXPECT_NEAR(stats().copiedFill, 1.0, 1e-3);
  EXPECT_NEAR(stats().blendedFill, (30 * 30 + 20 * 20) / double(kW * kH), 1e-3);
  const std::string kept = pixels(true);
  EXPECT_TRUE(everything == kept);
  EXPECT_EQ(stats().hiddenQuads, 1);
  EXPECT_NEAR(stats().copiedFill, 1.0, 1e-3);
  EXPECT_NEAR(stats().blendedFill, 20 * 20 / double(kW * kH), 1e-3);
  EXPECT_TRUE(near(at(20, 20), {10, 20, 30, 255}, 0));
  EXPECT_TRUE(near(at(48, 64), kBlue, 0));

  // A translucent cover hides nothing and is blended.
  cover->setOpacity(200);
  pixels(true);
  EXPECT_EQ(stats().hiddenQuads, 0);
  EXPECT_NEAR(stats().copiedFill, 0, 1e-3);
  EXPECT_TRUE(near(at(20, 20), {63, 16, 24, 255}, 2));
}

}  // namespace
