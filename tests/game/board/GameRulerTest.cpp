/*
 * Checks the board's stateless rules by calling them directly, with no board built. Rules about
 * ball kinds are run over the whole range 0 to 35 and compared as complete sets, so a kind wrongly
 * included fails just like one left out. Random colour rules are seeded first and judged by how
 * often each colour comes up. The score rule reads its streak from the shared DataManager, so that
 * test sets the streak before each call and puts it back to 0 afterwards.
 */
#include "game/board/GameRuler.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "GameTestSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/base/RefVector.h"
#include "engine/storage/SettingsStore.h"
#include "game/balls/BaseBall.h"
#include "game/board/MyTile.h"
#include "game/data/DataManager.h"

namespace game {
namespace {

// The upper bound 35 is written out here, in allKindsBut and in the drawing order test. A kind
// numbered 36 would go unchecked until all three loops are widened together.
std::set<int> kindsWhere(bool (*predicate)(BallType)) {
  std::set<int> out;
  for (int k = 0; k <= 35; ++k) {
    if (predicate(static_cast<BallType>(k))) out.insert(k);
  }
  return out;
}

std::set<int> allKindsBut(std::set<int> excluded) {
  std::set<int> out;
  for (int k = 0; k <= 35; ++k) {
    if (!excluded.count(k)) out.insert(k);
  }
  return out;
}

TEST(GameRuler, KindPredicatesCoverExactlyTheirKinds) {
  EXPECT_EQ(kindsWhere(GameRuler::checkIsAnimalType), (std::set<int>{3, 4, 5, 6}));
  EXPECT_EQ(kindsWhere(GameRuler::isRootType), (std::set<int>{1, 2}));
  EXPECT_EQ(kindsWhere(GameRuler::isFirmBallType), (std::set<int>{1, 2, 7}));
  EXPECT_EQ(kindsWhere(GameRuler::isClearableByBomb), allKindsBut({1, 2, 15, 16}));
  EXPECT_EQ(kindsWhere(GameRuler::checkHasExtraBall), (std::set<int>{3, 4, 5, 6, 7, 26}));
  EXPECT_EQ(kindsWhere(GameRuler::isFireBall), (std::set<int>{31}));
  EXPECT_EQ(kindsWhere(GameRuler::isToolBall), (std::set<int>{31, 32, 33, 34}));
}

TEST(GameRuler, DrawingOrderByKind) {
  std::map<int, std::set<int>> byOrder;
  for (int k = 0; k <= 35; ++k) {
    byOrder[GameRuler::getZOrderByBallType(static_cast<BallType>(k))].insert(k);
  }
  // The three expected sets together hold all 36 kinds, so a kind given some fourth order would be
  // missing from its set here and fail.
  EXPECT_EQ(byOrder[1], (std::set<int>{0}));
  EXPECT_EQ(byOrder[3], (std::set<int>{3, 4, 5, 6, 7}));
  EXPECT_EQ(byOrder[2], allKindsBut({0, 3, 4, 5, 6, 7}));
}

TEST(GameRuler, SuccessStatesAreThoseAfterFailed) {
  EXPECT_FALSE(GameRuler::isGameSuccess(GameState::Playing));
  EXPECT_FALSE(GameRuler::isGameSuccess(GameState::Failed));
  EXPECT_TRUE(GameRuler::isGameSuccess(GameState::WinPending));
  EXPECT_TRUE(GameRuler::isGameSuccess(GameState::Celebrating));
  EXPECT_TRUE(GameRuler::isGameSuccess(GameState::Won));
}

TEST(GameRuler, NearBallLooksAtAllSixNeighbours) {
  BaseBall* ball = BaseBall::create(BallType::Normal);

  EXPECT_FALSE(GameRuler::checkHasNearBall(nullptr));
  for (int i = 0; i < MyTile::kDirectionCount; ++i) {
    // A new pair of tiles for each direction leaves just one neighbour slot filled, so a direction
    // the rule overlooked fails under its own index.
    MyTile* centre = MyTile::create(5, 5);
    MyTile* near = MyTile::create(6, 5);
    centre->setNearTile(near, i, true);
    EXPECT_FALSE(GameRuler::checkHasNearBall(centre)) << i;  // a neighbour, but empty
    near->setBaseBall(ball);
    EXPECT_TRUE(GameRuler::checkHasNearBall(centre)) << i;
    centre->setBaseBall(ball);
    EXPECT_FALSE(GameRuler::checkHasNearBall(MyTile::create(0, 0)));  // no neighbours
  }
  eng::AutoreleasePool::getInstance().drain();
}

TEST(GameRuler, TileInVectorWorksOnPlainAndCountedLists) {
  MyTile* a = MyTile::create(0, 0);
  MyTile* b = MyTile::create(1, 0);
  std::vector<MyTile*> plain{a};
  eng::RefVector<MyTile> counted;
  counted.pushBack(b);
  EXPECT_TRUE(GameRuler::tileInVector(a, plain));
  EXPECT_FALSE(GameRuler::tileInVector(b, plain));
  EXPECT_TRUE(GameRuler::tileInVector(b, counted));
  EXPECT_FALSE(GameRuler::tileInVector(a, counted));
  EXPECT_FALSE(GameRuler::tileInVector(nullptr, plain));
  eng::AutoreleasePool::getInstance().drain();
}

std::map<ColorType, int> drawMany(int draws, const std::function<ColorType()>& draw) {
  std::map<ColorType, int> counts;
  for (int i = 0; i < draws; ++i) ++counts[draw()];
  return counts;
}

TEST(GameRuler, RandomColourSkipsTheExcludedOne) {
  eng::Random::global().seed(11);
  auto counts = drawMany(5000, [] { return GameRuler::getRandomColor(3); });
  // The size is checked before the loop below, because counts[c] would insert a missing colour
  // with a count of 0.
  EXPECT_EQ(counts.size(), 4u);
  EXPECT_FALSE(counts.count(3));
  for (ColorType c : {1, 2, 4, 5}) EXPECT_NEAR(counts[c], 1250, 150) << c;

  // Excluding 0 removes none of the colours 1 to 5, so 5000 draws give about 1000 each, against
  // 1250 each when one of the five is left out.
  counts = drawMany(5000, [] { return GameRuler::getRandomColor(0); });
  EXPECT_EQ(counts.size(), 5u);
  for (ColorType c = 1; c <= 5; ++c) EXPECT_NEAR(counts[c], 1000, 150) << c;
}

TEST(GameRuler, RandomColourFromAList) {
  eng::Random::global().seed(12);
  // With nothing left to pick from, whether the list is empty or holds just the excluded colour,
  // the result falls back to 1, even when 1 is not in the list.
  EXPECT_EQ(GameRuler::getRandomColor(2, {2, 2}), 1);
  EXPECT_EQ(GameRuler::getRandomColor(0, {}), 1);
  EXPECT_EQ(GameRuler::getRandomColor(7, {7}), 1);
  EXPECT_EQ(GameRuler::getRandomColor(0, {9}), 9);

  // Repeated entries count repeatedly: 2 twice as often as 3, 1 never.
  auto counts = drawMany(6000, [] { return GameRuler::getRandomColor(1, {1, 2, 2, 3}); });
  EXPECT_FALSE(counts.count(1));
  EXPECT_EQ(counts.size(), 2u);
  // Dropping 1 leaves 2, 2 and 3, so 2 is expected in two thirds of the 6000 draws, which is 4000.
  EXPECT_NEAR(counts[2], 4000, 200);
}

TEST(GameRuler, PlainBallScoreGrowsWithTheClearingStreak) {
  gametest::ScratchDir dir;
  eng::SettingsStore::getInstance().setDirectory(dir.str());
  DataManager& data = DataManager::getInstance();
  const int expected[] = {10, 20, 30};
  for (int streak = 0; streak < 3; ++streak) {
    data.setContinueClearRound(streak);
    EXPECT_EQ(GameRuler::getUpdateScoreOfNormal(), expected[streak]);
  }
  // DataManager is a single shared instance, so a streak of 2 left here would carry over into
  // later tests in the same process.
  data.setContinueClearRound(0);
}

}  // namespace
}  // namespace game
