/*
 * Tests the two ways a live board is turned into plain data: encodeBoard writes it back as level
 * file numbers, and GridModel::fromBoard copies it into a grid that shots can be tried on. The
 * last test needs no board and plays shots on grids made by hand. Cells are given column first,
 * then row.
 */
#include <gtest/gtest.h>

#include "board/BoardFixture.h"
#include "sim/BoardCodec.h"

namespace sim {
namespace {

using game::BallType;

class BoardCodecTest : public gametest::BoardTest {};

TEST_F(BoardCodecTest, TheFinalGridReadsBackInTheLevelFileEncoding) {
  ASSERT_TRUE(build("[[10, 20, 0, 101, 53, 2, 171], [30, 0, 0, 0, 0, 0, 0, 0, 0, 50], [0]]", 2,
                    ", \"tile_buff\": [[1, 0, 0, 0, 0, 0, 3]], \"WitchColor\": 3"));
  const BoardReport report = encodeBoard(board);
  ASSERT_EQ(report.grid.size(), 2u);  // the empty third row is left out
  // Row 0 is 11 cells wide and row 1 ten, so the seven numbers given come back filled up with
  // zeros.
  EXPECT_EQ(report.grid[0], (std::vector<int32_t>{10, 20, 0, 101, 53, 2, 171, 0, 0, 0, 0}));
  EXPECT_EQ(report.grid[1], (std::vector<int32_t>{30, 0, 0, 0, 0, 0, 0, 0, 0, 50}));
  EXPECT_EQ(report.buffs[0], (std::vector<int32_t>{1, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0}));
  // The level gives no buffs for row 1, which still gets a full row of zeros.
  EXPECT_EQ(report.buffs[1], std::vector<int32_t>(10, 0));
}

TEST_F(BoardCodecTest, TheModelCopiesTheBoard) {
  ASSERT_TRUE(build("[[10, 2, 101], [0, 40]]", 2, ", \"WitchColor\": 4"));
  GridModel model = GridModel::fromBoard(board);
  ASSERT_EQ(model.rows(), 2);
  EXPECT_TRUE(model.at(0, 0).present);
  EXPECT_EQ(model.at(0, 0).colour, 1);
  EXPECT_EQ(model.at(2, 0).kind, BallType::Blocker);
  EXPECT_FALSE(model.at(0, 1).present);
  EXPECT_EQ(model.at(1, 1).colour, 4);
  // The number 2 makes a ball of two colours, and the copy must match a shot of either.
  const game::BaseBall* twin = ballAt(1, 0);
  ASSERT_EQ(twin->getColors().size(), 2u);
  EXPECT_TRUE(model.at(1, 0).matches(twin->getColors()[0]));
  EXPECT_TRUE(model.at(1, 0).matches(twin->getColors()[1]));
}

// A hand-made model: rows given as config numbers of plain balls and blockers.
GridModel modelOf(const std::vector<std::vector<int>>& rows) {
  GridModel m;
  for (size_t r = 0; r < rows.size(); ++r) {
    // Takes the index of a row, not a count, and must come before at() touches that row.
    m.growTo(static_cast<int>(r));
    for (size_t c = 0; c < rows[r].size(); ++c) {
      const int n = rows[r][c];
      if (n == 0) continue;
      ModelBall& b = m.at(static_cast<int>(c), static_cast<int>(r));
      b.present = true;
      b.kind = n == 101 ? BallType::Blocker : BallType::Normal;
      // Plain balls carry their colour in the tens, so 20 is colour 2; a blocker has none.
      b.colour = n == 101 ? 0 : n / 10;
    }
  }
  return m;
}

TEST(GridModel, GroupsClearFromThreeAndWhatHangsFromThemDrops) {
  // Row 1 is odd: (0, 1) touches (0, 0) and (1, 0); (1, 2) hangs from (0, 1) and (1, 1).
  GridModel m = modelOf({{20, 20, 30}, {0, 0}});
  // The shot touches the 20 and the first 30. With its own colour that makes a group of two, one
  // short of clearing.
  GridModel::Outcome two = modelOf({{20, 30, 30}}).play(0, 1, BallType::Normal, 2);
  EXPECT_EQ(two.group, 2);
  EXPECT_EQ(two.matched, 0);
  EXPECT_EQ(two.fell, 0);

  GridModel::Outcome three = m.play(0, 1, BallType::Normal, 2);
  EXPECT_EQ(three.group, 3);
  EXPECT_EQ(three.matched, 3);
  // Only the two balls cleared from row 0 count here; the shot itself sat in row 1.
  EXPECT_EQ(three.topFreed, 2);
  EXPECT_FALSE(m.at(0, 0).present);
  EXPECT_TRUE(m.at(2, 0).present);

  // Clearing the neck drops the blocker and the ball below it.
  GridModel neck = modelOf({{0, 0, 10, 10}, {0, 0, 101}, {0, 0, 0, 40}});
  // The shot at (1, 1) touches (2, 0), which touches (3, 0): three of colour 1. Both were holding
  // the blocker at (2, 1), which in turn held (3, 2), so two fall.
  GridModel::Outcome cut = neck.play(1, 1, BallType::Normal, 1);
  EXPECT_EQ(cut.matched, 3);
  EXPECT_EQ(cut.fell, 2);
  EXPECT_EQ(cut.topFreed, 2);
}

}  // namespace
}  // namespace sim
