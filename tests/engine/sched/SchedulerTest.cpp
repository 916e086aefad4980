/*
 * Drives schedulers by hand with fixed time steps and counts which callbacks run, in what order
 * and in which frame. Callbacks are registered against a target address, which is also what
 * pausing and unscheduling go by. The last test takes the route through a node, where being in the
 * running scene decides whether its callbacks run.
 */
#include "engine/sched/Scheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/scene/Node.h"

namespace {

TEST(Scheduler, UpdatesRunByPriorityThenInSchedulingOrder) {
  eng::Scheduler s;
  std::string order;
  // Only the addresses of these ints are used, as distinct targets; their values are never read.
  int a, b, c, d;
  s.scheduleUpdate(&a, 5, false, [&](float) { order += 'a'; });
  s.scheduleUpdate(&b, -1, false, [&](float) { order += 'b'; });
  s.scheduleUpdate(&c, 5, false, [&](float) { order += 'c'; });
  s.scheduleUpdate(&d, 0, false, [&](float) { order += 'd'; });
  s.update(0.1f);
  // Lower priorities run first: b at -1, d at 0, then a and c at 5 in the order they were
  // scheduled.
  EXPECT_EQ(order, "bdac");
}

TEST(Scheduler, IntervalRepeatAndDelay) {
  eng::Scheduler s;
  int target;
  std::vector<float> fired;
  // First call after 0.5 s, then every 0.25 s, 2 more times: 3 calls in all.
  s.schedule([&](float) { fired.push_back(0); }, &target, 0.25f, 2, 0.5f, false, "k");
  float now = 0;
  std::vector<float> times;
  for (int i = 0; i < 20; ++i) {
    // Eighths of a second are exact in binary, so the summed times can be compared for equality
    // below.
    now += 0.125f;
    size_t before = fired.size();
    s.update(0.125f);
    if (fired.size() > before) times.push_back(now);
  }
  // Calls land on steps 4, 6 and 8. The loop runs on to 2.5 s to show that no fourth call comes.
  EXPECT_EQ(times, (std::vector<float>{0.5f, 0.75f, 1.0f}));
  EXPECT_FALSE(s.isScheduled("k", &target));
}

TEST(Scheduler, PausedTargetsWaitAndRemovalDuringAFrameIsSafe) {
  eng::Scheduler s;
  int a, b;
  int aCalls = 0, bCalls = 0;
  s.scheduleUpdate(&a, 0, false, [&](float) {
    ++aCalls;
    // Priority 0 runs before b's 1, so b is gone before its turn in this very frame and its count
    // stays 0.
    s.unscheduleUpdate(&b);  // removing another entry mid-frame
  });
  s.scheduleUpdate(&b, 1, false, [&](float) { ++bCalls; });
  // An interval of 0 is due every frame; this callback removes its own entry while it is running.
  s.schedule([&](float) { s.unschedule("self", &a); }, &a, 0, eng::Scheduler::kRepeatForever, 0,
             false, "self");
  s.update(0.1f);
  EXPECT_EQ(aCalls, 1);
  EXPECT_EQ(bCalls, 0);
  EXPECT_FALSE(s.isScheduled("self", &a));
  s.pauseTarget(&a);
  s.update(0.1f);
  EXPECT_EQ(aCalls, 1);
  s.resumeTarget(&a);
  s.update(0.1f);
  EXPECT_EQ(aCalls, 2);
}

TEST(Scheduler, WorkAddedDuringAFrameStartsNextFrame) {
  eng::Scheduler s;
  int a, b;
  int bCalls = 0;
  // Priority -5 would put b ahead of a, so a zero count after the first update shows that the new
  // entry waited, and the second update gives it its first call.
  s.scheduleUpdate(&a, 0, false,
                   [&](float) { s.scheduleUpdate(&b, -5, false, [&](float) { ++bCalls; }); });
  s.update(0.1f);
  EXPECT_EQ(bCalls, 0);
  s.update(0.1f);
  EXPECT_EQ(bCalls, 1);
}

using NodeScheduling = EngineTest;

TEST_F(NodeScheduling, CallbacksPauseWhileTheNodeIsOffStage) {
  struct Counter : eng::Node {
    int frames = 0;
    void update(float) override { ++frames; }
  };
  auto* n = new Counter();
  n->autorelease();
  // Holds the node while it has no parent: the steps below empty the pool, and later the scene
  // gives up its reference.
  eng::RefPtr<Counter> keep(n);
  n->scheduleUpdate();
  int ticks = 0;
  n->schedule([&](float) { ++ticks; }, 0, "tick");
  driver.step(3);
  EXPECT_EQ(n->frames, 0);  // not in the scene yet
  scene->addChild(n);
  driver.step(3);
  EXPECT_EQ(n->frames, 3);
  EXPECT_EQ(ticks, 3);
  n->removeFromParent();  // cleanup drops its callbacks
  // Coming back on stage does not restore callbacks dropped by cleanup, so both counts stay at 3.
  scene->addChild(n);
  driver.step(3);
  EXPECT_EQ(n->frames, 3);
  EXPECT_EQ(ticks, 3);
}

}  // namespace
