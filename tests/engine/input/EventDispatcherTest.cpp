/*
 * Checks who hears touches, keys and wheel turns, and in which order. Listeners append to a shared
 * string or list as they are called, so one comparison shows both the order and who stayed silent.
 * Input comes in through the fixture's driver, and nodes added to the running scene at chosen z
 * values decide what lies on top. A listener that claims a touch also gets its later moves and its
 * end.
 */
#include "engine/input/EventDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace {

// The listeners write to the log through a captured this, so they may be called only while the
// fixture lives.
class Dispatch : public EngineTest {
 protected:
  eng::EventDispatcher& events() { return eng::Director::getInstance().getEventDispatcher(); }

  // A listener that logs its letter and claims when asked to.
  eng::EventListenerTouchOneByOne* listener(char c, bool claim, bool swallow) {
    auto* l = eng::EventListenerTouchOneByOne::create();
    l->setSwallowTouches(swallow);
    // The return value is the claim. Swallowing is set apart from it, which lets a test combine
    // the two freely.
    l->onTouchBegan = [this, c, claim](eng::Touch*) {
      log += c;
      return claim;
    };
    // Subtracting 32 turns a lowercase ASCII letter into its capital, 'b' (98) into 'B' (66), so
    // listeners must be given lowercase letters.
    l->onTouchMoved = [this, c](eng::Touch*) { log += static_cast<char>(c - 32); };
    l->onTouchEnded = [this, c](eng::Touch*) { log += '.', log += c; };
    return l;
  }
  eng::Node* nodeAt(int z) {
    eng::Node* n = eng::Node::create();
    scene->addChild(n, z);
    return n;
  }
  std::string log;
};

TEST_F(Dispatch, TopmostNodeIsAskedFirstAndSwallowingStopsTheRest) {
  events().addEventListenerWithSceneGraphPriority(listener('a', true, false), nodeAt(0));
  events().addEventListenerWithSceneGraphPriority(listener('b', true, true), nodeAt(5));
  // This one is set to swallow but declines, and the touch still goes on to b. Swallowing counts
  // only together with a claim.
  events().addEventListenerWithSceneGraphPriority(listener('c', false, true), nodeAt(9));
  driver.touchBegan({10, 10});
  EXPECT_EQ(log, "cb");  // c declines, b claims and swallows
  driver.touchMoved({12, 10});
  driver.touchEnded({12, 10});
  // After "cb", the move adds "B" and the end adds ".b". Neither c, which declined, nor a, which
  // was not asked, hears them.
  EXPECT_EQ(log, "cbB.b");
}

TEST_F(Dispatch, FixedPrioritiesSurroundTheSceneGraph) {
  // Negative priorities come before the scene graph and positive ones after it, lowest number
  // first: -10, -5, the node, 10. The order of adding differs from that, and nobody claims, so all
  // four are heard.
  events().addEventListenerWithFixedPriority(listener('h', false, false), 10);
  events().addEventListenerWithSceneGraphPriority(listener('n', false, false), nodeAt(0));
  events().addEventListenerWithFixedPriority(listener('l', false, false), -10);
  events().addEventListenerWithFixedPriority(listener('m', false, false), -5);
  driver.touchBegan({0, 0});
  EXPECT_EQ(log, "lmnh");
}

TEST_F(Dispatch, NonSwallowingClaimersAllHearTheTouch) {
  events().addEventListenerWithSceneGraphPriority(listener('a', true, false), nodeAt(0));
  events().addEventListenerWithSceneGraphPriority(listener('b', true, false), nodeAt(1));
  driver.touchBegan({0, 0});
  driver.touchEnded({0, 0});
  // The end is delivered from the top down as well, once to each claimer.
  EXPECT_EQ(log, "ba.b.a");
}

TEST_F(Dispatch, ListenerRemovedDuringDeliveryIsNotAskedAgain) {
  eng::Node* lower = nodeAt(0);
  events().addEventListenerWithSceneGraphPriority(listener('a', true, false), lower);
  auto* top = eng::EventListenerTouchOneByOne::create();
  top->onTouchBegan = [&](eng::Touch*) {
    log += 't';
    lower->removeFromParent();  // takes its listener with it
    // Declining would let the touch pass on to the lower node, so the missing 'a' can come only
    // from the removal.
    return false;
  };
  events().addEventListenerWithSceneGraphPriority(top, nodeAt(1));
  driver.touchBegan({0, 0});
  EXPECT_EQ(log, "t");
  // Just the top listener is left. The removed one must be gone from the count once delivery is
  // over.
  EXPECT_EQ(events().listenerCount(), 1u);
}

TEST_F(Dispatch, NodesOutsideTheRunningSceneAreNotAsked) {
  // The node has no parent to keep it alive, so the reference held here does.
  eng::RefPtr<eng::Node> loose = eng::Node::create();
  events().addEventListenerWithSceneGraphPriority(listener('x', true, true), loose.get());
  driver.touchBegan({0, 0});
  EXPECT_EQ(log, "");
  // The same listener answers as soon as its node joins the scene, with no need to register it
  // again.
  scene->addChild(loose.get());
  driver.touchBegan({0, 0});
  EXPECT_EQ(log, "x");
}

TEST_F(Dispatch, BackKeyReachesKeyListeners) {
  auto* keys = eng::EventListenerKeyboard::create();
  int backs = 0;
  // The comparison adds 1 for the back key and 0 for others, so the enter key leaves the count
  // alone.
  keys->onKeyReleased = [&](eng::KeyCode k) { backs += k == eng::KeyCode::Back; };
  events().addEventListenerWithSceneGraphPriority(keys, nodeAt(0));
  driver.keyReleased(eng::KeyCode::Back);
  driver.keyReleased(eng::KeyCode::Enter);
  EXPECT_EQ(backs, 1);
}

TEST_F(Dispatch, WheelTurnsReachEveryMouseListenerOfTheRunningScene) {
  std::vector<std::string> heard;
  auto mouse = [&](const std::string& who) {
    auto* l = eng::EventListenerMouse::create();
    // The name is captured by value because the parameter is gone when the listener is called. The
    // list is captured by reference and outlives the calls made here.
    l->onScroll = [&heard, who](float dy) { heard.push_back(who + std::to_string(dy)); };
    return l;
  };
  events().addEventListenerWithSceneGraphPriority(mouse("low"), nodeAt(0));
  events().addEventListenerWithSceneGraphPriority(mouse("top"), nodeAt(3));
  events().addEventListenerWithFixedPriority(mouse("fixed"), 5);
  eng::RefPtr<eng::Node> loose = eng::Node::create();
  events().addEventListenerWithSceneGraphPriority(mouse("loose"), loose.get());
  // Touch and key listeners hear nothing of it.
  events().addEventListenerWithSceneGraphPriority(listener('t', true, true), nodeAt(9));

  driver.mouseScroll(1.5f);
  driver.mouseScroll(-1.f);
  // Each turn reaches all listeners before the next one starts: scene nodes from the top down,
  // then the positive fixed priority. The loose node's listener is absent. The six decimals come
  // from std::to_string.
  EXPECT_EQ(heard, (std::vector<std::string>{"top1.500000", "low1.500000", "fixed1.500000",
                                             "top-1.000000", "low-1.000000", "fixed-1.000000"}));
  EXPECT_EQ(log, "");
}

}  // namespace
