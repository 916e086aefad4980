/*
 * Checks who is called, in what order and with what object when observers come and go, also in the
 * middle of a post. The center is one instance shared by the whole process, so the fixture counts
 * relative to what was registered before the test and removes its own observers afterwards.
 * Observers write a letter and the posted value into `calls`, which the tests compare with the
 * expected sequence.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/notify/NotificationCenter.h"

using eng::NotificationCenter;
using eng::Value;

namespace {

class NotificationCenterTest : public ::testing::Test {
 protected:
  // Runs after the test body and takes out whatever it left, so that later tests start from the
  // same count; a registration that survives this fails here.
  void TearDown() override {
    for (const int& t : targets) center.removeAllObservers(&t);
    EXPECT_EQ(center.observerCount(), baseCount);
  }

  // Observer `i` records its letter, and runs `extra` when it is called.
  void observe(int i, const std::string& name, std::function<void()> extra = {}) {
    // Observer 2 hearing Value(3) records "C3". The record is made before `extra` runs, so calls
    // from a nested post come after the one that caused them.
    center.addObserver(&targets[i], name, [this, i, extra](const Value& v) {
      calls.push_back(std::string(1, static_cast<char>('A' + i)) + v.asString());
      if (extra) extra();
    });
  }

  NotificationCenter& center = NotificationCenter::getInstance();
  // Has to be declared after `center`, since members are initialised in declaration order and this
  // one reads it.
  size_t baseCount = center.observerCount();
  // Only the addresses serve as identities; the values stay 0 and are equal.
  int targets[5] = {};
  std::vector<std::string> calls;
};

TEST_F(NotificationCenterTest, ObserversAreCalledInOrderWithTheObject) {
  observe(2, "MsgCoinChanged");
  observe(0, "MsgCoinChanged");
  observe(1, "MossfinToolCountChanged");
  observe(1, "MsgCoinChanged");
  observe(0, "MsgCoinChanged");  // the same target and name again: ignored

  center.postNotification("MsgCoinChanged", Value(3));
  EXPECT_EQ(calls, (std::vector<std::string>{"C3", "A3", "B3"}));
  calls.clear();
  center.postNotification("MossfinToolCountChanged");
  EXPECT_EQ(calls, (std::vector<std::string>{"B"}));
  calls.clear();
  center.postNotification("nobody listens", Value(1));
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(center.observerCount(), baseCount + 4);
}

TEST_F(NotificationCenterTest, RemovalDuringAPostTakesEffectAtOnce) {
  struct Case {
    const char* name;
    int remover, removed;
    std::vector<std::string> firstPost, secondPost;
  };
  // Observers register as A, B, C. When A removes C, C's turn has not come, so the first post
  // already lacks it; when C removes A, A has been called and is missing only from the second
  // post.
  const Case cases[] = {
      {"itself", 1, 1, {"A", "B", "C"}, {"A", "C"}},
      {"a later one", 0, 2, {"A", "B"}, {"A", "B"}},
      {"an earlier one", 2, 0, {"A", "B", "C"}, {"B", "C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < 3; ++i) {
      std::function<void()> extra;
      if (i == c.remover) {
        extra = [this, &c] { center.removeObserver(&targets[c.removed], "n"); };
      }
      observe(i, "n", extra);
    }
    center.postNotification("n");
    EXPECT_EQ(calls, c.firstPost);
    calls.clear();
    center.postNotification("n");
    EXPECT_EQ(calls, c.secondPost);
    calls.clear();
    for (const int& t : targets) center.removeAllObservers(&t);
  }
}

TEST_F(NotificationCenterTest, RemoveAllDropsEveryNameOfOneTarget) {
  observe(0, "x");
  observe(0, "y");
  observe(1, "x");
  // D is registered for both names but is dropped during the post of "x", before its turn, so
  // neither post reaches it.
  observe(2, "x", [this] { EXPECT_EQ(center.removeAllObservers(&targets[3]), 2); });
  observe(3, "x");
  observe(3, "y");

  EXPECT_EQ(center.removeAllObservers(&targets[0]), 2);
  EXPECT_EQ(center.removeAllObservers(&targets[0]), 0);
  center.postNotification("x");
  center.postNotification("y");
  EXPECT_EQ(calls, (std::vector<std::string>{"B", "C"}));
  EXPECT_EQ(center.observerCount(), baseCount + 2);
}

TEST_F(NotificationCenterTest, ObserversAddedDuringAPostWaitForTheNext) {
  observe(0, "n", [this] {
    // Re-registering itself while registered changes nothing; a new one waits.
    observe(0, "n");
    observe(3, "n");
  });
  // The callback still uses its captures after removing itself, so it relies on staying alive
  // until it returns. Its new registration goes behind D, which gives A, D, B in the second post.
  observe(1, "n", [this] {
    center.removeObserver(&targets[1], "n");
    observe(1, "n");  // removed and added again: not called again in this post
  });
  center.postNotification("n");
  EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
  calls.clear();
  center.postNotification("n");
  EXPECT_EQ(calls, (std::vector<std::string>{"A", "D", "B"}));
}

// A's callback posts "inner" before C's turn in "outer" comes. B then removes C and itself, E
// still hears "inner", and the outer post resumes at D. That leaves A, D and E, hence the count of
// 3.
TEST_F(NotificationCenterTest, NestedPostsDeliverInsideAndRemovalsHoldOutside) {
  observe(0, "outer", [this] { center.postNotification("inner", Value("!")); });
  observe(1, "inner", [this] {
    center.removeObserver(&targets[2], "outer");
    center.removeObserver(&targets[1], "inner");
  });
  observe(2, "outer");
  observe(3, "outer");
  observe(4, "inner");

  center.postNotification("outer", Value("."));
  EXPECT_EQ(calls, (std::vector<std::string>{"A.", "B!", "E!", "D."}));
  EXPECT_EQ(center.observerCount(), baseCount + 3);
  calls.clear();
  center.postNotification("outer", Value("."));
  EXPECT_EQ(calls, (std::vector<std::string>{"A.", "E!", "D."}));
}

TEST_F(NotificationCenterTest, ObserverWithoutCallbackIsIgnored) {
  center.addObserver(&targets[0], "n", nullptr);
  EXPECT_EQ(center.observerCount(), baseCount);
  center.postNotification("n");  // must not throw
}

}  // namespace
