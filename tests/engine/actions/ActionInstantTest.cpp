/*
 * Runs actions that take no time, such as hiding, placing, calling a function and removing the
 * node, mostly inside sequences, and checks what has happened by the end of given frames. The
 * callbacks write to locals captured by reference, so the driver must be stepped while those are
 * in scope. The removal tests use a node that counts its destruction, which tells a node that is
 * merely detached from one that is freed.
 */
#include "engine/actions/ActionInstant.h"

#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionIntervalDelay.h"
#include "engine/actions/ActionIntervalMove.h"
#include "engine/scene/Node.h"

namespace {

class Instant : public EngineTest {
 protected:
  // Without a parent given, the node goes straight into the scene.
  eng::Node* addNode(eng::Node* parent = nullptr) {
    auto* n = eng::Node::create();
    (parent ? parent : scene)->addChild(n);
    return n;
  }
};

// Counts its own destruction so a test can tell when the node is really gone.
class Watched : public eng::Node {
 public:
  explicit Watched(int* deaths) : deaths_(deaths) {}
  ~Watched() override { ++*deaths_; }

 private:
  int* deaths_;
};

TEST_F(Instant, ASequenceOfInstantsHappensInOrderOnePerStepOfTime) {
  eng::Node* n = addNode();
  std::string log;
  eng::Node* seen = nullptr;
  n->runAction(eng::Sequence::create({
      eng::Hide::create(),
      eng::CallFunc::create([&] { log += n->isVisible() ? "v" : "h"; }),
      eng::Place::create({30, 40}),
      eng::DelayTime::create(0.1f),
      eng::Show::create(),
      eng::CallFuncN::create([&](eng::Node* target) {
        seen = target;
        log += target->isVisible() ? "v" : "h";
      }),
      eng::ToggleVisibility::create(),
  }));
  driver.step();
  // The three instants before the delay share the first frame. The "h" also shows that Hide ran
  // before the callback.
  EXPECT_EQ(log, "h");
  EXPECT_EQ(n->getPosition(), eng::Vec2(30, 40));
  driver.step(6);  // 0.1 s at 60 frames per second
  EXPECT_EQ(log, "hv");
  EXPECT_EQ(seen, n);
  // The toggle comes after the callback that saw the node visible, so it ends up hidden.
  EXPECT_FALSE(n->isVisible());
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST_F(Instant, ClonedCallsCallTheSameFunction) {
  eng::Node* n = addNode();
  int calls = 0;
  auto* call = eng::CallFunc::create([&] { ++calls; });
  n->runAction(call->clone());
  n->runAction(call);
  driver.step();
  EXPECT_EQ(calls, 2);
}

TEST_F(Instant, RemoveSelfInASequenceTakesTheNodeOutAndStopsWhatFollows) {
  int deaths = 0;
  auto* n = new Watched(&deaths);
  // Gives up the reference from new, so that the test itself does not keep the node alive and the
  // death count can reach 1.
  n->autorelease();
  scene->addChild(n);
  eng::Node* child = addNode(n);
  int childMoves = 0;
  // An endless loop on the child shows whether the cleanup reaches below the removed node.
  child->runAction(eng::RepeatForever::create(eng::Sequence::create(
      {eng::DelayTime::create(0.01f), eng::CallFunc::create([&] { ++childMoves; })})));
  int before = 0, after = 0;
  n->runAction(eng::Sequence::create({
      eng::MoveBy::create(0.05f, {10, 0}),
      eng::CallFunc::create([&] { ++before; }),
      eng::RemoveSelf::create(),
      eng::CallFunc::create([&] { ++after; }),
  }));
  // Three frames at 60 per second are 0.05 s, just the length of the move.
  driver.step(3);
  EXPECT_EQ(before, 1);
  EXPECT_EQ(after, 0);  // the cleanup stopped the sequence
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  EXPECT_EQ(deaths, 1);  // freed once the frame ended
  int movesAtRemoval = childMoves;
  // Five frames are about 0.083 s, time for several more calls if the child's loop were still
  // running.
  driver.step(5);
  EXPECT_EQ(childMoves, movesAtRemoval);
}

TEST_F(Instant, RemoveSelfWithoutCleanupKeepsTheNodeAndItsActionsForLater) {
  int deaths = 0;
  auto* n = new Watched(&deaths);
  n->autorelease();
  scene->addChild(n);
  // Starts as the scene, so a null afterwards can only have come from the callback.
  eng::Node* parentSeen = scene;
  int done = 0;
  n->runAction(eng::Sequence::create({
      eng::RemoveSelf::create(false),
      eng::CallFuncN::create([&](eng::Node* target) { parentSeen = target->getParent(); }),
      eng::MoveBy::create(0.05f, {10, 0}),
      eng::CallFunc::create([&] { ++done; }),
  }));
  driver.step();
  EXPECT_EQ(scene->getChildrenCount(), 0u);
  EXPECT_EQ(parentSeen, nullptr);  // the rest of the frame ran on the detached node
  // These five frames would be enough to finish the 0.05 s move, so a count of 0 shows that it is
  // paused.
  driver.step(5);                  // out of the scene its actions wait
  EXPECT_EQ(deaths, 0);            // held by its waiting actions
  EXPECT_EQ(done, 0);
  scene->addChild(n);
  driver.step(3);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(n->getPositionX(), 10.0f);
  // This removal uses the default cleanup, which drops the actions that had been holding the node.
  n->removeFromParent();
  driver.step();
  EXPECT_EQ(deaths, 1);
}

TEST_F(Instant, RemoveSelfOnANodeWithoutParentDoesNothing) {
  auto* n = eng::Node::create();
  int calls = 0;
  n->runAction(
      eng::Sequence::create({eng::RemoveSelf::create(), eng::CallFunc::create([&] { ++calls; })}));
  n->resume();  // a node outside the scene holds its actions until told
  driver.step();
  // With no parent to leave, RemoveSelf must not stop the sequence, so the call after it still
  // runs.
  EXPECT_EQ(calls, 1);
}

}  // namespace
