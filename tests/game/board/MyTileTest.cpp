#include "game/board/MyTile.h"

#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "engine/base/AutoreleasePool.h"

namespace game {
namespace {

class MyTileTest : public testing::Test {
 protected:
  void TearDown() override { eng::AutoreleasePool::getInstance().drain(); }
};

TEST_F(MyTileTest, CreatesAnEmptyUnlinkedCell) {
  MyTile* t = MyTile::create(4, 7);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->getCol(), 4);
  EXPECT_EQ(t->getRow(), 7);
  EXPECT_EQ(t->getBaseBall(), nullptr);
  EXPECT_EQ(t->getTopStar(), nullptr);
  for (int i = 0; i < MyTile::kDirectionCount; ++i) EXPECT_EQ(t->getNearTile(i), nullptr);
  EXPECT_FALSE(t->getIsFirm());
  EXPECT_FALSE(t->getHasSearchFirm());
  EXPECT_FALSE(t->getIsAwaysFirm());
  EXPECT_FALSE(t->getIsLock());
  EXPECT_EQ(t->getPosInBoard(), eng::Vec2(0, 0));
}

TEST_F(MyTileTest, OppositeDirections) {
  const int expected[] = {3, 4, 5, 0, 1, 2};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(MyTile::oppositeDirection(i), expected[i]);
  EXPECT_EQ(MyTile::oppositeDirection(6), 0);
  EXPECT_EQ(MyTile::oppositeDirection(-1), 0);
}

TEST_F(MyTileTest, MutualLinkSetsTheBackLinkInEveryDirection) {
  for (int i = 0; i < MyTile::kDirectionCount; ++i) {
    MyTile* a = MyTile::create(0, 0);
    MyTile* b = MyTile::create(1, 0);
    a->setNearTile(b, i, true);
    EXPECT_EQ(a->getNearTile(i), b);
    EXPECT_EQ(b->getNearTile((i + 3) % 6), a);
    for (int j = 0; j < 6; ++j) {
      if (j != i) {
        EXPECT_EQ(a->getNearTile(j), nullptr) << i << " " << j;
      }
      if (j != (i + 3) % 6) {
        EXPECT_EQ(b->getNearTile(j), nullptr) << i << " " << j;
      }
    }
  }
}

TEST_F(MyTileTest, OneWayAndNullLinks) {
  MyTile* a = MyTile::create(0, 0);
  MyTile* b = MyTile::create(1, 0);
  a->setNearTile(b, MyTile::kRight, false);
  EXPECT_EQ(a->getNearTile(MyTile::kRight), b);
  EXPECT_EQ(b->getNearTile(MyTile::kLeft), nullptr);

  a->setNearTile(nullptr, MyTile::kRight, true);
  EXPECT_EQ(a->getNearTile(MyTile::kRight), nullptr);
}

TEST_F(MyTileTest, DirectionOutOfRangeLinksBackAtZeroAndTouchesNothingElse) {
  MyTile* a = MyTile::create(0, 0);
  MyTile* b = MyTile::create(1, 0);
  gametest::LogCapture log;
  a->setNearTile(b, 7, true);
  EXPECT_EQ(b->getNearTile(0), a);
  for (int j = 0; j < 6; ++j) EXPECT_EQ(a->getNearTile(j), nullptr);
  EXPECT_EQ(a->getNearTile(7), nullptr);
  EXPECT_EQ(a->getNearTile(-1), nullptr);
  EXPECT_EQ(log.withTag("MyTile").size(), 1u);
}

TEST_F(MyTileTest, LocksNest) {
  MyTile* t = MyTile::create(0, 0);
  t->lockBySpecial();
  t->lockBySpecial();
  t->unlockBySpecial();
  EXPECT_TRUE(t->getIsLock());
  t->unlockBySpecial();
  EXPECT_FALSE(t->getIsLock());
  EXPECT_EQ(t->getLockCount(), 0);
}

TEST_F(MyTileTest, UnbalancedUnlockIsLoggedAndCounted) {
  MyTile* t = MyTile::create(2, 3);
  gametest::LogCapture log;
  t->unlockBySpecial();
  EXPECT_EQ(log.withTag("MyTile").size(), 1u);
  EXPECT_EQ(t->getLockCount(), -1);
  t->lockBySpecial();
  EXPECT_FALSE(t->getIsLock());
}

}  // namespace
}  // namespace game
