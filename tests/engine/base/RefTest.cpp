/*
 * Counts living objects to show who keeps a reference-counted object alive: the autorelease pool
 * until it is drained, then a RefPtr or RefVector that took its own reference. Each test that
 * counts sets the shared counter to zero first and drains the pool itself, so objects left waiting
 * there would disturb the counts.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"

namespace {

int liveObjects = 0;

class Counted : public eng::Ref {
 public:
  Counted() { ++liveObjects; }
  ~Counted() override { --liveObjects; }
  bool init() { return true; }
  static Counted* create() { return eng::createAutoreleased<Counted>(); }
};

class FailsInit : public eng::Ref {
 public:
  bool init() { return false; }
};

TEST(Ref, AutoreleasedObjectLivesUntilThePoolDrains) {
  liveObjects = 0;
  Counted::create();
  EXPECT_EQ(liveObjects, 1);
  eng::AutoreleasePool::getInstance().drain();
  EXPECT_EQ(liveObjects, 0);
}

TEST(Ref, RetainedObjectOutlivesTheDrain) {
  liveObjects = 0;
  eng::RefPtr<Counted> keep = Counted::create();
  // The drain gives up the pool's reference, which leaves the one held by keep.
  eng::AutoreleasePool::getInstance().drain();
  EXPECT_EQ(liveObjects, 1);
  EXPECT_EQ(keep->getReferenceCount(), 1u);
  keep.reset();
  EXPECT_EQ(liveObjects, 0);
}

TEST(Ref, CreateAnswersNullWhenInitFails) {
  EXPECT_EQ(eng::createAutoreleased<FailsInit>(), nullptr);
}

TEST(RefVector, HoldsCountedReferences) {
  liveObjects = 0;
  {
    eng::RefVector<Counted> list;
    list.pushBack(Counted::create());
    list.pushBack(Counted::create());
    eng::AutoreleasePool::getInstance().drain();
    EXPECT_EQ(liveObjects, 2);
    eng::RefVector<Counted> copy = list;
    list.erase(0);
    EXPECT_EQ(liveObjects, 2);  // the copy still holds it
    // This frees the first object, which only the copy still held; the second stays alive in list.
    copy.clear();
    EXPECT_EQ(liveObjects, 1);
  }
  EXPECT_EQ(liveObjects, 0);
}

}  // namespace
