/*
 * Builds small node trees and checks where points land in world space, the order children are kept
 * in, how opacity and colour pass down, and who keeps a node alive. Most tests hang their nodes
 * under the fixture's running scene, since entering, leaving and ownership depend on it; the
 * ordering, cascade and single-parent tests use loose trees. Expected positions are worked out by
 * hand from anchor, scale, rotation and then position, in that order.
 */
#include "engine/scene/Node.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/base/RefPtr.h"

using eng::Node;
using eng::Vec2;

namespace {

// Rotation brings in float rounding, so positions are compared per axis within eps instead of
// exactly.
void expectNear(Vec2 a, Vec2 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

using NodeTest = EngineTest;

TEST_F(NodeTest, TransformPlacesTheAnchorAtThePosition) {
  Node* n = Node::create();
  n->setContentSize({100, 50});
  n->setAnchorPoint({0.5f, 0.5f});
  n->setPosition(300, 400);
  scene->addChild(n);
  // With a centre anchor on a 100 × 50 node, local (50, 25) is the anchor itself and lands on the
  // position. The corner (0, 0) lies 50 left and 25 below it, giving (250, 375).
  expectNear(n->convertToWorldSpace({50, 25}), {300, 400});
  expectNear(n->convertToWorldSpace({0, 0}), {250, 375});
  // Clockwise rotation: the node's +x axis turns towards -y.
  n->setRotation(90);
  // The right edge's midpoint is 50 along +x from the anchor; a clockwise quarter turn makes that
  // 50 straight down, so y goes from 400 to 350.
  expectNear(n->convertToWorldSpace({100, 25}), {300, 350});
  // Non-uniform scale about the anchor.
  n->setRotation(0);
  n->setScale(2, 3);
  // The corner's offset (-50, -25) scales to (-100, -75) about the anchor, so it moves to (200,
  // 325). The inverse must undo the uneven scale too.
  expectNear(n->convertToWorldSpace({0, 0}), {200, 325});
  expectNear(n->convertToNodeSpace({200, 325}), {0, 0});
}

TEST_F(NodeTest, NestedTransformsCompose) {
  Node* parent = Node::create();
  parent->setPosition(100, 100);
  parent->setRotation(-90);  // counter-clockwise quarter turn
  parent->setScale(2);
  Node* child = Node::create();
  child->setPosition(10, 0);
  parent->addChild(child);
  scene->addChild(parent);
  // The child's (10, 0) is scaled by the parent to (20, 0), turned to (0, 20), then moved by (100,
  // 100).
  expectNear(child->convertToWorldSpace({0, 0}), {100, 120});
  expectNear(child->convertToNodeSpace({100, 120}), {0, 0});
}

TEST_F(NodeTest, ChildrenSortByZOrderThenArrival) {
  Node* p = Node::create();
  Node* a = Node::create();
  Node* b = Node::create();
  Node* c = Node::create();
  Node* d = Node::create();
  p->addChild(a, 1);
  p->addChild(b, 0);
  p->addChild(c, 1);
  p->addChild(d, -1);
  std::vector<Node*> order(p->getChildren().begin(), p->getChildren().end());
  EXPECT_EQ(order, (std::vector<Node*>{d, b, a, c}));
  // Re-ordering to the same z puts the node above its equals.
  a->setLocalZOrder(0);
  a->setLocalZOrder(1);
  order.assign(p->getChildren().begin(), p->getChildren().end());
  EXPECT_EQ(order, (std::vector<Node*>{d, b, c, a}));
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhereEnabled) {
  // A backdrop fading out must not take the pop-up on it along, so nothing cascades
  // unless asked (menus do).
  Node* p = Node::create();
  Node* c = Node::create();
  p->addChild(c);
  p->setOpacity(128);
  c->setOpacity(128);
  p->setColor({100, 100, 100});
  // Each node keeps its own opacity; the flag that lets a parent's value through sits on the
  // parent, so the child still shows 128 here.
  EXPECT_EQ(c->getDisplayedOpacity(), 128);
  EXPECT_EQ(c->getDisplayedColor(), eng::Color3B::WHITE);
  p->setCascadeOpacityEnabled(true);
  p->setCascadeColorEnabled(true);
  // Opacities multiply as fractions of 255: 128 × 128 / 255 is about 64. The child's white leaves
  // the parent's colour unchanged.
  EXPECT_EQ(c->getDisplayedOpacity(), 64);
  EXPECT_EQ(c->getDisplayedColor(), eng::Color3B(100, 100, 100));
}

TEST_F(NodeTest, EnterAndExitFollowTheRunningScene) {
  // This reference keeps n alive once the scene drops it, so its parent can still be read at the
  // end.
  eng::RefPtr<Node> n = Node::create();
  Node* child = Node::create();
  n->addChild(child);
  EXPECT_FALSE(child->isRunning());
  scene->addChild(n.get());
  EXPECT_TRUE(n->isRunning());
  EXPECT_TRUE(child->isRunning());
  // Passing false skips cleanup, yet the exit still reaches the whole subtree, including the
  // grandchild.
  n->removeFromParentAndCleanup(false);
  EXPECT_FALSE(child->isRunning());
  EXPECT_EQ(n->getParent(), nullptr);
}

TEST_F(NodeTest, ParentOwnsChildrenAndRemovalFreesThem) {
  // Static because a local class cannot use its function's automatic variables; it is reset below
  // so that a repeated run starts from zero.
  static int alive = 0;
  struct Tracked : Node {
    Tracked() { ++alive; }
    ~Tracked() override { --alive; }
  };
  alive = 0;
  Node* child = new Tracked();
  child->autorelease();
  scene->addChild(child, 0, 7);
  driver.step();  // the pool lets go; the parent keeps it
  EXPECT_EQ(alive, 1);
  EXPECT_EQ(scene->getChildByTag(7), child);
  scene->removeChildByTag(7);
  // The pool has already let go, so the parent held the last reference and removal runs the
  // destructor at once.
  EXPECT_EQ(alive, 0);
}

TEST_F(NodeTest, ANodeHasOneParent) {
  Node* a = Node::create();
  Node* b = Node::create();
  Node* c = Node::create();
  a->addChild(c);
  b->addChild(c);  // ignored: c already has a parent
  EXPECT_EQ(c->getParent(), a);
  EXPECT_EQ(b->getChildrenCount(), 0u);
}

}  // namespace
