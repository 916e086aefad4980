// Matching the landed shot, clearing in a spreading ring, overlays around the clear, the
// booster marks and the fall check.

#include "BoardFixture.h"

namespace game {
namespace {

using gametest::BoardTest;

int ballsOnBoard(ChessLayout* board) {
  int n = 0;
  for (MyTile* t : board->getAllTiles()) n += t->getBaseBall() ? 1 : 0;
  return n;
}

TEST_F(BoardTest, GroupsOfThreeClearAndPairsStay) {
  struct Case {
    const char* grid;
    const char* buff;
    int cleared;
    int left;
  };
  // The shot (colour 2) comes to rest in cell (0, 1), under cells (0, 0) and (1, 0).
  const Case cases[] = {
      {"[[20, 10]]", "", 0, 3},                               // a pair: nothing goes
      {"[[20, 20]]", "", 3, 0},                               // three: all go, 10 points each
      {"[[20, 20, 20, 20]]", "", 5, 0},                       // the fill runs along the row
      {"[[20, 20, 10]]", ", \"tile_buff\": [[0, 3]]", 2, 2},  // the iced ball loses its ice only
      {"[[20, 20, 20]]", ", \"tile_buff\": [[0, 4]]", 0, 4},  // a honeycomb is not crossed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grid + std::string(c.buff));
    scores.clear();
    ASSERT_TRUE(build(c.grid, 2, c.buff));
    settle();
    BaseBall* shot = fireUpInto(0, 1, 2);
    land();
    ASSERT_EQ(shot->getRow(), 1);
    driver.step(30);
    EXPECT_EQ(ballsOnBoard(board), c.left);
    ASSERT_EQ(static_cast<int>(scores.size()), c.cleared);
    for (const auto& s : scores) EXPECT_EQ(s.score, 10);
  }
  // The iced ball of the fourth case is still there, bare.
  ASSERT_TRUE(build("[[20, 20, 10]]", 2, ", \"tile_buff\": [[0, 3]]"));
  settle();
  fireUpInto(0, 1, 2);
  land();
  ASSERT_TRUE(ballAt(1, 0));
  EXPECT_EQ(ballAt(1, 0)->getBuffType(), BuffType::None);
  EXPECT_EQ(ballAt(0, 0), nullptr);
}

TEST_F(BoardTest, CloudsGoFromAroundTheClearAndFromAroundTheShot) {
  // (2, 0) touches the cleared (1, 0); (3, 0) touches nothing cleared; the iced (1, 1)
  // touches the clear but keeps its ice.
  ASSERT_TRUE(build("[[20, 20, 10, 10], [0, 30]]", 2, ", \"tile_buff\": [[0, 0, 1, 1], [0, 3]]"));
  settle();
  fireUpInto(0, 1, 2);
  land();
  EXPECT_EQ(ballAt(0, 0), nullptr);
  ASSERT_TRUE(ballAt(2, 0) && ballAt(3, 0) && ballAt(1, 1));
  EXPECT_EQ(ballAt(2, 0)->getBuffType(), BuffType::None);
  EXPECT_EQ(ballAt(3, 0)->getBuffType(), BuffType::Cloud);
  EXPECT_EQ(ballAt(1, 1)->getBuffType(), BuffType::Ice);

  // A shot that matches nothing still blows the clouds off its neighbours.
  ASSERT_TRUE(build("[[10, 10, 10]]", 2, ", \"tile_buff\": [[1, 1, 1]]"));
  settle();
  fireUpInto(0, 1, 3);
  land();
  EXPECT_EQ(ballAt(0, 0)->getBuffType(), BuffType::None);
  EXPECT_EQ(ballAt(1, 0)->getBuffType(), BuffType::None);
  EXPECT_EQ(ballAt(2, 0)->getBuffType(), BuffType::Cloud);
}

TEST_F(BoardTest, AHoneycombNextToAClearLosesItsHoneycomb) {
  ASSERT_TRUE(build("[[20, 20, 20]]", 2, ", \"tile_buff\": [[0, 0, 4]]"));
  settle();
  fireUpInto(0, 1, 2);
  land();
  EXPECT_EQ(ballAt(0, 0), nullptr);
  EXPECT_EQ(ballAt(1, 0), nullptr);
  ASSERT_TRUE(ballAt(2, 0));  // not matched, but freed from its honeycomb
  EXPECT_EQ(ballAt(2, 0)->getBuffType(), BuffType::None);
}

TEST_F(BoardTest, AColourBallClearsEveryGroupAroundItAndANeighbouringBlackHole) {
  ASSERT_TRUE(build("[[91, 40, 10], [0, 40]]"));
  link();
  settle();
  BaseBall* shot = fireUpInto(0, 1, 0, BallType::RainbowBall);
  land();
  EXPECT_EQ(shot->getRow(), 1);
  EXPECT_EQ(ballAt(0, 0), nullptr);  // the black hole
  EXPECT_EQ(ballAt(1, 0), nullptr);
  EXPECT_EQ(ballAt(1, 1), nullptr);
  EXPECT_EQ(ballAt(0, 1), nullptr);  // the colour ball itself
  // (2, 0) is colour 1 but touches only (1, 0), not the colour ball: it stays.
  EXPECT_NE(ballAt(2, 0), nullptr);
  // A colour ball counts as a match: both meters grow.
  EXPECT_EQ(freeBooster.calls.front(), "increase");
  EXPECT_EQ(freeBooster.calls.back(), "deal");
}

TEST_F(BoardTest, MatchedBallsLeaveInARingSpreadingFromTheShot) {
  ASSERT_TRUE(build("[[10, 10, 10, 10], [0, 20, 20]]"));
  settle();
  fireUpInto(0, 1, 2);
  land();
  driver.step(20);
  ASSERT_EQ(scores.size(), 3u);
  // By column: 0 (the shot), 1 and 2 grid steps away.
  std::vector<double> at(3, -1);
  for (const auto& s : scores) {
    for (int c = 0; c < 3; ++c) {
      if (std::fabs(s.x - worldOf(c, 1).x) < 20) at[static_cast<size_t>(c)] = s.time;
    }
  }
  const double frame = 1.0 / 60;
  ASSERT_GE(at[0], 0);
  EXPECT_NEAR(at[1] - at[0], 0.08, frame);
  EXPECT_NEAR(at[2] - at[0], 0.16, frame);
}

TEST_F(BoardTest, EveryBallOfAMatchScoresWithTheStreakFromBeforeTheShot) {
  ASSERT_TRUE(build("[[20, 20]]"));
  settle();
  data().setContinueClearRound(1);
  fireUpInto(0, 1, 2);
  land();
  driver.step(10);
  ASSERT_EQ(scores.size(), 3u);
  for (const auto& s : scores) EXPECT_EQ(s.score, 20);
}

TEST_F(BoardTest, ShotsMarkTheMetersBeforeTheySettle) {
  struct Case {
    BallType kind;
    ColorType color;
    std::vector<std::string> marks;
  };
  const Case cases[] = {
      {BallType::Normal, 2, {"increase", "deal"}},  // matched
      {BallType::Normal, 3, {"deal"}},              // matched nothing
      {BallType::RainbowBall,
       0,
       {"increase", "increase", "increase", "increase", "increase", "increase",
        "deal"}},  // its own mark and one per colour
      {BallType::BombBall, 0, {"keep", "deal"}},
      {BallType::FreeBoosterBall, 0, {"ignore", "deal"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    freeBooster.calls.clear();
    fireButton.calls.clear();
    ASSERT_TRUE(build("[[20, 20]]"));
    link();
    settle();
    fireUpInto(0, 1, c.color, c.kind);
    land();
    EXPECT_EQ(freeBooster.calls, c.marks);
    EXPECT_EQ(fireButton.calls, c.marks);
  }
}

TEST_F(BoardTest, ALineClearerLeftHangingIsSetOffInsteadOfFalling) {
  ASSERT_TRUE(build("[[10, 20, 20, 20], [0, 0, 0, 81]]"));
  settle();
  fireUpInto(1, 1, 2);
  land();
  // The landing frame's fall check found it loose and set it off...
  EXPECT_EQ(ballAt(3, 1), nullptr);
  EXPECT_TRUE(board->getFallingBalls().empty());
  // ...and asked for another check, which runs at the end of the next frame.
  EXPECT_TRUE(board->getIsFallPending());
  driver.step();
  EXPECT_FALSE(board->getIsFallPending());
  EXPECT_NE(ballAt(0, 0), nullptr);
}

TEST_F(BoardTest, MoreThanEightFallenBallsEarnABomb) {
  for (int loose : {8, 9}) {
    SCOPED_TRACE(loose);
    toolPosts.clear();
    data().setToolCount(ToolType::Bomb, 0);
    std::string row1;
    for (int i = 0; i < loose; ++i) row1 += i ? ",10" : "10";
    ASSERT_TRUE(build("[[10], [" + row1 + "]]"));
    settle();
    // Cell (0, 1) hangs from (0, 0) alone; the rest of row 1 hangs from (0, 1).
    board->clearTile(tile(0, 0), 0, 0);
    board->checkFall();
    driver.step();
    EXPECT_EQ(static_cast<int>(board->getFallingBalls().size()), loose);
    for (int c = 0; c < loose; ++c) EXPECT_EQ(ballAt(c, 1), nullptr);
    const bool bomb = loose > 8;
    EXPECT_EQ(data().getToolCount(ToolType::Bomb), bomb ? 1 : 0);
    EXPECT_EQ(toolPosts, bomb ? std::vector<int>{3} : std::vector<int>{});
  }
}

TEST_F(BoardTest, BallsHeldByAFirmKindOrAChainStayUp) {
  // Row 2 hangs from a witch cell in row 1 that is held by nothing else; (5, 1) hangs from
  // nothing once (5, 0) goes.
  ASSERT_TRUE(build("[[10, 0, 0, 0, 0, 10], [71, 0, 0, 0, 0, 10], [0, 10, 10, 10]]"));
  settle();
  board->clearTile(tile(0, 0), 0, 0);
  board->clearTile(tile(5, 0), 0, 0);
  board->checkFall();
  driver.step();
  EXPECT_NE(ballAt(0, 1), nullptr);  // the witch anchors like the top row
  EXPECT_NE(ballAt(1, 2), nullptr);  // held through the witch
  EXPECT_NE(ballAt(3, 2), nullptr);  // held through the chain
  EXPECT_EQ(ballAt(5, 1), nullptr);
  EXPECT_EQ(board->getFallingBalls().size(), 1u);
}

TEST_F(BoardTest, FallenBallsDropIntoTheBucketsAndScore) {
  ASSERT_TRUE(build("[[10], [10, 10, 10, 10, 10, 10, 10, 10, 10, 10]]"));
  settle();
  board->clearTile(tile(0, 0), 0, 0);
  board->checkFall();
  driver.step();
  scores.clear();
  ASSERT_EQ(board->getFallingBalls().size(), 10u);
  driver.stepUntil([this] { return board->getFallingBalls().empty(); }, 60 * 10);
  EXPECT_TRUE(board->getFallingBalls().empty());
  // Each ball that landed in a bucket scored its bonus; one in a gap scores nothing.
  EXPECT_LE(scores.size(), 10u);
  EXPECT_GE(scores.size(), 1u);
  for (const auto& s : scores) {
    EXPECT_TRUE(s.score == 200 || s.score == 500 || s.score == 1000) << s.score;
    EXPECT_EQ(s.y, 150.0f);
  }
  EXPECT_EQ(sound.count("ball-fall-in.mp3"), static_cast<int>(scores.size()));
}

}  // namespace
}  // namespace game
