/*
 * Checks how elapsed time becomes whole frames, and how the director runs queued tasks between
 * frames. The clock carries the part of a frame left over into the next pass, so its cases are
 * runs of passes, not single calls. The director's test records frame numbers from a hook, so the
 * order of frames and tasks can be read from one list.
 */
#include "engine/app/FrameClock.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

constexpr double kStep = 1.0 / 60;

// Frames handed out for a run of elapsed times.
std::vector<int> framesFor(const std::vector<double>& elapsed) {
  // One clock serves the whole run, since each answer depends on the rest left by the passes
  // before.
  eng::FrameClock clock;
  std::vector<int> out;
  for (double e : elapsed) out.push_back(clock.advance(e, kStep));
  return out;
}

TEST(FrameClockTest, HandsOutWholeFramesOfWallTime) {
  // At 144 Hz a pass is worth about 0.417 of a frame: 0.417, 0.833, then 1.25 gives a frame and
  // leaves 0.25, then 0.667, then 1.083 gives the next. The stall of 5 seconds would be 300
  // frames; 15 are handed out and the rest is dropped, so the next pass gives 1.
  struct Case {
    const char* what;
    std::vector<double> elapsed;
    std::vector<int> frames;
  } cases[] = {
      {"a display at the frame rate", {kStep, kStep, kStep}, {1, 1, 1}},
      {"vsync jitter around the interval",
       {kStep + 0.0004, kStep - 0.0004, kStep + 0.0003},
       {1, 1, 1}},
      {"a display twice as fast", {kStep / 2, kStep / 2, kStep / 2, kStep / 2}, {0, 1, 0, 1}},
      {"a display at 144 Hz",
       {1 / 144.0, 1 / 144.0, 1 / 144.0, 1 / 144.0, 1 / 144.0},
       {0, 0, 1, 0, 1}},
      {"a slow frame is caught up", {kStep * 3, kStep}, {3, 1}},
      {"a long stall is dropped, not replayed", {5.0, kStep}, {15, 1}},
      {"a clock that went back", {-1.0, kStep}, {0, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(framesFor(c.elapsed), c.frames) << c.what;
}

TEST(FrameClockTest, KeepsTheRestForTheNextPassAndForgetsItOnReset) {
  eng::FrameClock clock;
  EXPECT_EQ(clock.advance(kStep * 1.5, kStep), 1);
  EXPECT_NEAR(clock.getBacklog(), kStep * 0.5, 1e-12);
  EXPECT_NEAR(clock.untilNextStep(kStep), kStep * 0.5, 1e-12);
  clock.reset();
  // Had the half frame been kept, 0.5 + 0.6 = 1.1 would give a frame here.
  EXPECT_EQ(clock.advance(kStep * 0.6, kStep), 0);
}

TEST(DirectorTasksTest, TasksRunInPlaceOfAFrameAndMayStepFramesThemselves) {
  eng::Director& director = eng::Director::getInstance();
  director.reset();
  director.runWithScene(eng::Scene::create());
  std::vector<unsigned long> seen;
  director.setAfterUpdateHook([&](float) { seen.push_back(director.getTotalFrames()); });
  director.runBetweenFrames([&] {
    // A replay: three frames of its own, and one more task for later.
    for (int i = 0; i < 3; ++i) director.stepFrame(static_cast<float>(kStep));
    // Queued while a task is running, so it must wait for the next pass: 100 is not yet in the
    // list after the first one.
    director.runBetweenFrames([&] { seen.push_back(100); });
  });
  EXPECT_FALSE(director.takeTaskRanFlag());
  director.mainLoop(static_cast<float>(kStep));
  EXPECT_EQ(seen, (std::vector<unsigned long>{1, 2, 3}));
  EXPECT_TRUE(director.takeTaskRanFlag());
  // Taking the flag clears it, so the second call gives false.
  EXPECT_FALSE(director.takeTaskRanFlag());
  director.mainLoop(static_cast<float>(kStep));  // the task queued by the first
  director.mainLoop(static_cast<float>(kStep));
  EXPECT_EQ(seen, (std::vector<unsigned long>{1, 2, 3, 100, 4}));
  director.reset();
}

}  // namespace
