// Gear wheels turning the balls around them once a special turn.

#include "TurnFixture.h"

namespace game {
namespace {

using gametest::TurnTest;
using Cell = std::pair<int, int>;

struct Move {
  Cell from;
  Cell to;
};

TEST_F(TurnTest, AWheelTurnsTheBallsAroundItOneStep) {
  struct Case {
    const char* name;
    const char* grid;
    std::vector<Move> moves;  // every other cell keeps its ball
  };
  // Around (1, 1) clockwise: left, upper left, upper right, right, lower right, lower left.
  const std::vector<Move> aroundOneOne = {{{0, 1}, {1, 0}}, {{1, 0}, {2, 0}}, {{2, 0}, {2, 1}},
                                          {{2, 1}, {2, 2}}, {{2, 2}, {1, 2}}, {{1, 2}, {0, 1}}};
  const Case cases[] = {
      {"six balls", "[[10, 20, 30], [40, 151, 50], [0, 10, 20]]", aroundOneOne},
      {"a gap moves too", "[[10, 20, 0], [40, 151, 50], [0, 10, 20]]", aroundOneOne},
      // At the left edge only the three cells that exist take part.
      {"left edge",
       "[[10, 20], [30, 40], [151, 50], [10]]",
       {{{0, 1}, {1, 2}}, {{1, 2}, {0, 3}}, {{0, 3}, {0, 1}}}},
      // Counter-clockwise the same ring goes the other way.
      {"counter-clockwise",
       "[[10, 20, 30], [40, 161, 50], [0, 10, 20]]",
       {{{0, 1}, {1, 2}},
        {{1, 2}, {2, 2}},
        {{2, 2}, {2, 1}},
        {{2, 1}, {2, 0}},
        {{2, 0}, {1, 0}},
        {{1, 0}, {0, 1}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sound.effects.clear();
    ASSERT_TRUE(build(c.grid));
    link();
    settle();
    shoot(9, 0, 5);
    auto before = snapshot();
    ASSERT_TRUE(runTurn());
    auto expected = before;
    for (const Move& m : c.moves) expected[m.to] = before[m.from];
    EXPECT_EQ(snapshot(), expected);
    EXPECT_EQ(sound.count("sfx_gear_movement.mp3"), 1);
    // The ring is locked while the balls move, and the board with it.
    for (const Move& m : c.moves) EXPECT_TRUE(tile(m.from.first, m.from.second)->getIsLock());
    EXPECT_NEAR(board->getLockTime(), 0.2f, 1e-4);

    driver.stepSeconds(0.25);
    for (const Move& m : c.moves) {
      MyTile* to = tile(m.to.first, m.to.second);
      EXPECT_FALSE(tile(m.from.first, m.from.second)->getIsLock());
      if (BaseBall* ball = to->getBaseBall(); ball && ball->getBallType() == BallType::Normal) {
        EXPECT_LT(ball->getPosition().distance(to->getPosInBoard()), 1e-2f);
        EXPECT_EQ(ball->getCol(), m.to.first);
        EXPECT_EQ(ball->getRow(), m.to.second);
      }
    }
  }
}

TEST_F(TurnTest, TheWheelsPlateTurnsSixtyDegreesItsWay) {
  ASSERT_TRUE(build("[[10, 10, 0, 10, 10], [0, 151, 0, 161]]"));
  link();
  settle();
  eng::Node* clockwise = ballAt(1, 1)->getSpecialNode();
  eng::Node* counter = ballAt(3, 1)->getSpecialNode();
  ASSERT_TRUE(clockwise && counter);
  shootAndTurn();
  driver.stepSeconds(0.25);
  EXPECT_NEAR(clockwise->getRotation(), 60.0f, 1e-3);
  EXPECT_NEAR(counter->getRotation(), -60.0f, 1e-3);
  // Two groups' moves, one sound a pass.
  EXPECT_EQ(sound.count("sfx_gear_movement.mp3"), 2);
}

TEST_F(TurnTest, TwoTouchingWheelsTurnTheirOutlineOnce) {
  ASSERT_TRUE(build("[[10, 20, 30, 40], [50, 151, 151, 10], [0, 20, 30, 40]]"));
  link();
  settle();
  eng::Node* firstPlate = ballAt(1, 1)->getSpecialNode();
  eng::Node* secondPlate = ballAt(2, 1)->getSpecialNode();
  shoot(9, 0, 5);
  auto before = snapshot();
  ASSERT_TRUE(runTurn());
  const Cell outline[] = {{0, 1}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {2, 2}, {1, 2}};
  auto expected = before;
  for (size_t i = 0; i < 8; ++i) expected[outline[(i + 1) % 8]] = before[outline[i]];
  EXPECT_EQ(snapshot(), expected);
  driver.stepSeconds(0.25);
  EXPECT_NEAR(firstPlate->getRotation(), 60.0f, 1e-3);
  EXPECT_NEAR(secondPlate->getRotation(), 60.0f, 1e-3);
}

TEST_F(TurnTest, WheelsOfBothKindsSideBySideTurnClockwiseFirst) {
  // Clockwise W at (1, 1), counter-clockwise V at (2, 1).
  ASSERT_TRUE(build("[[10, 20, 30], [40, 151, 161], [0, 50, 10, 20]]"));
  link();
  settle();
  BaseBall* w = ballAt(1, 1);
  BaseBall* v = ballAt(2, 1);
  shoot(9, 0, 5);
  auto before = snapshot();
  ASSERT_TRUE(runTurn());
  // W's ring carries V one step on, to (2, 2); V then turns its own ring there, which
  // carries W back and forth like any ball: a cell moved by the first pass moves again.
  auto expected = before;
  expected[{0, 1}] = before[{1, 2}];
  expected[{1, 0}] = before[{0, 1}];
  expected[{2, 0}] = before[{1, 0}];
  expected[{2, 1}] = before[{3, 2}];
  expected[{1, 1}] = before[{2, 0}];
  expected[{1, 2}] = w;
  expected[{2, 2}] = v;
  expected[{3, 2}] = before[{2, 2}];
  EXPECT_EQ(snapshot(), expected);
  EXPECT_EQ(sound.count("sfx_gear_movement.mp3"), 2);

  // The balls end in their new cells, and each wheel keeps its plate under it.
  driver.stepSeconds(0.25);
  for (MyTile* t : board->getAllTiles()) {
    if (BaseBall* ball = t->getBaseBall()) {
      EXPECT_LT(ball->getPosition().distance(t->getPosInBoard()), 1e-2f)
          << t->getCol() << "," << t->getRow();
    }
  }
  EXPECT_LT(w->getSpecialNode()->getPosition().distance(tile(1, 2)->getPosInBoard()), 1e-2f);
  EXPECT_LT(v->getSpecialNode()->getPosition().distance(tile(2, 2)->getPosInBoard()), 1e-2f);
  EXPECT_NEAR(w->getSpecialNode()->getRotation(), 60.0f, 1e-3);
  EXPECT_NEAR(v->getSpecialNode()->getRotation(), -60.0f, 1e-3);
}

TEST_F(TurnTest, APartCarriedRoundAWheelMovesItsObject) {
  ASSERT_TRUE(build("[[10, 20, 30], [31, 151, 50], [0, 10, 20]]"));
  link();
  settle();
  gametest::StandInExtraBall* animal = group(BallType::Animal3, {{0, 1}});
  shootAndTurn();
  EXPECT_EQ(ballAt(1, 0)->getBaseExtraBall(), animal);
  EXPECT_EQ(animal->getParts(), std::vector<MyTile*>{tile(1, 0)});
}

TEST_F(TurnTest, BallsTheWheelLeavesWithoutHoldFallAfterTheMove) {
  // Held only by (2, 0); the turn moves the gaps of (0, 1) and (1, 0) into the top row.
  ASSERT_TRUE(build("[[0, 0, 20], [0, 151, 50], [0, 10, 20]]"));
  link();
  settle();
  shootAndTurn();
  EXPECT_EQ(ballAt(2, 0), nullptr);
  driver.stepSeconds(0.25);
  EXPECT_NE(ballAt(1, 1), nullptr);  // the fall check waits for the move's end
  EXPECT_TRUE(board->getFallingBalls().empty());
  driver.stepSeconds(0.1);
  EXPECT_EQ(ballAt(1, 1), nullptr);
  EXPECT_EQ(board->getFallingBalls().size(), 5u);  // the wheel and four balls
}

TEST_F(TurnTest, AThrowAimedAtABallTheWheelsCarryOffNeverOverwritesAWheel) {
  // The only plain ball, at (2, 2), is where the counter-clockwise wheel is carried to.
  ASSERT_TRUE(build("[[101, 101, 101, 251], [101, 151, 161], [0, 101, 10, 101]]"));
  link();
  settle();
  BaseBall* v = ballAt(2, 1);
  ballAt(3, 0)->setInfluenceCount(2);
  shoot(9, 0, 0, BallType::Blocker);
  ASSERT_TRUE(runTurn());
  ASSERT_EQ(thrown(BallType::AreaColor).size(), 1u);
  EXPECT_EQ(ballAt(2, 2), v);
  EXPECT_TRUE(tile(2, 2)->getIsLock());
  driver.stepSeconds(1.05);
  EXPECT_EQ(sound.count("bomb_land.mp3"), 1);
  EXPECT_EQ(ballAt(2, 2), v);
  EXPECT_EQ(countKind(BallType::AreaColor), 0);
  EXPECT_TRUE(thrown(BallType::AreaColor).empty());
  EXPECT_FALSE(tile(2, 2)->getIsLock());
}

TEST_F(TurnTest, WheelsOutOfViewTurnToo) {
  // Eleven rows: row 1 is out of view, and its wheel still turns.
  ASSERT_TRUE(
      build("[[10, 20, 30], [40, 151, 50], [0, 10, 20], [10], [10], [10], [10], [10], [10], [10], "
            "[10]]"));
  link();
  settle();
  ASSERT_FALSE(ballAt(1, 1)->getIsInView());
  BaseBall* left = ballAt(0, 1);
  shoot(5, 10, 5);
  ASSERT_TRUE(runTurn());
  EXPECT_EQ(ballAt(1, 0), left);
}

}  // namespace
}  // namespace game
