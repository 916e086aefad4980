/*
 * Runs frame animations on a sprite and samples which named frame it shows as time passes. The
 * set-up registers the frames and puts the sprite in the scene; each test then builds an
 * animation, runs it as an action and steps the driver. Frames are told apart by cache name,
 * because the texture is one plain colour and pixels could not distinguish them.
 */
#include <gtest/gtest.h>

#include "engine/actions/ActionComposite.h"
#include "engine/sprite/Animation.h"
#include "render/RenderFixture.h"

namespace {

using AnimateTest = RenderTest;

// Four frames on one texture: "orig" and the three the animation shows.
class AnimateFixture : public AnimateTest {
 protected:
  // The base set-up must come first, since it prepares the scene the sprite joins. The 40 × 10
  // texture is cut into four 10-wide frames side by side.
  void SetUp() override {
    AnimateTest::SetUp();
    eng::Texture* t = solid(40, 10, {255, 255, 255, 255});
    eng::SpriteFrameCache::getInstance().addSpriteFrames(
        {{"orig", {0, 0, 10, 10}, false, {}, {10, 10}},
         {"f0", {10, 0, 10, 10}, false, {}, {10, 10}},
         {"f1", {20, 0, 10, 10}, false, {}, {10, 10}},
         {"f2", {30, 0, 10, 10}, false, {}, {10, 10}}},
        t, "anim.plist");
    sprite = eng::Sprite::createWithSpriteFrameName("orig");
    scene->addChild(sprite);
  }
  // One loop lasts 3 frames × 0.1 s = 0.3 s, and the loop count multiplies that.
  eng::Animation* animation(unsigned loops, bool restore) {
    eng::Animation* a = eng::Animation::create();
    for (const char* n : {"f0", "f1", "f2"}) a->addSpriteFrameWithName(n);
    a->setDelayPerUnit(0.1f);
    a->setLoops(loops);
    a->setRestoreOriginalFrame(restore);
    return a;
  }
  // Returns the first name whose cached frame the sprite displays, or "?" when none matches, so a
  // failed check prints something readable.
  std::string shown() const {
    for (const char* n : {"orig", "f0", "f1", "f2"})
      if (sprite->isFrameDisplayed(eng::SpriteFrameCache::getInstance().getSpriteFrameByName(n)))
        return n;
    return "?";
  }
  // Not owned here: the scene holds the sprite once it is added.
  eng::Sprite* sprite = nullptr;
};

TEST_F(AnimateFixture, FramesFollowTheDelayAcrossLoopsThenTheOriginalReturns) {
  auto* animate = eng::Animate::create(animation(2, true));
  EXPECT_FLOAT_EQ(animate->getDuration(), 0.6f);
  sprite->runAction(animate);
  // Sampled mid-frame at 60 frames per second.
  struct Step {
    // Times lie in the middle of the 0.1 s slots, away from the frame changes. For example 0.35 is
    // 0.05 into the second loop, so f0 shows again; 0.70 is past the 0.6 s end.
    double at;
    const char* frame;
  } steps[] = {{0.05, "f0"}, {0.15, "f1"}, {0.25, "f2"},  {0.35, "f0"},
               {0.45, "f1"}, {0.55, "f2"}, {0.70, "orig"}};
  double now = 0;
  for (const Step& s : steps) {
    // Sample times count from the start of the action, so only the gap since the last sample is
    // stepped.
    driver.stepSeconds(s.at - now);
    now = s.at;
    EXPECT_EQ(shown(), s.frame) << "at " << s.at << " s";
  }
  EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateFixture, WithoutRestoreTheLastFrameStaysAndForeverKeepsCycling) {
  sprite->runAction(eng::Animate::create(animation(1, false)));
  // Well past the 0.3 s run, so the action has ended and cannot compete with the next one for the
  // sprite.
  driver.stepSeconds(0.5);
  EXPECT_EQ(shown(), "f2");

  sprite->runAction(eng::RepeatForever::create(eng::Animate::create(animation(1, false))));
  driver.stepSeconds(0.05 + 0.3 * 3);  // three whole runs and half a frame
  // 0.95 s less three runs of 0.3 s leaves 0.05 s, inside f0's slot; another 0.1 s reaches f1.
  EXPECT_EQ(shown(), "f0");
  driver.stepSeconds(0.1);
  EXPECT_EQ(shown(), "f1");
}

}  // namespace
