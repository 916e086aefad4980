// How special kinds clear: line sweeps along the screen line, rectangular bombs and the bomb
// ball blasting the cells around them, chains between them, the colour bomb set off by a
// blast, and putting a new ball in place of an old one.

#include <cmath>
#include <set>

#include "KindFixture.h"

namespace game {
namespace {

using gametest::SpecialBoardTest;

const char* const kFullRow0 = "[10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10]";

std::vector<eng::Node*> blastsOn(eng::Node* root) {
  std::vector<eng::Node*> found;
  for (eng::Node* n : root->getChildren()) {
    if (n->getName() == "hengxiao fenkaixin") found.push_back(n);
  }
  return found;
}

TEST_F(SpecialBoardTest, LineClearsSweepTheirWholeRowAndSpareBombProofKinds) {
  // The same sweep of row 1 whether a line clearer is cleared, hit by a shot or is the shot.
  enum class How { Cleared, HitByShot, IsTheShot };
  for (How how : {How::Cleared, How::HitByShot, How::IsTheShot}) {
    SCOPED_TRACE(static_cast<int>(how));
    const std::string first = how == How::IsTheShot ? "0" : "81";
    ASSERT_TRUE(start(std::string("[") + kFullRow0 + ", [" + first +
                      ", 20, 281, 151, 11, 30, 30, 30, 30, 30]]"));
    switch (how) {
      case How::Cleared:
        board->clearTile(tile(0, 1), 0, 0);
        break;
      case How::HitByShot:
        shootInto(1, 2, 5);  // under (0, 1) and (1, 1)
        EXPECT_NE(std::find(fireButton.calls.begin(), fireButton.calls.end(), "keep"),
                  fireButton.calls.end());
        break;
      case How::IsTheShot:
        ASSERT_EQ(shootInto(0, 1, 0, BallType::LineBombBall)->getRow(), 1);
        break;
    }
    // The wood block takes one hit, the wheel and the root none.
    EXPECT_EQ(cells(1), ". . k28 k15 k1 . . . . .");
    EXPECT_EQ(ballAt(2, 1)->getInfluenceCount(), 1);
    EXPECT_EQ(cells(0), "c1 c1 c1 c1 c1 c1 c1 c1 c1 c1 c1");
    EXPECT_EQ(sound.count("sfx_linebooster_destroyed.mp3"), 1);
  }
}

TEST_F(SpecialBoardTest, TheLineBlastPlaysTwiceWhereTheLineClearerWas) {
  ASSERT_TRUE(start("[[10, 10, 81, 10]]"));
  board->clearTile(tile(2, 0), 0, 0);
  const std::vector<eng::Node*> blasts = blastsOn(board->getElementRoot());
  ASSERT_EQ(blasts.size(), 2u);
  for (eng::Node* b : blasts) {
    EXPECT_EQ(b->getPosition(), tile(2, 0)->getPosInBoard());
    EXPECT_EQ(b->getLocalZOrder(), 4);
  }
  EXPECT_EQ(cells(0), ". . . . . . . . . . .");
}

TEST_F(SpecialBoardTest, OnATurnedGridTheLineStaysLevelOnScreen) {
  std::string grid = "[";
  for (int r = 0; r < 10; ++r) {
    std::string row;
    for (int c = 0; c < ChessLayoutRow::rowWidth(r); ++c) {
      row += c ? ", " : "";
      row += r == 5 && c == 5 ? "81" : "10";
    }
    grid += (r ? ", [" : "[") + row + "]";
  }
  ASSERT_TRUE(start(grid + "]"));
  eng::Node* root = board->getElementRoot();
  root->setRotation(20);
  const auto worldY = [&](int c, int r) {
    return root->convertToWorldSpace(tile(c, r)->getPosInBoard()).y;
  };
  const float lineY = worldY(5, 5);
  board->clearTile(tile(5, 5), 0, 0);

  for (eng::Node* b : blastsOn(root)) EXPECT_EQ(b->getRotation(), -20);
  std::set<int> rowsCleared;
  // Inner cells only: the grid's own index rounding reaches a little past its edges.
  for (int r = 1; r <= 8; ++r) {
    for (int c = 1; c < ChessLayoutRow::rowWidth(r) - 1; ++c) {
      SCOPED_TRACE(std::to_string(c) + "," + std::to_string(r));
      const float d = std::fabs(worldY(c, r) - lineY);
      if (d < 40) {
        EXPECT_EQ(ballAt(c, r), nullptr);
        rowsCleared.insert(r);
      } else if (d > 95) {
        EXPECT_NE(ballAt(c, r), nullptr);
      }
    }
  }
  EXPECT_GE(rowsCleared.size(), 3u);
}

TEST_F(SpecialBoardTest, RectangularBombsBlastTheirNeighboursAMomentLater) {
  // The free-booster ball clears like a rectangular bomb.
  for (const char* bomb : {"111", "351"}) {
    SCOPED_TRACE(bomb);
    ASSERT_TRUE(
        start(std::string("[[10, 10, 10, 10], [20, ") + bomb + ", 151, 10], [50, 30, 30, 30]]"));
    board->clearTile(tile(1, 1), 0, 0);
    EXPECT_EQ(ballAt(1, 1), nullptr);
    EXPECT_GE(board->getLockTime(), 0.15f);
    driver.step(8);
    EXPECT_EQ(cells(1), "c2 . k15 c1 . . . . . .");
    driver.step(2);
    // The wheel is bomb-proof; the fall check that follows drops (0, 2), which hung from
    // (0, 1) alone.
    EXPECT_EQ(cells(0), "c1 . . c1 . . . . . . .");
    EXPECT_EQ(cells(1), ". . k15 c1 . . . . . .");
    EXPECT_EQ(cells(2), ". . . c3 . . . . . . .");
    EXPECT_EQ(board->getFallingBalls().size(), 1u);
  }
}

TEST_F(SpecialBoardTest, ALineSweepingARectangularBombSetsItOff) {
  ASSERT_TRUE(start("[[10, 10, 10, 10, 10], [81, 20, 111, 20]]"));
  board->clearTile(tile(0, 1), 0, 0);
  EXPECT_EQ(cells(1), ". . . . . . . . . .");
  EXPECT_EQ(cells(0), "c1 c1 c1 c1 c1 . . . . . .");
  driver.step(10);
  // The bomb at (2, 1) took its upper neighbours with it.
  EXPECT_EQ(cells(0), "c1 c1 . . c1 . . . . . .");
}

TEST_F(SpecialBoardTest, ABombBallInACornerClearsWhatLiesWithinTwoSteps) {
  ASSERT_TRUE(start("[[10, 10, 10, 10, 10], [10, 151, 10, 10], [0, 11, 10, 10]]"));
  // Straight up just right of the wall: it comes to rest in the corner cell (0, 2).
  eng::RefPtr<BaseBall> shot(
      fire({worldOf(0, 2).x + 10, 400}, {0, 1}, kColorNone, BallType::BombBall));
  land();
  ASSERT_EQ(shot->getCol(), 0);
  ASSERT_EQ(shot->getRow(), 2);
  // Rows 3 and 4 do not exist; the wheel and the root stay.
  EXPECT_EQ(cells(0), ". . c1 c1 c1 . . . . . .");
  EXPECT_EQ(cells(1), ". k15 c1 c1 . . . . . .");
  EXPECT_EQ(cells(2), ". k1 . c1 . . . . . . .");
  EXPECT_EQ(sound.count("explode_bombball.mp3"), 1);
}

TEST_F(SpecialBoardTest, AColourBombSetOffByABlastTakesAColourOnTheBoard) {
  ASSERT_TRUE(start("[[40, 40, 40, 40, 40], [81, 201]]"));
  board->clearTile(tile(0, 1), 0, 0);
  EXPECT_EQ(cells(0), ". . . . . . . . . . .");
  driver.step(30);
  EXPECT_EQ(scores.size(), 5u);
}

TEST_F(SpecialBoardTest, ReplacingABallSwapsItAtOnceWithoutAClear) {
  ASSERT_TRUE(start("[[10, 20]]"));
  eng::RefPtr<BaseBall> old(ballAt(1, 0));
  BaseBall* snow = BaseBall::create(BallType::Snow);
  board->replaceTileBall(tile(1, 0), snow);
  EXPECT_EQ(ballAt(1, 0), snow);
  EXPECT_EQ(old->getParent(), nullptr);
  EXPECT_EQ(snow->getParent(), board->getElementRoot());
  EXPECT_EQ(snow->getLocalZOrder(), GameRuler::getZOrderByBallType(BallType::Snow));
  EXPECT_EQ(snow->getPosition(), old->getPosition());
  EXPECT_EQ(snow->getCol(), 1);
  EXPECT_EQ(snow->getRow(), 0);
  // The old ball was on screen, so the new one is.
  EXPECT_TRUE(snow->getIsInView());
  EXPECT_NE(snow->getMainLook(), nullptr);
  driver.step(30);
  EXPECT_TRUE(scores.empty());

  // An empty cell takes nothing.
  eng::RefPtr<BaseBall> spare(BaseBall::create(BallType::Snow));
  board->replaceTileBall(tile(2, 0), spare.get());
  EXPECT_EQ(ballAt(2, 0), nullptr);
  EXPECT_EQ(spare->getParent(), nullptr);
}

}  // namespace
}  // namespace game
