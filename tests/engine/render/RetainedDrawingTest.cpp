// A software renderer that draws only what changed gives, frame after frame, exactly the
// picture of one that draws everything.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/sprite/Sprite.h"

namespace {

// The same little scene twice, each with textures of its own: one drawn retained, one whole.
struct Stage {
  // The scene is held by an owning pointer while the sprites below are plain ones, so use them
  // only while they are still in its tree.
  eng::RefPtr<eng::Scene> scene;
  eng::Sprite* background = nullptr;
  eng::Sprite* mover = nullptr;
  eng::Sprite* badge = nullptr;
  std::unique_ptr<eng::OffscreenCanvas> canvas;
};

class RetainedDrawing : public RenderTest {
 protected:
  Stage stage(bool retained) {
    Stage s;
    s.scene = eng::Scene::create();
    s.scene->setContentSize({kW, kH});
    // 20 units wider than the canvas on each side (x -20 to 116), so the later shift by 5 still
    // leaves no edge uncovered.
    s.background = solidSprite(kW + 40, kH + 40, {30, 90, 160, 255}, {kW / 2.f, kH / 2.f});
    // Alpha 200 lets what lies beneath show through, so redrawing it without first restoring the
    // background would change the picture.
    s.mover = solidSprite(20, 16, {250, 200, 20, 200}, {10, 10});
    // Covers x 38..50, y 52..64 and is added last, above the mover. At (33, 47) the mover spans x
    // 23..43, y 39..55, so the two overlap and a partial redraw must keep their order.
    s.badge = solidSprite(12, 12, {200, 40, 40, 255}, {44, 58});
    s.scene->addChild(s.background);
    s.scene->addChild(s.mover);
    s.scene->addChild(s.badge);
    s.canvas = eng::OffscreenCanvas::create(kW, kH);
    s.canvas->getRenderer().setRetainedDrawing(retained);
    return s;
  }
  static std::vector<uint8_t> pixels(const Stage& s) {
    const SDL_Surface* surface = s.canvas->getSurface();
    const auto* p = static_cast<const uint8_t*>(surface->pixels);
    // Copies whole rows, pitch included, so the result stays as it was when later frames are
    // drawn.
    return {p, p + static_cast<size_t>(surface->pitch) * surface->h};
  }
};

TEST_F(RetainedDrawing, EveryFrameMatchesDrawingEverything) {
  Stage retained = stage(true), whole = stage(false);
  struct Step {
    const char* what;
    std::function<void(Stage&)> change;
  };
  // Steps build on one another: each changes the scene as the previous one left it, so their order
  // matters.
  const std::vector<Step> steps = {
      {"first frame", [](Stage&) {}},
      {"nothing changed", [](Stage&) {}},
      {"a sprite moves", [](Stage& s) { s.mover->setPosition(30, 40); }},
      {"it moves on", [](Stage& s) { s.mover->setPosition(33, 47); }},
      {"it turns", [](Stage& s) { s.mover->setRotation(30); }},
      {"it fades", [](Stage& s) { s.mover->setOpacity(90); }},
      {"nothing changed again", [](Stage&) {}},
      {"the one above it goes", [](Stage& s) { s.badge->setVisible(false); }},
      {"and comes back", [](Stage& s) { s.badge->setVisible(true); }},
      {"a new texture in its place",
       [this](Stage& s) {
         // Runs once per stage, so each gets its own texture and the next step's filter change
         // touches only that stage's.
         s.mover->setTexture(solid(20, 16, {20, 250, 60, 255}));
       }},
      {"pixelated", [](Stage& s) { s.mover->getTexture()->setAntiAlias(false); }},
      {"the background moves", [](Stage& s) { s.background->setPositionX(kW / 2.f + 5); }},
      {"the sprite leaves the frame", [](Stage& s) { s.mover->setPosition(-40, -40); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change(retained);
    step.change(whole);
    retained.canvas->getRenderer().renderScene(retained.scene.get());
    whole.canvas->getRenderer().renderScene(whole.scene.get());
    ASSERT_EQ(pixels(retained), pixels(whole));
  }
  // Both short cuts were taken: whole frames left as they were, and changes drawn alone.
  const eng::RetainedFrame::Counts counts =
      retained.canvas->getRenderer().getRetainedFrame().counts();
  // Just the two steps that change nothing may count here.
  EXPECT_EQ(counts.unchanged, 2);
  EXPECT_GE(counts.partial, 3);
}

TEST_F(RetainedDrawing, AForgottenFrameIsDrawnWhole) {
  Stage s = stage(true);
  eng::SdlRenderer& renderer = s.canvas->getRenderer();
  renderer.renderScene(s.scene.get());
  const std::vector<uint8_t> before = pixels(s);
  // Something else wrote over the output (a window exposed with a new surface, say).
  SDL_FillRect(s.canvas->getSurface(), nullptr, 0);
  // The scene has not changed since the last draw, so this call leaves the cleared surface alone.
  renderer.renderScene(s.scene.get());
  EXPECT_NE(pixels(s), before) << "an unchanged frame is left as the output shows it";
  // Without this the next call would skip drawing again, as the scene itself still has no change
  // to show.
  renderer.forgetLastFrame();
  renderer.renderScene(s.scene.get());
  EXPECT_EQ(pixels(s), before);
}

}  // namespace
