/*
 * Checks one board cell on its own: its links to six neighbours, its lock count, its firm flags
 * and the ball it holds. The tests build loose cells and join them by hand with setNearTile, so no
 * board is needed. Links can be one-way or mutual, and much of the checking is about which side of
 * a pair gets written. The last test passes such hand-made cells to GameRuler, whose answers
 * depend on a cell's neighbours, ball and lock together.
 */
#include "game/board/MyTile.h"

#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "game/balls/BaseBall.h"
#include "game/board/GameRuler.h"

namespace game {
namespace {

class MyTileTest : public testing::Test {
 protected:
  // Draining waits until the test body has ended, because the bodies keep plain pointers from
  // create without retaining them.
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
  // Out-of-range input falls back to 0 instead of wrapping: (6 + 3) % 6 would give 3.
  EXPECT_EQ(MyTile::oppositeDirection(6), 0);
  EXPECT_EQ(MyTile::oppositeDirection(-1), 0);
}

TEST_F(MyTileTest, MutualLinkSetsTheBackLinkInEveryDirection) {
  for (int i = 0; i < MyTile::kDirectionCount; ++i) {
    // A fresh pair for each direction, since links left from an earlier pass would break the
    // checks that the other five are null.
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

  // Asking for a mutual link with null must skip the back link, as there is no cell to write it
  // to, and just empty this side.
  a->setNearTile(nullptr, MyTile::kRight, true);
  EXPECT_EQ(a->getNearTile(MyTile::kRight), nullptr);
}

TEST_F(MyTileTest, DirectionOutOfRangeLinksBackAtZeroAndTouchesNothingElse) {
  MyTile* a = MyTile::create(0, 0);
  MyTile* b = MyTile::create(1, 0);
  gametest::LogCapture log;
  // 7 has no slot in a, yet b still gets its back link, at the fallback direction 0.
  a->setNearTile(b, 7, true);
  EXPECT_EQ(b->getNearTile(0), a);
  for (int j = 0; j < 6; ++j) EXPECT_EQ(a->getNearTile(j), nullptr);
  EXPECT_EQ(a->getNearTile(7), nullptr);
  EXPECT_EQ(a->getNearTile(-1), nullptr);
  // The capture also spans the reads at 7 and -1, so the total of one covers them too.
  EXPECT_EQ(log.withTag("MyTile").size(), 1u);
}

TEST_F(MyTileTest, LocksNest) {
  MyTile* t = MyTile::create(0, 0);
  t->lockBySpecial();
  t->lockBySpecial();
  // The count goes from 2 to 1 here, and the cell stays locked until it reaches 0.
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
  // The count goes from -1 to 0, so a surplus unlock cancels the next lock.
  t->lockBySpecial();
  EXPECT_FALSE(t->getIsLock());
}

TEST_F(MyTileTest, FallStateComesFromTheCellAndItsBall) {
  struct Case {
    bool alwaysFirm;
    int kind;  // -1: no ball
    bool firm;
  };
  const Case cases[] = {
      {false, -1, false},
      {true, -1, false},  // an empty always-firm cell holds nothing
      {false, static_cast<int>(BallType::Normal), false},
      {true, static_cast<int>(BallType::Normal), true},
      {false, static_cast<int>(BallType::Witch), true},
      {false, static_cast<int>(BallType::RootRescue), true},
      {false, static_cast<int>(BallType::RootMachine), true},
  };
  for (const Case& c : cases) {
    MyTile* t = MyTile::create(1, 2);
    t->setIsAwaysFirm(c.alwaysFirm);
    // Both flags start opposite to the expected result, so resetFallState has to write them to
    // pass.
    t->setIsFirm(!c.firm);
    t->setHasSearchFirm(true);
    // The ball goes in before the reset because its type helps decide firmness.
    if (c.kind >= 0) t->setBaseBall(BaseBall::create(static_cast<BallType>(c.kind)));
    t->resetFallState();
    EXPECT_EQ(t->getIsFirm(), c.firm) << c.kind << " " << c.alwaysFirm;
    EXPECT_FALSE(t->getHasSearchFirm());
  }
}

TEST_F(MyTileTest, CellTellsItsBallWhereItIs) {
  MyTile* t = MyTile::create(6, 9);
  BaseBall* ball = BaseBall::create(BallType::Normal);
  t->setBaseBall(ball);
  EXPECT_EQ(t->getBaseBall(), ball);
  EXPECT_EQ(ball->getCol(), 6);
  EXPECT_EQ(ball->getRow(), 9);
  t->setBaseBall(nullptr);
  EXPECT_EQ(t->getBaseBall(), nullptr);
  t->clear(0);  // nothing to clear
  t->ballFall(nullptr, nullptr);
  EXPECT_EQ(t->getBaseBall(), nullptr);
}

TEST_F(MyTileTest, GoodTilesForEffects) {
  MyTile* centre = MyTile::create(5, 5);
  MyTile* near = MyTile::create(6, 5);
  EXPECT_FALSE(GameRuler::checkIsGoodTile(nullptr, false));
  EXPECT_FALSE(GameRuler::checkIsGoodTile(centre, false));  // nothing next to it
  centre->setNearTile(near, MyTile::kRight, true);
  near->setBaseBall(BaseBall::create(BallType::Normal));
  // An empty cell qualifies once a neighbour holds a ball.
  EXPECT_TRUE(GameRuler::checkIsGoodTile(centre, true));

  BaseBall* ball = BaseBall::create(BallType::Normal);
  centre->setBaseBall(ball);
  EXPECT_TRUE(GameRuler::checkIsGoodTile(centre, true));
  ball->setBuffType(BuffType::Cloud);  // stored even without a look
  // With true as second argument a buffed ball rules the cell out; with false it does not.
  EXPECT_FALSE(GameRuler::checkIsGoodTile(centre, true));
  EXPECT_TRUE(GameRuler::checkIsGoodTile(centre, false));
  centre->lockBySpecial();
  // The same cell passed with false just before, so the lock alone explains the refusal.
  EXPECT_FALSE(GameRuler::checkIsGoodTile(centre, false));
  centre->unlockBySpecial();
  // The lock is released first, leaving the root ball as the reason for the next refusal.
  centre->setBaseBall(BaseBall::create(BallType::RootRescue));
  EXPECT_FALSE(GameRuler::checkIsGoodTile(centre, false));

  EXPECT_FALSE(GameRuler::isMatchableBall(nullptr));
  EXPECT_FALSE(GameRuler::checkIsSameColor(1, nullptr));
}

}  // namespace
}  // namespace game
