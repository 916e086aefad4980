/*
 * Checks the button that UIUtils::createItem builds from a sprite frame name, by drawing it in
 * software and reading pixels back. The fixture points the director at an offscreen canvas and
 * registers a white picture under the name the test asks for. The test then goes through normal,
 * pressed, released and disabled. A frame has to be drawn after each change before pixels are
 * sampled, since the canvas keeps the last one.
 */
#include "game/ui/UIUtils.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../../engine/EngineFixture.h"
#include "engine/menu/Menu.h"
#include "engine/render/OffscreenCanvas.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/SpriteFrame.h"
#include "engine/sprite/SpriteFrameCache.h"

namespace game {
namespace {

// Allows each colour channel to be off by 3, so 166 accepts 163 to 169. Alpha is not compared.
bool near(eng::Color4B got, int grey) {
  auto d = [](int a, int b) { return a > b ? a - b : b - a; };
  return d(got.r, grey) <= 3 && d(got.g, grey) <= 3 && d(got.b, grey) <= 3;
}

// Drawn by the software renderer into a 96 × 128 canvas, one design unit per pixel.
class CreateItem : public EngineTest {
 protected:
  static constexpr int kW = 96, kH = 128;

  void SetUp() override {
    EngineTest::SetUp();
    auto& d = eng::Director::getInstance();
    d.getView().setFrameSize(kW, kH);
    d.getView().setDesignResolutionSize(kW, kH, eng::ResolutionPolicy::NoBorder);
    canvas_ = eng::OffscreenCanvas::create(kW, kH);
    ASSERT_TRUE(canvas_);
    d.setRenderer(&canvas_->getRenderer());
    // An opaque black backdrop makes every pixel outside the button read 0.
    scene->addChild(eng::LayerColor::create({0, 0, 0, 255}, kW, kH));

    // A white 40 × 40 button picture as a sprite frame.
    std::vector<uint8_t> px(40 * 40 * 4, 255);
    eng::Texture* white = eng::Texture::createWithRGBA(px.data(), 40, 40, false);
    eng::SpriteFrameCache::getInstance().addSpriteFrame(
        eng::SpriteFrame::createWithTexture(white, {0, 0, 40, 40}), "btn_test.png");
  }
  void TearDown() override {
    // The renderer belongs to the canvas, so the director has to let go of it before canvas_ is
    // reset.
    eng::Director::getInstance().setRenderer(nullptr);
    eng::SpriteFrameCache::getInstance().removeSpriteFrames();
    eng::TextureCache::getInstance().removeAllTextures();
    canvas_.reset();
    EngineTest::TearDown();
  }

  void frame() { driver.step(); }
  // The pixel at design point (x, y), y up, of the last frame drawn.
  eng::Color4B at(float x, float y) const {
    // Canvas rows count from the top, so y is flipped: design y 64 reads row 128 - 1 - 64 = 63.
    return canvas_->pixelAt(static_cast<int>(x), kH - 1 - static_cast<int>(y));
  }

  std::unique_ptr<eng::OffscreenCanvas> canvas_;
};

TEST_F(CreateItem, PressedButtonIsGreyAtFullSizeAndReleaseActivatesIt) {
  int activations = 0;
  eng::Ref* sender = nullptr;
  eng::MenuItemSprite* item = UIUtils::createItem("btn_test.png", [&](eng::Ref* s) {
    ++activations;
    sender = s;
  });
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->getContentSize(), eng::Size(40, 40));
  eng::Menu* menu = eng::Menu::create({item});
  // With the menu at the origin, the item's position is also its position in the scene.
  menu->setPosition(0, 0);
  item->setPosition(48, 64);
  scene->addChild(menu);

  // The button covers x 28..68, y 44..84; sample its centre and just inside two corners.
  const eng::Vec2 points[] = {{48, 64}, {29, 45}, {67, 83}};
  frame();
  for (eng::Vec2 p : points) EXPECT_TRUE(near(at(p.x, p.y), 255)) << p.x;

  driver.touchBegan({48, 64});
  frame();
  for (eng::Vec2 p : points) EXPECT_TRUE(near(at(p.x, p.y), 166)) << p.x;
  // x 27 is one pixel left of the button's edge at 28, so a pressed image that grew would colour
  // it.
  EXPECT_TRUE(near(at(27, 64), 0)) << "no bigger than the normal image";
  EXPECT_EQ(item->getSelectedImage()->getContentSize(), item->getNormalImage()->getContentSize());
  EXPECT_EQ(item->getSelectedImage()->getScale(), 1);
  EXPECT_EQ(activations, 0);

  driver.touchEnded({48, 64});
  frame();
  EXPECT_EQ(activations, 1);
  EXPECT_EQ(sender, item);
  EXPECT_TRUE(near(at(48, 64), 255));

  // Disabled it shows the same grey and ignores presses.
  item->setEnabled(false);
  frame();
  EXPECT_TRUE(near(at(48, 64), 166));
  driver.tap({48, 64});
  EXPECT_EQ(activations, 1);
}

}  // namespace
}  // namespace game
