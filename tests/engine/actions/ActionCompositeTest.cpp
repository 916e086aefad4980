/*
 * Runs sequences, repeats and spawns on one node at fixed frame rates and checks what their parts
 * received and when the node's action count falls to zero. A Probe logs each progress value into a
 * vector and a Mark appends a character to a string. Both hold plain pointers to locals of the
 * test body, so frames may be stepped only while those locals exist. At 8 frames per second a step
 * is 0.125 s, which a binary float holds exactly, so boundaries such as 0.5 s can be hit without
 * rounding.
 */
#include "engine/actions/ActionComposite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/actions/ActionManager.h"
#include "engine/scene/Node.h"

namespace {

// Records the progress values an interval receives.
class Probe : public eng::ActionInterval {
 public:
  static Probe* create(float d, std::vector<float>* log) {
    auto* p = new Probe();
    p->initWithDuration(d);
    p->log_ = log;
    p->autorelease();
    return p;
  }
  void update(float t) override {
    // With a null log the probe is just a stretch of time, as the repeat tests use it.
    if (log_) log_->push_back(t);
  }
  // The clone gets the same log pointer, so a copy and its original write into one vector.
  Probe* clone() const override { return create(duration_, log_); }

 private:
  std::vector<float>* log_ = nullptr;
};

// Appends a mark, with the game time at which it ran, when it happens.
class Mark : public eng::ActionInstant {
 public:
  static Mark* create(std::string* out, char c) {
    auto* m = new Mark();
    m->out_ = out;
    m->c_ = c;
    m->autorelease();
    return m;
  }
  void update(float) override { out_->push_back(c_); }
  Mark* clone() const override { return create(out_, c_); }

 private:
  std::string* out_;
  char c_;
};

class Composite : public EngineTest {
 protected:
  // Makes the node on the first call and returns the same one afterwards, so a later query sees
  // the actions started earlier in the test.
  eng::Node* node() {
    if (!node_) {
      node_ = eng::Node::create();
      scene->addChild(node_);
    }
    return node_;
  }
  eng::Node* node_ = nullptr;
};

TEST_F(Composite, SequenceCarriesLeftoverTimeAcrossParts) {
  std::vector<float> first, second;
  std::string marks;
  // dt = 0.125 s; parts of 0.3125 and 0.1875 s: the second starts within frame 3.
  eng::HeadlessDriver d8(8);
  node()->runAction(
      eng::Sequence::create({Probe::create(0.3125f, &first), Mark::create(&marks, 'm'),
                             Probe::create(0.1875f, &second)}));
  d8.step(3);  // 0.375 s: first done at 0.3125, 0.0625 s into the second
  EXPECT_FLOAT_EQ(first.back(), 1.0f);
  EXPECT_EQ(marks, "m");
  // Frames 1 and 2 end at 0.125 and 0.25 s, before the second part begins, so only frame 3 may
  // have reached it.
  ASSERT_EQ(second.size(), 1u);
  // 0.375 - 0.3125 = 0.0625 s of a 0.1875 s part is one third.
  EXPECT_FLOAT_EQ(second.back(), 1.0f / 3.0f);
  d8.step(1);  // 0.5 s: exactly the end
  EXPECT_FLOAT_EQ(second.back(), 1.0f);
  EXPECT_EQ(node()->getNumberOfRunningActions(), 0u);
}

TEST_F(Composite, RepeatForeverNeverDrifts) {
  std::string marks;
  eng::HeadlessDriver d8(8);
  // A 0.375 s cycle stepped at 0.125 s: exactly 8 cycles in 3 s, 80 in 30 s.
  auto* cycle = eng::Sequence::create({Probe::create(0.375f, nullptr), Mark::create(&marks, 'x')});
  node()->runAction(eng::RepeatForever::create(cycle));
  d8.step(24);
  EXPECT_EQ(marks.size(), 8u);
  // 24 + 216 = 240 frames, or 30 s. Time lost or gained at each cycle's end would by now show as a
  // missing or extra mark.
  d8.step(216);
  EXPECT_EQ(marks.size(), 80u);
}

TEST_F(Composite, SixtyFramesEndAOneSecondActionAtSixtyFramesPerSecond) {
  for (float seconds : {0.3f, 1.0f, 2.5f}) {
    std::vector<float> log;
    node()->runAction(Probe::create(seconds, &log));
    int frames = 0;
    // The limit of 1000 frames makes an action that fails to end a failed check instead of a hang.
    while (node()->getNumberOfRunningActions() > 0 && frames < 1000) {
      driver.step();
      ++frames;
    }
    // The cast truncates, so adding a half rounds to the nearest frame: 2.5 s gives 150.5, then
    // 150.
    EXPECT_EQ(frames, static_cast<int>(seconds * 60 + 0.5f)) << seconds;
    EXPECT_EQ(log.back(), 1.0f);
  }
}

TEST_F(Composite, RepeatRunsItsCountWithinOneLongFrame) {
  std::string marks;
  node()->runAction(eng::Repeat::create(
      eng::Sequence::create({Probe::create(0.1f, nullptr), Mark::create(&marks, 'r')}), 4));
  eng::HeadlessDriver slow(2);  // one 0.5 s frame covers all four
  slow.step(1);
  // Four cycles of 0.1 s need 0.4 s, which fits in the 0.5 s frame.
  EXPECT_EQ(marks, "rrrr");
  EXPECT_EQ(node()->getNumberOfRunningActions(), 0u);
}

TEST_F(Composite, SpawnEndsWithItsLongestPart) {
  std::vector<float> shortLog, longLog;
  auto* spawn =
      eng::Spawn::create({Probe::create(0.25f, &shortLog), Probe::create(0.5f, &longLog)});
  EXPECT_FLOAT_EQ(spawn->getDuration(), 0.5f);
  node()->runAction(spawn);
  eng::HeadlessDriver d8(8);
  d8.step(2);
  EXPECT_FLOAT_EQ(shortLog.back(), 1.0f);
  EXPECT_FLOAT_EQ(longLog.back(), 0.5f);
  // The spawn counts as one action, and it stays until its longer part is done.
  EXPECT_EQ(node()->getNumberOfRunningActions(), 1u);
  d8.step(2);
  EXPECT_FLOAT_EQ(longLog.back(), 1.0f);
  EXPECT_EQ(node()->getNumberOfRunningActions(), 0u);
}

TEST_F(Composite, SequenceDrivenByProgressFiresInstantPartsOnce) {
  std::string marks;
  auto* seq = eng::Sequence::create(
      {Mark::create(&marks, 'a'), Probe::create(1, nullptr), Mark::create(&marks, 'b')});
  // Driven by hand in the order start, update, stop, with progress passed in directly instead of
  // frame time.
  seq->startWithTarget(node());
  seq->update(0.0f);
  seq->update(0.5f);
  seq->update(1.0f);
  // A repeated final progress must not fire 'b' a second time.
  seq->update(1.0f);
  EXPECT_EQ(marks, "ab");
  seq->stop();
}

TEST_F(Composite, StoppingFromInsideAPartEndsTheChain) {
  std::string marks;
  struct Stopper : eng::ActionInstant {
    // Runs while the sequence is still working through its parts, so the sequence has to notice
    // that it was stopped under way.
    void update(float) override { getTarget()->stopAllActions(); }
    Stopper* clone() const override { return new Stopper(); }
  };
  auto* stopper = new Stopper();
  stopper->autorelease();
  node()->runAction(
      eng::Sequence::create({Mark::create(&marks, 'a'), stopper, Mark::create(&marks, 'b')}));
  driver.step();
  EXPECT_EQ(marks, "a");
  EXPECT_EQ(node()->getNumberOfRunningActions(), 0u);
}

TEST_F(Composite, ActionsStopWithTheNodeAndTagsFindThem) {
  std::vector<float> log;
  auto* a = Probe::create(1, &log);
  a->setTag(3);
  node()->runAction(a);
  EXPECT_EQ(node()->getActionByTag(3), a);
  driver.step(2);
  node()->stopActionByTag(3);
  // Taken after the stop, so any later update would make the log longer than this.
  size_t seen = log.size();
  driver.step(2);
  EXPECT_EQ(log.size(), seen);
  EXPECT_EQ(node()->getActionByTag(3), nullptr);
}

}  // namespace
