/*
 * Runs the timed actions on new nodes and checks the values they set part of the way through and
 * at the end. Values on the way are mostly compared with a tolerance, while many end values must
 * match exactly, so rounding gathered over the frames may not remain. Frame rates are picked so
 * that a whole number of frames lands on the moment of interest, such as 2 frames at 4 per second
 * for the middle of a 1 s action. Several tests run two actions on one node to show which kinds
 * add up and which overwrite each other.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionIntervalDelay.h"
#include "engine/actions/ActionIntervalLook.h"
#include "engine/actions/ActionIntervalMove.h"
#include "engine/actions/ActionIntervalTransform.h"
#include "engine/scene/Node.h"

namespace {

class Interval : public EngineTest {
 protected:
  // The position is set before the caller can start an action, so moves begin from it.
  eng::Node* addNode(eng::Vec2 at = {}) {
    auto* n = eng::Node::create();
    n->setPosition(at);
    scene->addChild(n);
    return n;
  }
  // Steps until the node has no action left; the number of frames it took.
  int runOut(eng::Node* n, eng::HeadlessDriver& d, int limit = 1000) {
    int frames = 0;
    // Stops at the limit, so an action that does not end returns the limit as its frame count,
    // which then fails the caller's comparison.
    while (n->getNumberOfRunningActions() > 0 && frames < limit) {
      d.step();
      ++frames;
    }
    return frames;
  }
};

TEST_F(Interval, MoveByEndsExactlyOnTargetAcrossFrameRates) {
  struct Case {
    double fps;
    int frames;
  };
  for (Case c : {Case{60, 60}, Case{2, 2}, Case{30, 30}, Case{144, 144}}) {
    SCOPED_TRACE(c.fps);
    eng::HeadlessDriver d(c.fps);
    eng::Node* n = addNode({12.5f, -3.25f});
    n->runAction(eng::MoveBy::create(1, {100.3f, 47.9f}));
    // The 2 frames per second case spends its first frame here to look at the middle, which leaves
    // one frame for runOut.
    if (c.fps == 2) {
      d.step();  // one 0.5 s frame: half way
      EXPECT_NEAR(n->getPositionX(), 12.5f + 50.15f, 1e-4f);
      EXPECT_EQ(runOut(n, d), 1);
    } else {
      EXPECT_EQ(runOut(n, d), c.frames);
    }
    // The expected value is one addition of start and offset, so the result must be the same at 2
    // frames as at 144.
    EXPECT_EQ(n->getPosition(), eng::Vec2(12.5f, -3.25f) + eng::Vec2(100.3f, 47.9f));
  }
}

TEST_F(Interval, MoveToAndBezierToEndExactlyOnTheirPoint) {
  eng::Node* a = addNode({0.1f, 0.7f});
  eng::Node* b = addNode({-5, 3});
  a->runAction(eng::MoveTo::create(0.3f, {0.3f, -0.9f}));
  // The last of the three points is the end of the curve; the first two only bend it.
  b->runAction(eng::BezierTo::create(0.7f, {{0, 100}, {50, 100}, {0.3f, 0.2f}}));
  driver.step(60);
  EXPECT_EQ(a->getPosition(), eng::Vec2(0.3f, -0.9f));
  EXPECT_EQ(b->getPosition(), eng::Vec2(0.3f, 0.2f));
}

TEST_F(Interval, TwoMovesAndTheUserStackOnOneNode) {
  eng::HeadlessDriver d8(8);
  eng::Node* n = addNode({10, 10});
  n->runAction(eng::MoveBy::create(1, {80, 0}));
  n->runAction(eng::MoveBy::create(0.5f, {0, 40}));
  d8.step(2);
  // After 0.25 s the first move is a quarter done, 10 + 80 / 4, and the second is half done, 10 +
  // 40 / 2.
  EXPECT_NEAR(n->getPositionX(), 30, 1e-4f);
  EXPECT_NEAR(n->getPositionY(), 30, 1e-4f);
  // Made while the first move is still running. A move that wrote start plus progress times offset
  // would wipe this out on its next frame.
  n->setPosition(n->getPosition() + eng::Vec2(-100, 5));  // a nudge from the game
  d8.step(8);
  EXPECT_NEAR(n->getPositionX(), 10 + 80 - 100, 1e-4f);
  EXPECT_NEAR(n->getPositionY(), 10 + 40 + 5, 1e-4f);
}

TEST_F(Interval, MoveToKeepsMotionOthersAddButGoesWhereItWasSent) {
  // MoveTo aims at its point from where the node starts; a simultaneous MoveBy still
  // shifts the node on top, as the moves stack.
  eng::HeadlessDriver d4(4);
  eng::Node* n = addNode({0, 0});
  n->runAction(eng::MoveTo::create(1, {100, 0}));
  n->runAction(eng::MoveBy::create(1, {0, 60}));
  d4.step(2);
  EXPECT_NEAR(n->getPositionX(), 50, 1e-4f);
  EXPECT_NEAR(n->getPositionY(), 30, 1e-4f);
  d4.step(2);
  EXPECT_NEAR(n->getPositionX(), 100, 1e-4f);
  EXPECT_NEAR(n->getPositionY(), 60, 1e-4f);
}

TEST_F(Interval, RotateToTurnsTheShortestWayAndLandsOnTheAngle) {
  struct Case {
    // The halfway angle is not reduced to 0..360: going from 350 to 10 passes 360, and from 0 to
    // 270 passes -45.
    float from, to, halfway;
  };
  const Case cases[] = {
      {350, 10, 360},     // forwards through 360
      {10, 350, 0},       // backwards through 0
      {0, 270, -45},      // -90 is shorter than +270
      {-170, 170, -180},  // across the back
      {720, 90, 765},     // whole turns in the start angle don't count
      {0, 180, 90},       // a half turn goes clockwise
      {45, 45, 45},
  };
  eng::HeadlessDriver d4(4);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    eng::Node* n = addNode();
    n->setRotation(c.from);
    n->runAction(eng::RotateTo::create(1, c.to));
    d4.step(2);
    // For 720 to 90 the start counts as 0, so the turn is +90 and the middle is 720 + 45 = 765.
    EXPECT_NEAR(n->getRotation(), c.halfway, 1e-3f);
    d4.step(2);
    // The final angle is the one asked for, not the one reached by turning: 350 to 10 ends on 10,
    // not 370.
    EXPECT_EQ(n->getRotation(), c.to);
  }
}

TEST_F(Interval, RotateByAndScaleByStackScaleToAndRotateToDoNot) {
  eng::HeadlessDriver d4(4);
  eng::Node* n = addNode();
  n->setScale(2);
  n->runAction(eng::RotateBy::create(1, 90));
  n->runAction(eng::RotateBy::create(0.5f, -30));
  n->runAction(eng::ScaleBy::create(1, 3, 0.5f));
  d4.step(4);
  // 90 - 30 = 60 degrees. Scaling multiplies instead: 2 * 3 = 6 across and 2 * 0.5 = 1 up.
  EXPECT_NEAR(n->getRotation(), 60, 1e-4f);
  EXPECT_NEAR(n->getScaleX(), 6, 1e-4f);
  EXPECT_NEAR(n->getScaleY(), 1, 1e-4f);

  eng::Node* m = addNode();
  m->runAction(eng::ScaleTo::create(1, 0.25f));
  m->runAction(eng::ScaleTo::create(0.5f, 3, 4));  // the later one wins while it runs
  d4.step(2);
  EXPECT_EQ(m->getScaleX(), 3);
  EXPECT_EQ(m->getScaleY(), 4);
  // The 0.5 s scale has ended, so the 1 s one is alone again and still reaches its own target.
  d4.step(2);
  EXPECT_EQ(m->getScale(), 0.25f);
  EXPECT_EQ(m->getScaleY(), 0.25f);
}

TEST_F(Interval, JumpHopsAndLands) {
  eng::HeadlessDriver d4(4), d8(8);
  eng::Node* n = addNode({0, 100});
  n->runAction(eng::JumpBy::create(1, {80, -20}, 50, 2));
  d4.step(1);  // top of the first hop: a quarter of the way
  // A quarter of the way along the line is x = 80 / 4 and y = 100 - 20 / 4, with the hop height of
  // 50 on top.
  EXPECT_NEAR(n->getPositionX(), 20, 1e-4f);
  EXPECT_NEAR(n->getPositionY(), 100 - 5 + 50, 1e-4f);
  d4.step(1);  // between hops: on the line
  EXPECT_NEAR(n->getPositionY(), 100 - 10, 1e-4f);
  d4.step(2);
  EXPECT_EQ(n->getPosition(), eng::Vec2(80, 80));

  eng::Node* m = addNode({5, 5});
  m->runAction(eng::JumpTo::create(0.5f, {-5, 5}, 10, 1));
  // Two 1/8 s frames are half of the 0.5 s jump, the top of its single hop. The line is level at y
  // = 5, so the height of 10 gives 15.
  d8.step(2);
  EXPECT_NEAR(m->getPositionY(), 15, 1e-4f);
  d8.step(2);
  EXPECT_EQ(m->getPosition(), eng::Vec2(-5, 5));
}

TEST_F(Interval, BezierByFollowsTheCubic) {
  eng::HeadlessDriver d2(2);
  eng::Node* n = addNode({10, 10});
  // The points are relative to the start, so p0 is (0, 0) and the curve ends 40 to the right.
  n->runAction(eng::BezierBy::create(1, {{0, 80}, {40, 80}, {40, 0}}));
  d2.step();
  // At t = 0.5: (p0 + 3 p1 + 3 p2 + p3) / 8, relative to the start.
  EXPECT_NEAR(n->getPositionX(), 10 + (0 + 0 + 120 + 40) / 8.0f, 1e-4f);
  // 480 / 8 = 60 above the start, so y is 70, and by the same formula x is 10 + 160 / 8 = 30.
  EXPECT_NEAR(n->getPositionY(), 10 + (0 + 240 + 240 + 0) / 8.0f, 1e-4f);
  d2.step();
  EXPECT_EQ(n->getPosition(), eng::Vec2(50, 10));
}

TEST_F(Interval, FadesAndTintsReachTheirValues) {
  eng::HeadlessDriver d4(4);
  eng::Node* a = addNode();
  a->runAction(eng::Sequence::create({eng::FadeOut::create(0.5f), eng::FadeTo::create(0.5f, 100)}));
  d4.step(1);
  EXPECT_EQ(a->getOpacity(), 128);  // 127.5 rounds up
  d4.step(1);
  EXPECT_EQ(a->getOpacity(), 0);
  d4.step(2);
  EXPECT_EQ(a->getOpacity(), 100);
  a->runAction(eng::FadeIn::create(0.25f));
  d4.step(1);
  EXPECT_EQ(a->getOpacity(), 255);

  eng::Node* b = addNode();
  b->setColor({200, 100, 0});
  b->runAction(eng::TintTo::create(0.5f, {0, 200, 50}));
  d4.step(1);
  // Halfway between (200, 100, 0) and (0, 200, 50).
  EXPECT_EQ(b->getColor(), eng::Color3B(100, 150, 25));
  d4.step(1);
  EXPECT_EQ(b->getColor(), eng::Color3B(0, 200, 50));
  b->runAction(eng::TintBy::create(0.5f, 100, -300, 20));
  b->runAction(eng::TintBy::create(0.5f, 10, 0, 0));
  d4.step(2);
  // Red is 0 + 100 + 10 and blue is 50 + 20, while green would be 200 - 300 = -100 and stops at 0.
  EXPECT_EQ(b->getColor(), eng::Color3B(110, 0, 70));  // clamped at 0, both tints added
}

TEST_F(Interval, BlinkTogglesAndRestoresVisibility) {
  eng::HeadlessDriver d8(8);
  for (bool startVisible : {true, false}) {
    eng::Node* n = addNode();
    n->setVisible(startVisible);
    n->runAction(eng::Blink::create(1, 2));  // slices of 0.5 s: hidden, then shown
    std::string seen;
    for (int i = 0; i < 8; ++i) {
      d8.step();
      seen += n->isVisible() ? 'v' : '-';
    }
    // Each 0.5 s slice spans four frames. Frames 2 and 6 fall exactly on the middle of a slice and
    // still count as hidden, and frame 4 already opens the second slice. Only frame 8, the end,
    // depends on how the node started.
    EXPECT_EQ(seen, std::string("--v---v") + (startVisible ? 'v' : '-'));
  }
}

TEST_F(Interval, DelayTimeSpacesASequenceExactly) {
  eng::HeadlessDriver d10(10);
  eng::Node* n = addNode();
  n->runAction(
      eng::Sequence::create({eng::DelayTime::create(0.3f), eng::MoveBy::create(0.2f, {10, 0})}));
  d10.step(3);
  // The delay ends right on the third frame, with no time left over for the move.
  EXPECT_NEAR(n->getPositionX(), 0, 1e-4f);
  d10.step(1);
  // The fourth frame is 0.1 s of the 0.2 s move, which is half of 10.
  EXPECT_NEAR(n->getPositionX(), 5, 1e-3f);
  EXPECT_EQ(runOut(n, d10), 1);
}

TEST_F(Interval, ClonesRepeatTheOriginalOnAnotherNode) {
  using Make = std::function<eng::FiniteTimeAction*()>;
  const std::vector<std::pair<const char*, Make>> actions = {
      {"MoveBy",
       [] {
         return eng::MoveBy::create(0.5f, {3, 4});
       }},
      {"MoveTo",
       [] {
         return eng::MoveTo::create(0.5f, {-3, 9});
       }},
      {"JumpBy",
       [] {
         return eng::JumpBy::create(0.5f, {3, 4}, 20, 3);
       }},
      {"JumpTo",
       [] {
         return eng::JumpTo::create(0.5f, {7, 1}, 20, 3);
       }},
      {"BezierBy",
       [] {
         return eng::BezierBy::create(0.5f, {{1, 2}, {3, 4}, {5, 6}});
       }},
      {"BezierTo",
       [] {
         return eng::BezierTo::create(0.5f, {{1, 2}, {3, 4}, {5, 6}});
       }},
      {"ScaleBy", [] { return eng::ScaleBy::create(0.5f, 2, 3); }},
      {"ScaleTo", [] { return eng::ScaleTo::create(0.5f, 0.5f, 0.25f); }},
      {"RotateBy", [] { return eng::RotateBy::create(0.5f, 33); }},
      {"RotateTo", [] { return eng::RotateTo::create(0.5f, -100); }},
      {"FadeTo", [] { return eng::FadeTo::create(0.5f, 7); }},
      {"FadeOut", [] { return eng::FadeOut::create(0.5f); }},
      {"TintTo", [] { return eng::TintTo::create(0.5f, 1, 2, 3); }},
      {"TintBy", [] { return eng::TintBy::create(0.5f, -10, -20, -30); }},
      {"Blink", [] { return eng::Blink::create(0.5f, 3); }},
      {"DelayTime", [] { return eng::DelayTime::create(0.5f); }},
  };
  // Puts the properties these actions change into one text, so a single comparison covers them all
  // and a failure prints both states. The int conversions print opacity and colour as numbers, not
  // characters.
  auto state = [](eng::Node* n) {
    std::ostringstream s;
    s << n->getPositionX() << "," << n->getPositionY() << " s" << n->getScaleX() << ","
      << n->getScaleY() << " r" << n->getRotation() << " o" << int(n->getOpacity()) << " c"
      << int(n->getColor().r) << "," << int(n->getColor().g) << "," << int(n->getColor().b) << " v"
      << n->isVisible();
    return s.str();
  };
  for (const auto& [name, make] : actions) {
    SCOPED_TRACE(name);
    // Both nodes start from the same place, so moves to a point and moves by an offset can be
    // compared alike.
    eng::Node* a = addNode({1, 1});
    eng::Node* b = addNode({1, 1});
    eng::FiniteTimeAction* original = make();
    a->runAction(original);
    b->runAction(original->clone());
    EXPECT_FLOAT_EQ(static_cast<eng::FiniteTimeAction*>(original->clone())->getDuration(), 0.5f);
    // Ten frames are about 0.17 s, inside the 0.5 s action. Comparing here catches a clone that
    // reaches the right end by a different path.
    driver.step(10);
    EXPECT_EQ(state(a), state(b));
    // Forty frames in all are about 0.67 s, past the end.
    driver.step(30);
    EXPECT_EQ(state(a), state(b));
    EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
  }
}

}  // namespace
