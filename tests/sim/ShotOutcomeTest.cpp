// The bot's outcome model on small hand-made grids: what a landing clears or drops, the
// multi-cell objects that go as one, the kinds that take or spend the shot, and the targets
// of every game type.
#include <gtest/gtest.h>

#include "sim/GridModel.h"

namespace sim {
namespace {

using game::BallType;

void put(GridModel& m, int col, int row, BallType kind, game::ColorType colour = 0) {
  m.growTo(row);
  ModelBall& b = m.at(col, row);
  b.present = true;
  b.kind = kind;
  b.colour = colour;
}

void plain(GridModel& m, int col, int row, game::ColorType colour) {
  put(m, col, row, BallType::Normal, colour);
}

int ballsLeft(const GridModel& m) {
  int n = 0;
  for (int r = 0; r < m.rows(); ++r) {
    for (int c = 0; c < m.width(r); ++c) n += m.at(c, r).present ? 1 : 0;
  }
  return n;
}

// An animal of three cells hanging from row 0 by one plain ball of colour 2 at (4, 1).
GridModel hangingAnimal() {
  GridModel m;
  for (int c = 0; c < 11; ++c) plain(m, c, 0, c % 2 == 0 ? 1 : 3);
  plain(m, 4, 1, 2);
  const std::vector<Cell> parts{{5, 2}, {4, 3}, {5, 3}};
  for (const Cell& p : parts) put(m, p.col, p.row, BallType::Animal4);
  m.addObject(BallType::Animal4, parts);
  return m;
}

TEST(ShotOutcome, AnAnimalCutLooseIsFreedOnceWithAllItsCells) {
  GridModel m = hangingAnimal();
  plain(m, 3, 1, 2);
  // (3, 2) touches (3, 1), which touches (4, 1): three of colour 2, and the animal loses its
  // hold.
  const GridModel::Outcome cut = m.play(3, 2, BallType::Normal, 2);
  EXPECT_EQ(cut.matched, 3);
  EXPECT_EQ(cut.animals, 1);
  EXPECT_EQ(cut.targetsFreed, 1);
  EXPECT_EQ(cut.fell, 0);  // the animal is cleared in place, not dropped
  EXPECT_EQ(ballsLeft(m), 11);
  EXPECT_TRUE(m.objects()[0].gone);

  // Two of colour 2 do not clear: the animal stays where it is.
  GridModel still = hangingAnimal();
  const GridModel::Outcome pair = still.play(3, 1, BallType::Normal, 2);
  EXPECT_EQ(pair.group, 2);
  EXPECT_EQ(pair.animals, 0);
  EXPECT_EQ(ballsLeft(still), 16);
}

TEST(ShotOutcome, AnAnimalsHoldIsTheFewestBallsThatCutItLoose) {
  GridModel m = hangingAnimal();  // one neck: (4, 1)
  EXPECT_EQ(m.holdOf(0, 6), 1);
  // A second neck at (5, 1) over the part (5, 2); (6, 1) beside it touches no part and
  // adds no way of its own.
  plain(m, 5, 1, 3);
  plain(m, 6, 1, 3);
  EXPECT_EQ(m.holdOf(0, 6), 2);
  // A chain of its own down the left to the part (4, 3).
  plain(m, 3, 1, 1);
  plain(m, 3, 2, 1);
  plain(m, 3, 3, 1);
  EXPECT_EQ(m.holdOf(0, 6), 3);
  EXPECT_EQ(m.holdOf(0, 2), 2);  // counted no further than asked
  // A part in row 0 holds on by itself.
  GridModel top;
  put(top, 4, 0, BallType::Animal3);
  top.addObject(BallType::Animal3, {{4, 0}});
  EXPECT_EQ(top.holdOf(0, 6), 6);
}

TEST(ShotOutcome, ABombThroughOnePartRescuesTheWholeAnimal) {
  GridModel m = hangingAnimal();
  put(m, 6, 3, BallType::RectBomb);  // hangs from the animal's part (5, 2)
  const GridModel::Outcome o = m.play(6, 4, BallType::Normal, 1);
  EXPECT_EQ(o.animals, 1);
  EXPECT_GE(o.cleared, 4);  // the bomb and the three parts
  EXPECT_FALSE(m.at(4, 3).present);
}

// A witch of seven cells about (5, 1), in row 0 and below it, with a ball at (3, 1).
GridModel witchBoard(game::ColorType witchColour) {
  GridModel m;
  const std::vector<Cell> parts{{5, 0}, {6, 0}, {4, 1}, {5, 1}, {6, 1}, {5, 2}, {6, 2}};
  for (const Cell& p : parts) put(m, p.col, p.row, BallType::Witch);
  m.addObject(BallType::Witch, parts, witchColour);
  plain(m, 3, 1, 3);
  plain(m, 7, 1, 1);
  return m;
}

TEST(ShotOutcome, AShotOfTheWitchsColourBeatsItAndClearsTheBallsAround) {
  struct Case {
    game::ColorType shot;
    BallType kind;
    int witches;
    bool recoloured;
  };
  const Case cases[] = {
      {2, BallType::Normal, 1, false},
      {1, BallType::Normal, 0, true},
      {0, BallType::RainbowBall, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shot);
    GridModel m = witchBoard(2);
    // (4, 2) touches the parts (4, 1) and (5, 2), and the ball of colour 3 at (3, 1).
    const GridModel::Outcome o = m.play(4, 2, c.kind, c.shot);
    EXPECT_EQ(o.witches, c.witches);
    EXPECT_EQ(o.recoloured, c.recoloured);
    // Beaten, the ring around it goes: the ball at (7, 1) and the shot itself.
    EXPECT_EQ(m.at(7, 1).present, c.witches == 0);
    EXPECT_EQ(m.at(5, 1).present, c.witches == 0);
  }
}

TEST(ShotOutcome, ALineClearerNextToTheShotClearsItsRowButNoRoot) {
  GridModel m;
  for (int c = 0; c < 11; ++c) plain(m, c, 0, 1);
  for (int c = 0; c < 10; ++c) plain(m, c, 1, 3);
  put(m, 2, 1, BallType::LineClearer);
  put(m, 8, 1, BallType::RootRescue);
  const GridModel::Outcome o = m.play(2, 2, BallType::Normal, 2);
  EXPECT_EQ(o.matched, 0);
  EXPECT_EQ(o.cleared, 9);  // the clearer and the eight others of row 1
  EXPECT_TRUE(m.at(8, 1).present);
  EXPECT_EQ(o.fell, 1);  // the shot hung from the row only
  EXPECT_EQ(ballsLeft(m), 12);
}

TEST(ShotOutcome, ALineThroughARectangularBombSetsItOff) {
  GridModel m;
  for (int c = 0; c < 11; ++c) plain(m, c, 0, 1);
  put(m, 0, 1, BallType::LineClearer);
  put(m, 6, 1, BallType::RectBomb);
  plain(m, 6, 2, 4);  // below the bomb only
  const GridModel::Outcome o = m.play(0, 2, BallType::Normal, 2);
  // The bomb clears its neighbours: two of row 0 and the ball below it.
  EXPECT_FALSE(m.at(6, 2).present);
  EXPECT_FALSE(m.at(6, 0).present);
  EXPECT_FALSE(m.at(7, 0).present);
  EXPECT_EQ(o.cleared, 5);
}

TEST(ShotOutcome, KindsThatTakeOrSpendTheShot) {
  // A black hole swallows the shot; its third shot takes the hole along.
  GridModel hole;
  for (int c = 0; c < 11; ++c) plain(hole, c, 0, 1);
  put(hole, 3, 1, BallType::BlackHole);
  GridModel::Outcome first = hole.play(3, 2, BallType::Normal, 1, Cell{3, 1});
  EXPECT_TRUE(first.swallowed);
  EXPECT_FALSE(first.stays);
  EXPECT_FALSE(hole.at(3, 2).present);
  hole.play(3, 2, BallType::Normal, 1, Cell{3, 1});
  EXPECT_TRUE(hole.at(3, 1).present);
  hole.play(3, 2, BallType::Normal, 1, Cell{3, 1});
  EXPECT_FALSE(hole.at(3, 1).present);
  // A bomb ball is not swallowed: it goes off.
  GridModel bombed;
  for (int c = 0; c < 11; ++c) plain(bombed, c, 0, 1);
  put(bombed, 3, 1, BallType::BlackHole);
  const GridModel::Outcome bomb = bombed.play(3, 2, BallType::BombBall, 0, Cell{3, 1});
  EXPECT_FALSE(bomb.swallowed);
  EXPECT_FALSE(bombed.at(3, 1).present);

  // A shot breaker next to the landing removes a shot that matched nothing.
  GridModel breaker;
  for (int c = 0; c < 11; ++c) plain(breaker, c, 0, 1);
  put(breaker, 5, 1, BallType::ShotBreaker);
  const GridModel::Outcome broken = breaker.play(5, 2, BallType::Normal, 2);
  EXPECT_FALSE(broken.stays);
  EXPECT_TRUE(breaker.at(5, 1).present);

  // Next to mud, a shot that matches nothing becomes mud.
  GridModel mud;
  for (int c = 0; c < 11; ++c) plain(mud, c, 0, 1);
  put(mud, 5, 1, BallType::Mud, game::kColorMud);
  const GridModel::Outcome muddy = mud.play(5, 2, BallType::Normal, 2);
  EXPECT_TRUE(muddy.mud);
  EXPECT_EQ(mud.at(5, 2).kind, BallType::Mud);

  // A colour bomb spends the shot and clears every ball of its colour in view.
  GridModel bombColour;
  for (int c = 0; c < 11; ++c) plain(bombColour, c, 0, c < 5 ? 2 : 1);
  put(bombColour, 8, 1, BallType::ColorBomb);
  bombColour.at(0, 0).visible = false;
  const GridModel::Outcome colours = bombColour.play(8, 2, BallType::Normal, 2);
  EXPECT_EQ(colours.cleared, 1 + 4 + 1);  // the bomb, the four in view, the shot
  EXPECT_TRUE(bombColour.at(0, 0).present);
  EXPECT_FALSE(bombColour.at(1, 0).present);
}

// The cluster of the rescue and machine boards: the root at (20, 20), held by nothing else.
TEST(ShotOutcome, WoodCracksAtTheFirstHitAndBreaksAtTheSecond) {
  GridModel m;
  for (int c = 0; c < 11; ++c) plain(m, c, 0, 1);
  put(m, 5, 1, BallType::Wood);
  // A shot beside the wood goes with it, and the wood only cracks.
  GridModel once = m;
  const GridModel::Outcome first = once.play(4, 1, BallType::Normal, 2);
  EXPECT_EQ(first.cleared, 0);
  ASSERT_TRUE(once.at(5, 1).present);
  EXPECT_EQ(once.at(5, 1).count, 1);
  EXPECT_FALSE(once.at(4, 1).present);
  // Cracked, it breaks at the next hit.
  const GridModel::Outcome second = once.play(6, 1, BallType::Normal, 2);
  EXPECT_EQ(second.cleared, 1);
  EXPECT_FALSE(once.at(5, 1).present);
}

TEST(ShotOutcome, ClustersHangFromTheirRootAndItsTargetsCount) {
  const Cell root{GridModel::kClusterRadius, GridModel::kClusterRadius};
  GridModel rescue = GridModel::cluster();
  ASSERT_EQ(rescue.rows(), 41);
  EXPECT_EQ(rescue.width(20), 41);
  EXPECT_EQ(rescue.width(21), 40);
  put(rescue, root.col, root.row, BallType::RootRescue);
  plain(rescue, 19, 21, 2);  // lower left of the root
  plain(rescue, 20, 21, 2);  // lower right
  plain(rescue, 20, 22, 3);  // hangs below them
  const GridModel::Outcome freed = rescue.play(19, 22, BallType::Normal, 2);
  EXPECT_EQ(freed.matched, 3);
  EXPECT_EQ(freed.fell, 1);
  EXPECT_EQ(freed.rescued, 1);
  EXPECT_EQ(ballsLeft(rescue), 0);

  // A machine struck by the shot is destroyed, and its cluster falls with it.
  GridModel fly = GridModel::cluster();
  put(fly, root.col, root.row, BallType::RootMachine);
  plain(fly, 21, 20, 1);
  plain(fly, 22, 20, 3);
  const GridModel::Outcome destroyed = fly.play(20, 21, BallType::Normal, 2, root);
  EXPECT_TRUE(destroyed.swallowed);
  EXPECT_EQ(destroyed.machines, 1);
  EXPECT_EQ(destroyed.fell, 2);
  // Landing next to the machine without striking it destroys nothing.
  GridModel beside = GridModel::cluster();
  put(beside, root.col, root.row, BallType::RootMachine);
  plain(beside, 21, 20, 1);
  const GridModel::Outcome landed = beside.play(21, 21, BallType::Normal, 2, Cell{21, 20});
  EXPECT_EQ(landed.machines, 0);
  EXPECT_TRUE(landed.stays);
}

TEST(ShotOutcome, ALineClearRunsLevelOnScreenWhateverTheClustersTurn) {
  // Turned a quarter: the screen's horizontal runs along the cluster's columns (its own y).
  GridModel m = GridModel::cluster();
  const Cell root{GridModel::kClusterRadius, GridModel::kClusterRadius};
  for (int c = 16; c <= 24; ++c) plain(m, c, 20, 1);  // its own row: not on the line
  put(m, root.col, root.row, BallType::RootRescue);
  put(m, 20, 18, BallType::LineClearer);
  plain(m, 20, 16, 3);  // straight above the root on the grid: on the turned line
  plain(m, 19, 19, 4);
  plain(m, 20, 19, 4);
  m.setScreenAcross({0, 1});
  const GridModel::Outcome o = m.play(21, 18, BallType::Normal, 2);
  EXPECT_FALSE(m.at(20, 16).present);
  EXPECT_TRUE(m.at(16, 20).present);
  EXPECT_TRUE(m.at(root.col, root.row).present);
  EXPECT_GE(o.cleared, 2);
}

}  // namespace
}  // namespace sim
