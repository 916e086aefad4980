/*
 * Checks an action that takes a node to a point given in the local coordinates of a second,
 * reference node. The fixture supplies the scene and a frame driver, and addNode hangs plain nodes
 * into the scene as mover, reference or holder. Each run starts the action and steps frames, 60 to
 * the second, then compares the mover with the target. pointNow works that target out anew, so
 * with a moving reference it has to be asked after the frames have run.
 */
#include "game/ui/MoveToRelativePos.h"

#include <gtest/gtest.h>

#include <cmath>

#include "../../engine/EngineFixture.h"
#include "engine/actions/ActionIntervalTransform.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

using game::MoveToRelativePos;

namespace {

class RelativeMove : public EngineTest {
 protected:
  eng::Node* addNode(eng::Node* parent, eng::Vec2 at) {
    auto* n = eng::Node::create();
    n->setPosition(at);
    parent->addChild(n);
    return n;
  }
  // Where a point of `ref` is, seen from `mover`'s parent.
  static eng::Vec2 pointNow(eng::Node* ref, eng::Node* mover, eng::Vec2 local) {
    // Goes by way of world space because the two nodes need not share a parent, and a position
    // only has meaning in the parent's space.
    return mover->getParent()->convertToNodeSpace(ref->convertToWorldSpace(local));
  }
};

TEST_F(RelativeMove, StillReferenceGivesAStraightMoveEndingOnThePoint) {
  eng::Node* ref = addNode(scene, {300, 200});
  ref->setScale(2);
  eng::Node* holder = addNode(scene, {-40, 15});  // the mover's parent is elsewhere
  eng::Node* ball = addNode(holder, {10, 10});
  eng::Vec2 local(25, -5);
  eng::Vec2 start = ball->getPosition();
  eng::Vec2 end = pointNow(ref, ball, local);  // (300 + 50 + 40, 200 - 10 - 15)
  EXPECT_EQ(end, eng::Vec2(390, 175));
  auto* move = MoveToRelativePos::create(1, ref, local, false, 0);
  ASSERT_NE(move, nullptr);
  ball->runAction(move);
  // Frames 1 to 59 are compared within a tolerance; the 60th, checked after the loop, has to hit
  // the end exactly.
  for (int frame = 1; frame <= 59; ++frame) {
    driver.step();
    eng::Vec2 expected = eng::Vec2::lerp(start, end, frame / 60.0f);
    ASSERT_NEAR(ball->getPositionX(), expected.x, 2e-3f) << frame;
    ASSERT_NEAR(ball->getPositionY(), expected.y, 2e-3f) << frame;
  }
  driver.step();
  EXPECT_EQ(ball->getPosition(), end);
  EXPECT_EQ(ball->getNumberOfRunningActions(), 0u);
}

TEST_F(RelativeMove, RotatingReferenceIsFollowedToTheTurnedPoint) {
  eng::Node* ref = addNode(scene, {500, 500});
  eng::Node* ball = addNode(scene, {0, 0});
  eng::Vec2 local(200, 0);
  // The order of the two runAction calls matters: with the ball first, its last step would aim at
  // a point still 90 / 60 = 1.5 degrees short.
  ref->runAction(eng::RotateBy::create(1, 90));  // turns first in each frame
  ball->runAction(MoveToRelativePos::create(1, ref, local, false, 0));
  driver.step(60);
  eng::Vec2 turned = pointNow(ref, ball, local);
  EXPECT_NEAR(turned.x, 500, 1e-3f);  // 90 degrees clockwise: (200, 0) becomes (0, -200)
  EXPECT_NEAR(turned.y, 300, 1e-3f);
  EXPECT_EQ(ball->getPosition(), turned);
}

TEST_F(RelativeMove, RotateFlagFacesTheWayOfTravelPlusTheOffset) {
  struct Case {
    eng::Vec2 point;
    float offset;
    float rotation;  // clockwise positive, so heading up is -90
  };
  // In the last case the way down and to the left is 135 degrees clockwise from the right, and the
  // offset of 10 makes it 145.
  for (Case c : {Case{{100, 0}, 0, 0}, Case{{0, 100}, 0, -90}, Case{{0, 100}, 90, 0},
                 Case{{-100, -100}, 10, 10 + 135}}) {
    eng::Node* ref = addNode(scene, {0, 0});
    eng::Node* ball = addNode(scene, {0, 0});
    ball->runAction(MoveToRelativePos::create(1, ref, c.point, true, c.offset));
    driver.step();
    EXPECT_NEAR(ball->getRotation(), c.rotation, 1e-4f) << c.point.x << "," << c.point.y;
  }
}

TEST_F(RelativeMove, ARerunAndACloneStartWithTheWholeTime) {
  eng::Node* ref = addNode(scene, {100, 0});
  eng::Node* ball = addNode(scene, {0, 0});
  // Held by RefPtr because the same action object is started a second time after its first run has
  // ended.
  eng::RefPtr<MoveToRelativePos> move = MoveToRelativePos::create(0.5f, ref, {0, 0}, false, 0);
  eng::RefPtr<MoveToRelativePos> copy = move->clone();
  for (MoveToRelativePos* run : {move.get(), move.get(), copy.get()}) {
    ball->setPosition(0, 0);
    ball->runAction(run);
    // 15 of the 30 frames are half the way, 50 of 100; time left over from an earlier run would
    // put the ball further along.
    driver.step(15);
    EXPECT_NEAR(ball->getPositionX(), 50, 1e-3f);
    driver.step(15);
    EXPECT_EQ(ball->getPosition(), eng::Vec2(100, 0));
  }
  // Without a reference there is no target, so create returns null instead of an action.
  EXPECT_EQ(MoveToRelativePos::create(1, nullptr, {0, 0}, false, 0), nullptr);
}

}  // namespace
