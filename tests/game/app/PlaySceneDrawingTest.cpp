// The play scene drawn by the software renderer: the scene's own backing colour lies under
// the level's background picture and is left out, and the frames look the same as when
// everything is drawn, with the how-to-play card up and in play.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PlaySceneFixture.h"
#include "engine/render/OffscreenCanvas.h"
#include "game/ui/GuideLayer.h"

namespace {

class PlaySceneDrawingTest : public playtest::PlaySceneTest {
 protected:
  void TearDown() override {
    eng::Director::getInstance().setRenderer(nullptr);
    PlaySceneTest::TearDown();
  }

  struct Drawn {
    std::string pixels;
    eng::RenderStats stats;
  };
  // The running scene drawn once, leaving out what is hidden or not.
  Drawn draw(bool dropHidden) {
    eng::SdlRenderer& r = canvas->getRenderer();
    r.setDropHidden(dropHidden);
    r.setMeasureFill(true);
    r.renderScene(running());
    const SDL_Surface* s = canvas->getSurface();
    return {std::string(static_cast<const char*>(s->pixels), static_cast<size_t>(s->pitch) * s->h),
            r.getLastFrameStats()};
  }

  void expectSameFrame(const char* when) {
    const Drawn everything = draw(false);
    const Drawn kept = draw(true);
    EXPECT_TRUE(everything.pixels == kept.pixels) << when << ": the frame changed";
    EXPECT_EQ(everything.stats.hiddenQuads, 0) << when;
    EXPECT_GE(kept.stats.hiddenQuads, 1) << when;
    // The full-frame backing colour is gone; the background is copied over the whole frame.
    EXPECT_NEAR(everything.stats.copiedFill, 2.0, 0.01) << when;
    EXPECT_NEAR(kept.stats.copiedFill, 1.0, 0.01) << when;
    EXPECT_DOUBLE_EQ(everything.stats.blendedFill, kept.stats.blendedFill) << when;
  }

  std::unique_ptr<eng::OffscreenCanvas> canvas;
};

TEST_F(PlaySceneDrawingTest, LeavingOutWhatTheBackgroundHidesKeepsEveryPixel) {
  // A crowded tutorial level: the how-to-play card comes up over the board.
  copyShippedLevel(391, 391);
  selectLevel(391);
  canvas = eng::OffscreenCanvas::create(1536, 2048);
  ASSERT_TRUE(canvas);
  eng::Director::getInstance().setRenderer(&canvas->getRenderer());
  ASSERT_NE(runPlayScene(), nullptr);
  ASSERT_TRUE(driver_.stepUntil([] { return popup<game::GuideLayer>() != nullptr; }, 600));
  stepSeconds(1);
  expectSameFrame("with the how-to-play card");

  game::GuideLayer* guide = popup<game::GuideLayer>();
  ASSERT_NE(guide, nullptr);
  waitUnlocked(guide);
  tap(guide->getCloseItem());
  ASSERT_TRUE(driver_.stepUntil([] { return popup<game::GuideLayer>() == nullptr; }, 600));
  waitForShooter();
  stepSeconds(0.5);
  expectSameFrame("in play");
}

}  // namespace
