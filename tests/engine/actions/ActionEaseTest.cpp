/*
 * Checks the easing curves first as plain functions and then as actions wrapped around moves and
 * sequences. Both uses share the table from easeCases, where a row pairs a curve with the wrapper
 * that should follow it and one point worked out beforehand. Wrapped around a move of 100 units, a
 * curve can be read back from the node's position, since x is 100 times the eased progress. The
 * remaining tests cover overshoot, and sequences whose inner timing follows the eased progress
 * instead of real time.
 */
#include "engine/actions/ActionEase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionIntervalMove.h"
#include "engine/scene/Node.h"

namespace {

using Curve = std::function<float(float)>;
using Wrap = std::function<eng::ActionInterval*(eng::ActionInterval*)>;

struct EaseCase {
  const char* name;
  Curve curve;
  Wrap wrap;
  // Has to be a multiple of 1/8, because the driven test turns it into a whole number of 1/8 s
  // frames. The in-out curves use 0.25, as their symmetry gives 0.5 at the middle whatever the
  // shape of each half.
  float midT;
  float midValue;  // worked out by hand from the textbook formula
};

std::vector<EaseCase> easeCases() {
  using namespace eng;
  // Examples of the values: In3 is 0.5^3 = 0.125, Out2 is the square root of 0.5, and InOut2 at
  // 0.25 is (2 * 0.25)^2 / 2 = 0.125. The ElasticOut curve is given 0.3 while its wrapper is given
  // no period, so that row also ties the wrapper's default to 0.3.
  return {
      {"In3", [](float t) { return tween::easeIn(t, 3); },
       [](ActionInterval* a) { return EaseIn::create(a, 3); }, 0.5f, 0.125f},
      {"Out2", [](float t) { return tween::easeOut(t, 2); },
       [](ActionInterval* a) { return EaseOut::create(a, 2); }, 0.5f, 0.70710678f},
      {"InOut2", [](float t) { return tween::easeInOut(t, 2); },
       [](ActionInterval* a) { return EaseInOut::create(a, 2); }, 0.25f, 0.125f},
      {"BackIn", tween::backIn, [](ActionInterval* a) { return EaseBackIn::create(a); }, 0.5f,
       -0.0876975f},
      {"BackOut", tween::backOut, [](ActionInterval* a) { return EaseBackOut::create(a); }, 0.5f,
       1.0876975f},
      {"BackInOut", tween::backInOut, [](ActionInterval* a) { return EaseBackInOut::create(a); },
       0.25f, -0.0996818f},
      {"SineIn", tween::sineIn, [](ActionInterval* a) { return EaseSineIn::create(a); }, 0.5f,
       0.29289322f},
      {"SineOut", tween::sineOut, [](ActionInterval* a) { return EaseSineOut::create(a); }, 0.5f,
       0.70710678f},
      {"SineInOut", tween::sineInOut, [](ActionInterval* a) { return EaseSineInOut::create(a); },
       0.25f, 0.14644661f},
      {"ExpoIn", tween::exponentialIn,
       [](ActionInterval* a) { return EaseExponentialIn::create(a); }, 0.5f, 0.03125f},
      {"ExpoOut", tween::exponentialOut,
       [](ActionInterval* a) { return EaseExponentialOut::create(a); }, 0.5f, 0.96875f},
      {"ElasticOut", [](float t) { return tween::elasticOut(t, 0.3f); },
       [](ActionInterval* a) { return EaseElasticOut::create(a); }, 0.5f, 1.015625f},
      {"BounceOut", tween::bounceOut, [](ActionInterval* a) { return EaseBounceOut::create(a); },
       0.5f, 0.765625f},
  };
}

TEST(EaseCurves, EndExactlyOnZeroAndOneAndMatchTheirMidpoint) {
  for (const EaseCase& c : easeCases()) {
    SCOPED_TRACE(c.name);
    // The ends are compared exactly, since an eased move can land exactly on its target only if
    // the curve returns exactly 1.
    EXPECT_EQ(c.curve(0.0f), 0.0f);
    EXPECT_EQ(c.curve(1.0f), 1.0f);
    EXPECT_NEAR(c.curve(c.midT), c.midValue, 2e-6f);
  }
}

TEST(EaseCurves, BackOutOvershootsAndBackInDipsBelowZero) {
  float highest = 0, lowest = 0;
  for (int i = 1; i < 100; ++i) {
    highest = std::max(highest, eng::tween::backOut(i / 100.0f));
    lowest = std::min(lowest, eng::tween::backIn(i / 100.0f));
  }
  EXPECT_GT(highest, 1.09f);  // the textbook overshoot peaks near 1.1
  EXPECT_LT(lowest, -0.09f);
}

TEST(EaseCurves, BadRateFallsBackToLinear) {
  // Taken literally, a rate of 0 would give 0.3^0 = 1, a jump to the end; the progress must come
  // back unchanged instead.
  EXPECT_FLOAT_EQ(eng::tween::easeIn(0.3f, 0), 0.3f);
  EXPECT_FLOAT_EQ(eng::tween::easeOut(0.3f, -2), 0.3f);
  // Progress pushed below 0 by an outer curve stays a number.
  EXPECT_FLOAT_EQ(eng::tween::easeIn(-0.5f, 2), -0.25f);
}

class Ease : public EngineTest {
 protected:
  // Returns a new node on each call, so one case's movement cannot leak into the next.
  eng::Node* addNode() {
    auto* n = eng::Node::create();
    scene->addChild(n);
    return n;
  }
};

TEST_F(Ease, EveryEaseDrivesItsActionAndItsCloneAlongTheCurveToTheEnd) {
  eng::HeadlessDriver d8(8);  // 1/8 s frames land exactly on t = 0.25 and 0.5
  for (const EaseCase& c : easeCases()) {
    SCOPED_TRACE(c.name);
    eng::Node* a = addNode();
    eng::Node* b = addNode();
    auto* eased = c.wrap(eng::MoveBy::create(1, {100, 0}));
    a->runAction(eased);
    b->runAction(eased->clone());
    // 0.5 * 8 = 4 frames, or 2 frames for a midpoint of 0.25.
    d8.step(static_cast<int>(c.midT * 8));
    EXPECT_NEAR(a->getPositionX(), 100 * c.midValue, 1e-3f);
    EXPECT_EQ(b->getPositionX(), a->getPositionX());
    // Eight more frames run past the 1 s end, so this also shows that the node stays put once the
    // action is gone.
    d8.step(8);
    EXPECT_EQ(a->getPositionX(), 100.0f);
    EXPECT_EQ(b->getPositionX(), 100.0f);
    EXPECT_EQ(a->getNumberOfRunningActions(), 0u);
  }
}

TEST_F(Ease, BackOutCarriesAMoveToPastItsTargetAndBack) {
  eng::Node* n = addNode();
  n->runAction(eng::EaseBackOut::create(eng::MoveTo::create(1, {200, 0})));
  float furthest = 0;
  for (int i = 0; i < 60; ++i) {
    driver.step();
    furthest = std::max(furthest, n->getPositionX());
  }
  EXPECT_GT(furthest, 200.0f);
  EXPECT_EQ(n->getPositionX(), 200.0f);
}

TEST_F(Ease, EasedSequenceRunsItsPartsOnTheEasedClock) {
  // EaseIn rate 2 over a 1 s sequence of two 0.5 s moves with a call between: the eased
  // progress t^2 reaches the second half (0.5) only at t = 0.7071.
  eng::Node* n = addNode();
  std::vector<float> calledAt;
  // The callback reads this variable, not the driver's time, so the test must keep it in step with
  // the frames by hand.
  float clock = 0;
  auto* seq = eng::Sequence::create({eng::MoveBy::create(0.5f, {100, 0}),
                                     eng::CallFunc::create([&] { calledAt.push_back(clock); }),
                                     eng::MoveBy::create(0.5f, {0, 100})});
  n->runAction(eng::EaseIn::create(seq, 2));
  eng::HeadlessDriver d10(10);
  d10.step(5);
  clock = 0.5f;
  // Five frames of 0.1 s give t = 0.5, eased to 0.25. That is half of the first 0.5 s move, so x
  // is 50.
  EXPECT_NEAR(n->getPositionX(), 100 * 0.25f / 0.5f, 1e-3f);  // eased 0.25 of 1 s
  EXPECT_TRUE(calledAt.empty());
  while (n->getNumberOfRunningActions() > 0 && clock < 2) {
    // Advanced before the step, so a call made within the frame records the time at which that
    // frame ends.
    clock += 0.1f;
    d10.step();
  }
  ASSERT_EQ(calledAt.size(), 1u);
  // 0.7^2 = 0.49 is still short of the halfway point and 0.8^2 = 0.64 is past it.
  EXPECT_NEAR(calledAt[0], 0.8f, 1e-4f);  // the first frame past t = 0.7071
  EXPECT_EQ(n->getPosition(), eng::Vec2(100, 100));
}

TEST_F(Ease, EaseOutOverARoundTripReturnsHome) {
  // The ball nudge: an ease-out of rate 1.2 over "move by d, then by -d".
  eng::Node* n = addNode();
  n->setPosition(50, 50);
  eng::Vec2 d(12, -7);
  n->runAction(eng::EaseOut::create(
      eng::Sequence::create({eng::MoveBy::create(0.12f, d), eng::MoveBy::create(0.12f, -d)}),
      1.2f));
  float furthest = 0;
  // The trip lasts 0.24 s, or 14.4 frames at 60 per second, so 15 frames finish it.
  for (int i = 0; i < 15; ++i) {
    driver.step();
    furthest = std::max(furthest, n->getPosition().distance({50, 50}));
  }
  // The turn comes at t = 0.5^1.2, about 0.435, which falls between frames 6 and 7. The sampled
  // maximum therefore stays a little below the full length of about 13.9.
  EXPECT_NEAR(furthest, d.length(), 2.0f);  // within one frame of the turn
  EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
  EXPECT_NEAR(n->getPositionX(), 50, 1e-4f);
  EXPECT_NEAR(n->getPositionY(), 50, 1e-4f);
}

}  // namespace
