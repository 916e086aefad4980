// The glow around a loaded booster ball and the bomb ball's explosion.

#include "BoosterFixture.h"
#include "engine/particles/ParticleSystem.h"
#include "game/shooter/ToolBallEffect.h"
#include "game/shooter/ToolRectBombEffect.h"

namespace game {
namespace {

using gametest::BoosterTest;
using gametest::FakeBoosterScene;

// The checks follow one show in steps of 0.2 s because the layers start at different moments:
// layer 0 reaches full size by the first step, while layer 4 is still at scale 0 after 0.4 s. A
// wrong delay or duration in one layer therefore fails at a particular step.
TEST_F(BoosterTest, TheBoosterGlowBurstsOutLayerByLayerOncePerShow) {
  FakeBoosterScene playScene;
  ToolBallEffect* glow = ToolBallEffect::create();
  glow->setPlayScene(&playScene);
  scene->addChild(glow);
  EXPECT_FALSE(glow->isVisible());
  ASSERT_EQ(glow->getChildren().size(), 9u);
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(glow->getChildren()[static_cast<size_t>(i)], glow->getLayer(i));

  glow->showEffect();
  EXPECT_TRUE(glow->isVisible());
  EXPECT_EQ(playScene.calls, (std::vector<std::string>{"showShadow", "shine"}));
  const auto scale = [&](int i) { return glow->getLayer(i)->getScale(); };
  const auto opacity = [&](int i) { return glow->getLayer(i)->getOpacity(); };
  EXPECT_FLOAT_EQ(scale(0), 0);

  driver.stepSeconds(0.2);
  EXPECT_NEAR(scale(0), 1, 1e-3);
  EXPECT_NEAR(scale(3), 0.3f, 1e-3);
  driver.stepSeconds(0.2);
  EXPECT_NEAR(scale(1), 1.5f, 1e-3);
  EXPECT_NEAR(scale(7), 2, 1e-3);
  EXPECT_NEAR(scale(4), 0, 1e-3);
  driver.stepSeconds(0.2);
  EXPECT_NEAR(scale(6), 0.6f, 1e-3);
  EXPECT_NEAR(scale(7), 1.2f, 1e-3);
  EXPECT_EQ(opacity(5), 255);
  driver.stepSeconds(0.2);
  EXPECT_EQ(opacity(2), 0);
  EXPECT_EQ(opacity(8), 0);
  EXPECT_NEAR(scale(0), 2.5f, 1e-2);  // halfway from 1 to 4, half faded
  EXPECT_NEAR(opacity(0), 128, 2);
  EXPECT_NEAR(scale(1), 0.85f, 1e-2);
  // The turn runs at 200 degrees a second, about 3.3 degrees a frame at 60 frames a second, so a
  // tolerance of 3.5 allows for a start one frame early or late.
  EXPECT_NEAR(glow->getLayer(1)->getRotation(), 40, 3.5);  // within a frame
  driver.stepSeconds(0.2);
  EXPECT_NEAR(scale(0), 4, 1e-3);
  EXPECT_EQ(opacity(0), 0);
  EXPECT_NEAR(scale(3), 2, 1e-3);
  EXPECT_NEAR(scale(1), 0.7f, 1e-3);
  // Layer 1 keeps turning by 40 degrees every 0.2 s.
  driver.stepSeconds(0.4);
  // At 1.4 s the turn has run for 0.8 s, since it began at about 0.6 s: four times 40 degrees.
  EXPECT_NEAR(glow->getLayer(1)->getRotation(), 160, 3.5);

  // Showing again while shown restarts nothing.
  glow->showEffect();
  EXPECT_EQ(playScene.calls.size(), 2u);
  EXPECT_NEAR(scale(0), 4, 1e-3);

  glow->hide();
  // The second hide must do nothing: two calls from the show and one hideShadow make three.
  glow->hide();
  EXPECT_FALSE(glow->isVisible());
  EXPECT_EQ(playScene.calls.back(), "hideShadow");
  EXPECT_EQ(playScene.calls.size(), 3u);

  // The next show starts every layer from nothing, fully opaque; the old turn stops.
  glow->showEffect();
  EXPECT_FLOAT_EQ(scale(0), 0);
  EXPECT_EQ(opacity(0), 255);
  // The angle is compared with its value just after the new show, not with zero. A turn left over
  // from the first show would add 40 degrees in the next 0.2 s, while the new one has not begun by
  // then.
  const float turned = glow->getLayer(1)->getRotation();
  driver.stepSeconds(0.2);
  EXPECT_FLOAT_EQ(glow->getLayer(1)->getRotation(), turned);
  EXPECT_EQ(playScene.calls.size(), 5u);
}

TEST_F(BoosterTest, TheBombExplosionPlaysItsPiecesAndRemovesItself) {
  for (int i = 0; i < 4; ++i) addFrame("tool_rect_bomb_effect_" + std::to_string(i) + ".png");
  // The reference keeps the explosion alive after it leaves the scene, so its parent can still be
  // read at the end.
  eng::RefPtr<ToolRectBombEffect> boom(ToolRectBombEffect::create());
  scene->addChild(boom.get());
  const auto& pieces = boom->getChildren();
  ASSERT_EQ(pieces.size(), 8u);  // flash, ring, two waves, three sparks, particles
  const int frames[] = {3, 1, 2, 2, 0, 0, 0};
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_TRUE(shows(pieces[i], "tool_rect_bomb_effect_" + std::to_string(frames[i]) + ".png"))
        << i;
  }
  EXPECT_EQ(pieces[0]->getOpacity(), 0);
  EXPECT_FLOAT_EQ(pieces[1]->getScale(), 0.5f);
  auto* particles = dynamic_cast<eng::ParticleSystem*>(pieces[7]);
  ASSERT_TRUE(particles);
  EXPECT_EQ(particles->getPosition(), eng::Vec2(0, 0));
  EXPECT_EQ(particles->getPositionType(), eng::ParticlePositionType::Grouped);
  EXPECT_TRUE(particles->isAutoRemoveOnFinish());

  driver.step(6);                                  // 0.1 s
  EXPECT_NEAR(pieces[2]->getScale(), 0.7f, 1e-3);  // the first wave is on its way...
  EXPECT_FLOAT_EQ(pieces[3]->getScale(), 0.5f);    // ...the second waits 0.1 s
  // Eight frames make about 0.133 s, the first whole frame past 0.125 s, when the flash must be
  // fully opaque.
  driver.step(2);                                  // past 0.125 s
  EXPECT_EQ(pieces[0]->getOpacity(), 255);
  driver.step(7);  // 0.25 s
  for (size_t i = 4; i < 7; ++i) EXPECT_NEAR(pieces[i]->getScale(), 1.25f, 1e-3);
  EXPECT_NEAR(pieces[4]->getRotation(), 30, 0.1);
  EXPECT_NEAR(pieces[5]->getRotation(), 40, 0.1);
  EXPECT_NEAR(pieces[6]->getRotation(), 50, 0.1);
  EXPECT_NEAR(pieces[1]->getScale(), 1.25f, 1e-3);

  // This makes 87 frames, or 1.45 s, and the last six end at 1.55 s, so the removal must fall
  // between the two.
  driver.step(72);  // 1.45 s
  EXPECT_EQ(boom->getParent(), scene);
  driver.step(6);
  EXPECT_EQ(boom->getParent(), nullptr);
}

}  // namespace
}  // namespace game
