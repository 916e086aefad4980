// The rescue board's clusters: the grid of one cluster, reading the clusters out of
// "tile_grid", the order they are played in and the scroll that brings each into view.

#include "RoundBoardFixture.h"
#include "engine/label/Label.h"
#include "game/board/ChessLayoutSingleRound.h"

namespace game {
namespace {

using gametest::clusterRows;
using gametest::grid;
using gametest::RoundBoardTest;

constexpr float kRh = ChessLayout::kRowHeight;
// The play area's top edge, and where the cluster in play hangs on screen.
constexpr float kTopEdge = 2048 - 167;
constexpr float kCentreY = 2048 - 728;

TEST(SingleRound, CellsSitOnAHexGridCentredOnTheRoot) {
  eng::RefPtr<ChessLayoutSingleRound> r(ChessLayoutSingleRound::create(20, kRh));
  ASSERT_TRUE(r);
  ASSERT_EQ(r->getAllTiles().size(), 41u);
  EXPECT_EQ(r->rowWidth(20), 41);
  EXPECT_EQ(r->rowWidth(19), 40);
  EXPECT_EQ(r->rowWidth(0), 41);
  EXPECT_EQ(r->getCenterIndex(), eng::Vec2(20, 20));

  struct Case {
    int col, row;
    float x, y;
  };
  for (const Case& c :
       {Case{20, 20, 0, 0}, Case{21, 20, 104, 0}, Case{20, 19, 52, kRh}, Case{19, 21, -52, -kRh},
        Case{0, 0, -2080, 20 * kRh}, Case{39, 1, 2028, 19 * kRh}, Case{40, 40, 2080, -20 * kRh}}) {
    SCOPED_TRACE(testing::Message() << c.col << "," << c.row);
    const eng::Vec2 p = r->getPosFromIndex(c.col, c.row);
    EXPECT_NEAR(p.x, c.x, 1e-3);
    EXPECT_NEAR(p.y, c.y, 1e-2);
    EXPECT_EQ(r->getTile(c.col, c.row)->getPosInBoard(), p);
  }
  // Every cell's centre, and any point less than half a row from it, finds the cell again.
  for (const auto& line : r->getAllTiles()) {
    for (MyTile* t : line) {
      const eng::Vec2 p = t->getPosInBoard();
      for (const eng::Vec2 off : {eng::Vec2(0, 0), eng::Vec2(40, 30), eng::Vec2(-40, -30)}) {
        const eng::Vec2 at = r->getIndexFromPos(p + off);
        ASSERT_EQ(at, eng::Vec2(t->getCol(), t->getRow())) << p.x << "," << p.y;
      }
    }
  }
  EXPECT_EQ(r->getTile(41, 20), nullptr);
  EXPECT_EQ(r->getTile(40, 19), nullptr);  // a short row ends at column 39
  EXPECT_EQ(r->getTile(-1, 20), nullptr);
  EXPECT_EQ(r->getTile(0, 41), nullptr);
}

TEST(SingleRound, NeighboursFollowTheRowsShift) {
  eng::RefPtr<ChessLayoutSingleRound> r(ChessLayoutSingleRound::create(20, kRh));
  using P = std::pair<int, int>;
  struct Case {
    int col, row;
    P near[6];
  };
  // Left, upper left, upper right, right, lower right, lower left.
  for (const Case& c :
       {Case{20, 20, {{19, 20}, {19, 19}, {20, 19}, {21, 20}, {20, 21}, {19, 21}}},
        Case{20, 19, {{19, 19}, {20, 18}, {21, 18}, {21, 19}, {21, 20}, {20, 20}}}}) {
    MyTile* t = r->getTile(c.col, c.row);
    for (int i = 0; i < MyTile::kDirectionCount; ++i) {
      MyTile* near = t->getNearTile(i);
      ASSERT_NE(near, nullptr) << i;
      EXPECT_EQ(P(near->getCol(), near->getRow()), c.near[i]) << c.col << "," << c.row << " " << i;
      // Each neighbour is one ball away.
      EXPECT_NEAR(near->getPosInBoard().distance(t->getPosInBoard()), 104, 1e-2);
    }
  }
  // The corner of the grid has only the neighbours inside it.
  MyTile* corner = r->getTile(0, 0);
  EXPECT_EQ(corner->getNearTile(MyTile::kLeft), nullptr);
  EXPECT_EQ(corner->getNearTile(MyTile::kUpperLeft), nullptr);
  EXPECT_EQ(corner->getNearTile(MyTile::kLowerLeft), nullptr);
  EXPECT_NE(corner->getNearTile(MyTile::kLowerRight), nullptr);
}

TEST_F(RoundBoardTest, TheBoardsNeighbourListsMatchTheCellsLinks) {
  ASSERT_TRUE(buildRound(grid(clusterRows({{20, 20, 11}}))));
  for (const auto& at : {std::pair{20, 20}, std::pair{20, 19}, std::pair{7, 33}}) {
    MyTile* t = cell(at.first, at.second);
    std::set<MyTile*> links;
    for (int i = 0; i < MyTile::kDirectionCount; ++i) links.insert(t->getNearTile(i));
    std::set<MyTile*> listed;
    for (MyTile* near : round->getTilesNearTile(t)) listed.insert(near);
    EXPECT_EQ(listed, links);
  }
}

// Two clusters and a block without a root, as a designer writes them.
const std::string kTwoClusters = grid(
    // rows 0-1: the upper cluster, its root at row 0 column 3
    "[0, 0, 20, 11, 20, 0, 0, 0, 0, 0, 0],"
    "[0, 0, 30, 30, 0, 0, 0, 0, 0, 0],"
    "[0],"
    // rows 3-5: a block with no root
    "[10, 10],[10],[10, 10],"
    "[0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0],"
    // rows 7-9: the lower cluster, its root at row 8 column 6 (the last root of the row)
    "[0, 0, 0, 0, 0, 10, 10, 0, 0, 0, 0],"
    "[0, 0, 0, 0, 11, 40, 11, 40, 0, 0, 0, 0, 50],"
    "[0, 0, 0, 0, 0, 21, 0, 0, 0, 0]");

TEST_F(RoundBoardTest, EachRunOfRowsWithARootIsOneClusterPlayedFromTheLowest) {
  ASSERT_TRUE(buildRound(kTwoClusters));
  ASSERT_EQ(round->getRounds().size(), 1u);  // the upper one waits
  ChessLayoutSingleRound* lower = round->getCurrentRound();
  ChessLayoutSingleRound* upper = round->getRounds()[0].get();
  ASSERT_TRUE(lower);
  EXPECT_EQ(round->getElementRoot(), lower);
  EXPECT_TRUE(round->getHasRoot());

  // The clusters hang at the offsets of their root rows, half the play width across.
  EXPECT_EQ(upper->getPosition(), eng::Vec2(572, -(156 + 1 * kRh)));
  EXPECT_EQ(lower->getPosition(), eng::Vec2(572, -(156 + 9 * kRh)));
  EXPECT_EQ(round->getMapRoot()->getParent(), round);
  EXPECT_EQ(lower->getParent(), round->getMapRoot());
  bool labelled = false;  // the origin's marker is there, but not shown to players
  for (eng::Node* child : round->getMapRoot()->getChildren()) {
    if (auto* label = dynamic_cast<eng::Label*>(child))
      labelled = label->getString() == "MapRoot" && !label->isVisible();
  }
  EXPECT_TRUE(labelled);

  // The last root of row 8 is the centre; everything else keeps its place around it, the
  // entries past the eleventh included.
  EXPECT_EQ(lower->getTile(20, 20)->getBaseBall()->getBallType(), BallType::RootRescue);
  EXPECT_EQ(lower->getTile(18, 20)->getBaseBall()->getBallType(), BallType::RootRescue);
  EXPECT_EQ(lower->getTile(19, 20)->getBaseBall()->getColorType(), 4);
  EXPECT_EQ(lower->getTile(26, 20)->getBaseBall()->getColorType(), 5);
  EXPECT_EQ(lower->getTile(19, 19)->getBaseBall()->getColorType(), 1);
  EXPECT_EQ(lower->getTile(20, 19)->getBaseBall()->getColorType(), 1);
  EXPECT_EQ(lower->getTile(19, 21)->getBaseBall()->getBallType(), BallType::RootMachine);
  EXPECT_EQ(upper->getTile(20, 20)->getBaseBall()->getBallType(), BallType::RootRescue);
  EXPECT_EQ(upper->getTile(19, 21)->getBaseBall()->getColorType(), 3);

  // Balls sit in their cluster node at their cells, in view.
  BaseBall* ball = lower->getTile(19, 19)->getBaseBall();
  EXPECT_EQ(ball->getParent(), lower);
  EXPECT_EQ(ball->getPosition(), lower->getPosFromIndex(19, 19));
  EXPECT_TRUE(ball->getIsInView());

  // Only the cluster in play counts: its 41 rows of cells, its colours.
  size_t cells = 0;
  for (const auto& row : lower->getAllTiles()) cells += row.size();
  EXPECT_EQ(round->getAllTiles().size(), cells);
  EXPECT_EQ(round->getColorsOnBoard(), (std::vector<ColorType>{1, 4, 5}));

  // The rows without a root made no balls anywhere.
  size_t balls = 0;
  for (eng::Node* node : {static_cast<eng::Node*>(lower), static_cast<eng::Node*>(upper)}) {
    for (eng::Node* child : node->getChildren()) balls += dynamic_cast<BaseBall*>(child) ? 1 : 0;
  }
  EXPECT_EQ(balls, 8u + 5u);
}

TEST_F(RoundBoardTest, TheClusterInPlayScrollsInAndThenTheTipsShow) {
  ASSERT_TRUE(buildRound(kTwoClusters));
  linkRound();
  // The lower root starts 156 + 9 rows below the top edge and stops 728 below the top.
  const float distance = std::fabs(kCentreY - (kTopEdge - 156 - 9 * kRh));
  EXPECT_NEAR(round->getLockTime(), distance / 3000, 1e-5);
  EXPECT_EQ(playScene.tipsShown, 0);
  settleRound();
  EXPECT_NEAR(centreWorld().y, kCentreY, 1e-2);
  EXPECT_NEAR(centreWorld().x, 768, 1e-3);
  driver.step(8);  // 0.1 s after the scroll
  EXPECT_EQ(playScene.tipsShown, 1);
  EXPECT_EQ(shooter.starts, 1);
}

TEST_F(RoundBoardTest, BuffsFindTheirBallsByLevelFilePlace) {
  // Row 7 column 7 is the colour-1 ball right of the lower root; row 9 column 5 the machine.
  std::string buffs =
      ",\"tile_buff\": [[0],[0],[0],[0],[0],[0],[0],[0,0,0,0,0,0,1],[0],[0,0,0,0,0,3]]";
  ASSERT_TRUE(buildRound(kTwoClusters, 3, buffs));
  EXPECT_EQ(ballAt(20, 19)->getBuffType(), BuffType::Cloud);
  EXPECT_EQ(ballAt(19, 21)->getBuffType(), BuffType::Ice);
  EXPECT_EQ(ballAt(19, 19)->getBuffType(), BuffType::None);
}

TEST_F(RoundBoardTest, ABallOutsideTheClusterGridStopsItsFilling) {
  // Root at column 0: column 21 lies past the grid's right end; what comes after is lost.
  std::string row0 = "[11";
  for (int j = 1; j <= 21; ++j) row0 += j == 21 ? ",10" : ",0";
  ASSERT_TRUE(buildRound(grid(row0 + ",20], [30]")));
  EXPECT_EQ(ballAt(20, 20)->getBallType(), BallType::RootRescue);
  EXPECT_EQ(occupied().size(), 1u);
}

TEST_F(RoundBoardTest, ALevelWithoutARootHasNoClusterButStillPlays) {
  ASSERT_TRUE(buildRound(grid("[10, 10], [10]")));
  linkRound();
  settleRound();
  EXPECT_EQ(round->getCurrentRound(), nullptr);
  EXPECT_TRUE(round->getAllTiles().empty());
  EXPECT_EQ(round->getTile(20, 20), nullptr);
  EXPECT_EQ(round->getGoodTile(false, false, false), nullptr);
  // A shot bounces about and is lost at the bottom.
  shoot({768, 600}, {0.3f, 1}, 1);
  landRound(600);
  EXPECT_EQ(round->getFlyingBall(), nullptr);
  EXPECT_FALSE(round->getIsBallAdded());
  EXPECT_EQ(playScene.tipsShown, 1);
}

}  // namespace
}  // namespace game
