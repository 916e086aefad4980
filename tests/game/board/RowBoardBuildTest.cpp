// The row board's grid: positions and indices, neighbours, building from "tile_grid" (bad
// input included), row growth and the scroll that keeps the lowest rows in view.

#include "BoardFixture.h"

namespace game {
namespace {

using gametest::BoardTest;

// A "tile_grid" of `rows` rows of colour-1 balls (even rows 11, odd rows 10).
std::string fullGrid(int rows) {
  std::string grid = "[";
  for (int r = 0; r < rows; ++r) {
    grid += r ? ",[" : "[";
    const int width = ChessLayoutRow::rowWidth(r);
    for (int c = 0; c < width; ++c) grid += c ? ",10" : "10";
    grid += "]";
  }
  return grid + "]";
}

TEST_F(BoardTest, PositionsAndIndicesFollowTheRowGrid) {
  ASSERT_TRUE(build("[[10]]"));
  struct Case {
    int col, row;
    float x, y;
  };
  const Case cases[] = {
      {0, 0, 52, -52},
      {10, 0, 1092, -52},
      {0, 1, 104, -142.06664f},
      {9, 1, 1040, -142.06664f},
      {3, 24, 364, -52 - 24 * 90.06664f},
  };
  for (const Case& c : cases) {
    const eng::Vec2 p = board->getPosFromIndex(c.col, c.row);
    EXPECT_FLOAT_EQ(p.x, c.x) << c.col << "," << c.row;
    EXPECT_FLOAT_EQ(p.y, c.y) << c.col << "," << c.row;
    const eng::Vec2 back = board->getIndexFromPos(p.x, p.y);
    EXPECT_EQ(back, eng::Vec2(static_cast<float>(c.col), static_cast<float>(c.row)));
  }
  // Truncation toward zero: a little above the top row or left of column 0 is cell (0, 0).
  EXPECT_EQ(board->getIndexFromPos(10, 20), eng::Vec2(0, 0));
  EXPECT_EQ(board->getIndexFromPos(-20, -52), eng::Vec2(0, 0));
  // The float overload truncates the point first.
  EXPECT_EQ(board->getPosFromIndex(eng::Vec2(9.9f, 1.7f)), board->getPosFromIndex(9, 1));
}

TEST_F(BoardTest, NeighboursInBothOrders) {
  ASSERT_TRUE(build(fullGrid(3)));
  // Links in direction order (left, upper left, upper right, right, lower right, lower left).
  const auto expectLinks = [this](int c, int r, std::vector<std::pair<int, int>> want) {
    for (int i = 0; i < MyTile::kDirectionCount; ++i) {
      MyTile* near = tile(c, r)->getNearTile(i);
      if (want[static_cast<size_t>(i)].first < 0) {
        EXPECT_EQ(near, nullptr) << c << "," << r << " dir " << i;
      } else {
        EXPECT_EQ(near,
                  tile(want[static_cast<size_t>(i)].first, want[static_cast<size_t>(i)].second))
            << c << "," << r << " dir " << i;
      }
    }
  };
  expectLinks(1, 1, {{0, 1}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}});
  expectLinks(5, 2, {{4, 2}, {4, 1}, {5, 1}, {6, 2}, {-1, 0}, {-1, 0}});
  expectLinks(0, 0, {{-1, 0}, {-1, 0}, {-1, 0}, {1, 0}, {0, 1}, {-1, 0}});
  expectLinks(9, 1, {{8, 1}, {9, 0}, {10, 0}, {-1, 0}, {10, 2}, {9, 2}});

  // The second order, which neighbour lists and the flood fill use.
  const auto order = [this](int c, int r) {
    std::vector<std::pair<int, int>> got;
    for (MyTile* t : board->getTilesNearTile(tile(c, r)))
      got.emplace_back(t->getCol(), t->getRow());
    return got;
  };
  EXPECT_EQ(order(1, 1),
            (std::vector<std::pair<int, int>>{{0, 1}, {1, 0}, {2, 0}, {2, 1}, {1, 2}, {2, 2}}));
  EXPECT_EQ(order(5, 2), (std::vector<std::pair<int, int>>{{4, 2}, {5, 1}, {4, 1}, {6, 2}}));
  const auto idx = board->getNearIndex(0, 0);
  EXPECT_EQ(idx[2], eng::Vec2(-1, -1));  // coordinates outside the grid are listed too
}

TEST_F(BoardTest, BuildsCellsAndBallsFromTileGrid) {
  data().setContinueClearRound(4);
  ASSERT_TRUE(build("[[10, 0, 81], [20, 30]]"));
  EXPECT_EQ(data().getContinueClearRound(), 0);  // a new board starts a new streak
  EXPECT_EQ(board->getRowCount(), 2);
  EXPECT_EQ(board->getRows()[0].size(), 11u);
  EXPECT_EQ(board->getRows()[1].size(), 10u);
  EXPECT_EQ(board->getAllTiles().size(), 21u);
  for (MyTile* t : board->getRows()[0]) EXPECT_TRUE(t->getIsAwaysFirm());
  for (MyTile* t : board->getRows()[1]) EXPECT_FALSE(t->getIsAwaysFirm());

  ASSERT_TRUE(ballAt(0, 0));
  EXPECT_EQ(ballAt(0, 0)->getColorType(), 1);
  EXPECT_EQ(ballAt(1, 0), nullptr);
  EXPECT_EQ(ballAt(2, 0)->getBallType(), BallType::LineClearer);
  EXPECT_EQ(ballAt(1, 1)->getColorType(), 3);
  // Balls sit under the element root at their cell, know their cell and are drawn.
  BaseBall* b = ballAt(1, 1);
  EXPECT_EQ(b->getParent(), board->getElementRoot());
  EXPECT_EQ(b->getPosition(), board->getPosFromIndex(1, 1));
  EXPECT_EQ(b->getCol(), 1);
  EXPECT_EQ(b->getRow(), 1);
  EXPECT_NE(b->getMainLook(), nullptr);
  EXPECT_EQ(b->getLocalZOrder(), 1);
  EXPECT_EQ(ballAt(2, 0)->getLocalZOrder(), 2);
  // The grid's top-left corner rests at the visible top - 167, centred.
  EXPECT_EQ(board->getElementRoot()->getPosition(), eng::Vec2(768 - 572, 2048 - 167));
  EXPECT_EQ(board->getColorsOnBoard(), (std::vector<ColorType>{1, 2, 3}));
}

TEST_F(BoardTest, BadGridsStillBuildAPlayableBoard) {
  gametest::LogCapture log;
  struct Case {
    const char* name;
    const char* grid;
    const char* buff;
    int rows;
    int balls;
    int boxes;
  };
  const Case cases[] = {
      {"long rows",
       "[[10,10,10,10,10,10,10,10,10,10,10,10,10], [20,20,20,20,20,20,20,20,20,20,20]]", "", 2, 21,
       0},
      {"short rows", "[[10], [], [20, 20]]", "", 3, 3, 0},
      {"undecodable numbers", "[[15, 10, -10, 27, 14]]", "", 1, 1, 1},
      {"empty grid", "[]", "", 1, 0, 0},
      {"no grid", "{}", "", 1, 0, 0},
      {"rows that are no lists", "[5, \"x\", [10]]", "", 3, 1, 0},
      {"buffs beyond the grid", "[[10, 10]]", ", \"tile_buff\": [[1, 3, 4, 1], [4, 4], [1]]", 1, 2,
       0},
      {"buffs smaller than the grid", "[[10, 10], [10]]", ", \"tile_buff\": [[0, 3]]", 2, 3, 0},
      {"buffs of no kind", "[[10, 10]]", ", \"tile_buff\": [[9, -2], 7]", 1, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    ASSERT_TRUE(build(c.grid, 2, c.buff));
    EXPECT_EQ(board->getRowCount(), c.rows);
    int balls = 0;
    for (MyTile* t : board->getAllTiles()) balls += t->getBaseBall() ? 1 : 0;
    EXPECT_EQ(balls, c.balls);
    EXPECT_EQ(static_cast<int>(log.withTag("MessageBox").size()), c.boxes);
    // Playable: a shot straight up comes to rest in a cell and the board settles.
    BaseBall* shot = fireUpInto(7, 0, 5);
    land();
    EXPECT_EQ(ballAt(shot->getCol(), shot->getRow()), shot);
    settle();
    EXPECT_EQ(board->getGameState(), GameState::Playing);
  }
}

TEST_F(BoardTest, BuffsFromTileBuffLandOnTheirBalls) {
  ASSERT_TRUE(build("[[10, 10, 10], [10]]", 2, ", \"tile_buff\": [[1, 0, 4], [3]]"));
  EXPECT_EQ(ballAt(0, 0)->getBuffType(), BuffType::Cloud);
  EXPECT_EQ(ballAt(1, 0)->getBuffType(), BuffType::None);
  EXPECT_EQ(ballAt(2, 0)->getBuffType(), BuffType::Honeycomb);
  EXPECT_EQ(ballAt(0, 1)->getBuffType(), BuffType::Ice);
}

TEST_F(BoardTest, OpeningScrollBringsTheLowestRowsIntoView) {
  struct Case {
    int rows;
    float rise;
  };
  // A lowest ball in the 24th row (row 23) scrolls up by 14 rows and a radius.
  const Case cases[] = {{8, 0}, {9, 0}, {24, 14 * 90.06664f + 52}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    ASSERT_TRUE(build(fullGrid(c.rows)));
    board->setPlayScene(&playScene);
    link();
    const float baseY = board->getElementRootBasePos().y;
    EXPECT_EQ(board->getOccupiedRowCount(), c.rows);
    const int tipsBefore = playScene.tipsShown;
    settle();
    EXPECT_NEAR(board->getElementRoot()->getPositionY() - baseY, c.rise, 0.01f);
    EXPECT_EQ(board->getElementRoot()->getPositionX(), board->getElementRootBasePos().x);
    // After the scroll the tips open, and closing them starts the launcher.
    EXPECT_EQ(playScene.tipsShown, tipsBefore + 1);
    EXPECT_GE(shooter.starts, 1);
    // The ten lowest occupied rows are in view, the row above them only shown.
    const int first = c.rows - ChessLayoutRow::kRowsInView;
    for (int r = 0; r < c.rows; ++r) {
      EXPECT_EQ(ballAt(0, r)->getIsInView(), r > first) << "row " << r;
    }
  }
}

TEST_F(BoardTest, OpeningScrollRunsAtThreeThousandUnitsASecondAndLocksTheBoard) {
  ASSERT_TRUE(build(fullGrid(30)));
  const float rise = 20 * 90.06664f + 52;
  // Nothing moves before the board is in the scene's first frame.
  EXPECT_NEAR(board->getLockTime(), rise / 3000, 1e-5);
  driver.step(6);  // 0.1 s
  EXPECT_NEAR(board->getElementRoot()->getPositionY() - board->getElementRootBasePos().y, 300.0f,
              1.0f);
  EXPECT_TRUE(board->getIsLock());
}

TEST_F(BoardTest, AfterAFallTheClusterScrollsDownAtAThousandUnitsASecond) {
  ASSERT_TRUE(build(fullGrid(12)));
  settle();
  const float baseY = board->getElementRootBasePos().y;
  EXPECT_NEAR(board->getElementRoot()->getPositionY() - baseY, 2 * 90.06664f + 52, 0.01f);
  // The two lowest rows go: ten occupied rows are left.
  for (int r = 10; r < 12; ++r) {
    for (MyTile* t : board->getRows()[static_cast<size_t>(r)]) board->clearTile(t, 0, 0);
  }
  board->checkFall();
  driver.step();
  EXPECT_EQ(board->getOccupiedRowCount(), 10);
  EXPECT_NEAR(board->getLockTime(), 2 * 90.06664f / 1000, 1e-4);  // set at the frame's end
  EXPECT_TRUE(ballAt(0, 1)->getIsInView());  // the view moves with the count at once
  settle();
  EXPECT_NEAR(board->getElementRoot()->getPositionY() - baseY, 52, 0.01f);
}

TEST_F(BoardTest, LandingBelowTheGridAddsARowOfTheOtherWidth) {
  ASSERT_TRUE(build("[[0, 0, 0, 0, 0, 10]]"));
  settle();
  fireUpInto(5, 1, 2);  // under the only ball: comes to rest in row 1
  land();
  ASSERT_EQ(board->getRowCount(), 2);
  EXPECT_EQ(board->getRows()[1].size(), 10u);
  ASSERT_TRUE(ballAt(5, 1));
  EXPECT_EQ(ballAt(5, 1)->getColorType(), 2);
  EXPECT_EQ(tile(5, 1)->getNearTile(MyTile::kUpperRight), tile(6, 0));
  EXPECT_EQ(tile(5, 0)->getNearTile(MyTile::kLowerRight), tile(5, 1));
  settle();

  // One more below the new row: a row of 11.
  fireUpInto(5, 2, 3);
  land();
  ASSERT_EQ(board->getRowCount(), 3);
  EXPECT_EQ(board->getRows()[2].size(), 11u);
  EXPECT_TRUE(ballAt(5, 2) || ballAt(6, 2));
}

TEST_F(BoardTest, ARestingPlaceOutsideTheGridTakesNoCell) {
  ASSERT_TRUE(build("[[10, 10], [10]]"));
  settle();
  const size_t cells = board->getAllTiles().size();
  const auto restAt = [this](eng::Vec2 rootPoint) {
    BaseBall* ball = BaseBall::create(BallType::Normal);
    ball->setPosition(board->getElementRoot()->convertToWorldSpace(rootPoint));
    board->addChild(ball);
    board->addFlyBallToElemetRoot(ball);
    return ball;
  };

  // Two rows below the last row: nothing is added and the ball stays out of the grid.
  eng::RefPtr<BaseBall> far = restAt(board->getPosFromIndex(3, 3));
  EXPECT_EQ(board->getRowCount(), 2);
  EXPECT_EQ(far->getParent(), board);
  EXPECT_EQ(far->getCol(), -1);

  // Column 10 of an odd row does not exist: the ball goes, the grid stays as it was.
  eng::RefPtr<BaseBall> outside = restAt({1144, board->getPosFromIndex(0, 1).y});
  EXPECT_EQ(outside->getParent(), nullptr);
  EXPECT_EQ(board->getAllTiles().size(), cells);
  for (MyTile* t : board->getRows()[1]) EXPECT_NE(t->getBaseBall(), outside.get());
}

TEST_F(BoardTest, GoodTilesComeFromTheLowestRows) {
  ASSERT_TRUE(build("[[10, 10, 11], [0, 20]]"));
  settle();
  // Occupied cells, roots excluded.
  for (int i = 0; i < 20; ++i) {
    MyTile* t = board->getGoodTile(false, false, false);
    ASSERT_TRUE(t);
    ASSERT_TRUE(t->getBaseBall());
    EXPECT_NE(t->getBaseBall()->getBallType(), BallType::RootRescue);
  }
  // Empty cells next to a ball.
  for (int i = 0; i < 20; ++i) {
    MyTile* t = board->getGoodTile(true, false, false);
    ASSERT_TRUE(t);
    EXPECT_FALSE(t->getBaseBall());
    EXPECT_TRUE(GameRuler::checkHasNearBall(t));
  }
  // With every cell next to a ball locked, a new row gives the empty cell.
  for (MyTile* t : board->getAllTiles()) {
    if (!t->getBaseBall()) t->lockBySpecial();
  }
  MyTile* fresh = board->getGoodTile(true, false, false);
  EXPECT_EQ(board->getRowCount(), 3);
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->getRow(), 2);
}

}  // namespace
}  // namespace game
