#pragma once
// Scenes drawn by the software renderer into a small canvas, one design unit per pixel
// unless a test changes the view, so pixels can be checked by position.

#include <memory>
#include <vector>

#include "EngineFixture.h"
#include "engine/render/OffscreenCanvas.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"

class RenderTest : public EngineTest {
 protected:
  static constexpr int kW = 96, kH = 128;

  void SetUp() override {
    EngineTest::SetUp();
    auto& d = eng::Director::getInstance();
    d.getView().setFrameSize(kW, kH);
    d.getView().setDesignResolutionSize(kW, kH, eng::ResolutionPolicy::NoBorder);
    scene->setContentSize({kW, kH});
    canvas = eng::OffscreenCanvas::create(kW, kH);
    ASSERT_TRUE(canvas);
    d.setRenderer(&canvas->getRenderer());
  }
  void TearDown() override {
    eng::Director::getInstance().setRenderer(nullptr);
    eng::SpriteFrameCache::getInstance().removeSpriteFrames();
    eng::TextureCache::getInstance().removeAllTextures();
    canvas.reset();
    eng::Director::getInstance().setContentScaleFactor(1);
    EngineTest::TearDown();
  }

  // A w × h texture of one straight-alpha colour.
  static eng::Texture* solid(int w, int h, eng::Color4B c) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
      px[i] = c.r, px[i + 1] = c.g, px[i + 2] = c.b, px[i + 3] = c.a;
    }
    return eng::Texture::createWithRGBA(px.data(), w, h, false);
  }
  eng::Sprite* solidSprite(int w, int h, eng::Color4B c, eng::Vec2 pos) {
    eng::Sprite* s = eng::Sprite::createWithTexture(solid(w, h, c));
    s->setPosition(pos);
    return s;
  }

  // Draws one frame and reads the pixel at design point p (y up).
  eng::Color4B at(float x, float y) { return canvas->pixelAt(int(x), kH - 1 - int(y)); }
  void frame() { driver.step(); }

  std::unique_ptr<eng::OffscreenCanvas> canvas;
};

// Channel-wise closeness, for blends that round.
inline ::testing::AssertionResult near(eng::Color4B got, eng::Color4B want, int tol = 3) {
  auto d = [](int a, int b) { return a > b ? a - b : b - a; };
  if (d(got.r, want.r) <= tol && d(got.g, want.g) <= tol && d(got.b, want.b) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b) << ") want ("
         << int(want.r) << "," << int(want.g) << "," << int(want.b) << ")";
}
