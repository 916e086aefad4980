// The simulator on the rescue and machine boards, end to end.
#include <gtest/gtest.h>

#include "SimSupport.h"

namespace sim {
namespace {

using simtest::fixture;
using simtest::runSim;

using simtest::reportOf;

TEST(RoundSim, AShotThatClearsEverythingAroundTheRescueRootWinsTheLevel) {
  gametest::ScratchDir dir;
  // The root with a pair of colour 1 under it; the only colour, so the launcher loads 1.
  simtest::Run run = runSim("--level-file " + fixture("round_rescue.txt") + " --shots 90", dir);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  GameReport r = reportOf(run);
  EXPECT_EQ(r.gamemode, 3);
  EXPECT_EQ(r.result, "won");
  EXPECT_EQ(r.targetCount, 1);
  EXPECT_EQ(r.targetCollected, 1);
  ASSERT_EQ(r.shots.size(), 1u);
  // Landed under the pair, in the cluster's own grid (the root is its cell (20, 20)).
  ASSERT_TRUE(r.shots[0].landed);
  EXPECT_EQ(*r.shots[0].landed, (Cell{20, 22}));
  EXPECT_EQ(r.shots[0].cleared, 4);  // the three of colour 1 and the root
  EXPECT_GE(r.stars, 1);
  EXPECT_EQ(r.movesLeft, 4);  // the Limit less the one shot, before the celebration

  // Ended as it is won: the same moves left, sooner, and no celebration score.
  run = runSim("--level-file " + fixture("round_rescue.txt") + " --shots 90 --until-win", dir);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  GameReport quick = reportOf(run);
  EXPECT_EQ(quick.result, "won");
  EXPECT_EQ(quick.movesLeft, 4);
  EXPECT_LT(quick.gameSeconds, r.gameSeconds);
  EXPECT_LT(quick.score, r.score);
}

TEST(RoundSim, TheLauncherWaitsForTheNextClusterToScrollInWhateverTheFrameRate) {
  // The lower cluster (colour 2) comes first, then the upper one (colour 3). A shot fired as
  // soon as the launcher lets it must wait for the upper cluster, at any frame rate.
  for (const char* fps : {"60", "120"}) {
    gametest::ScratchDir dir;
    simtest::Run run = runSim(
        "--level-file " + fixture("round_two_clusters.txt") + " --shots 90,90 --fps " + fps, dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    GameReport r = reportOf(run);
    EXPECT_EQ(r.result, "won") << fps;
    EXPECT_EQ(r.targetCollected, 2) << fps;
    ASSERT_EQ(r.shots.size(), 2u) << fps;
    for (const ShotReport& shot : r.shots) {
      ASSERT_TRUE(shot.landed) << fps << " " << shot.action;
      EXPECT_EQ(*shot.landed, (Cell{20, 22})) << fps;
      EXPECT_EQ(shot.cleared, 4) << fps;
    }
    EXPECT_EQ(r.shots[0].ballColour, 2);
    EXPECT_EQ(r.shots[1].ballColour, 3);
    EXPECT_EQ(r.movesLeft, 3) << fps;
  }
}

TEST(RoundSim, AShotsLineCountsTheBallsItsTurnCarriesOutLateInTheTurn) {
  gametest::ScratchDir dir;
  // An arm left of the root and a chain down to the lower right, every colour alone. A shot
  // up into the arm turns the cluster nearly 120 degrees clockwise; the chain's last ball
  // passes the left wall late in the turn, long after the board itself is free again.
  simtest::Run run =
      runSim("--level-file " + fixture("round_turn_sweep.txt") + " --shots 105", dir);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  GameReport r = reportOf(run);
  ASSERT_EQ(r.shots.size(), 1u);
  ASSERT_TRUE(r.shots[0].landed);
  EXPECT_EQ(*r.shots[0].landed, (Cell{18, 21}));
  EXPECT_EQ(r.shots[0].cleared, 1);
  EXPECT_EQ(r.shots[0].fell, 0);
  ASSERT_EQ(r.board.grid.size(), 26u);  // the swept ball's row 26 is empty now
  EXPECT_EQ(r.board.grid[25][22], 20);
  EXPECT_EQ(r.board.grid[20][20], 11);
}

TEST(RoundSim, AShotIntoTheMachineRootDestroysItAndWinsTheLevel) {
  gametest::ScratchDir dir;
  // One row through the machine root; its last two balls lie past the right wall, outside
  // the cluster's core.
  simtest::Run run = runSim("--level-file " + fixture("round_machines.txt") + " --shots 90", dir);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  GameReport r = reportOf(run);
  EXPECT_EQ(r.gamemode, 5);
  EXPECT_EQ(r.result, "won");
  EXPECT_EQ(r.targetCount, 1);
  EXPECT_EQ(r.targetCollected, 1);
  ASSERT_EQ(r.shots.size(), 1u);
  // The machine swallows the shot, so it never lands in a cell. Knocked upward meanwhile,
  // the cluster loses the two balls past the wall; the root and the shot go with the
  // machine, and the nine other balls fall once nothing holds them.
  EXPECT_FALSE(r.shots[0].landed);
  EXPECT_EQ(r.shots[0].cleared, 4);
  EXPECT_GE(r.shots[0].fell, 9);
}

TEST(RoundSim, AMachineClusterKnockedUpwardLosesItsOuterBallsAtTheWalls) {
  gametest::ScratchDir dir;
  // The same row, with two balls under the root that take the shot; no colour of the
  // launcher can match where it lands.
  simtest::Run run =
      runSim("--level-file " + fixture("round_machines_shielded.txt") + " --shots 90", dir);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  GameReport r = reportOf(run);
  EXPECT_EQ(r.result, "unfinished");
  EXPECT_EQ(r.targetCollected, 0);
  ASSERT_EQ(r.shots.size(), 1u);
  ASSERT_TRUE(r.shots[0].landed);
  EXPECT_EQ(*r.shots[0].landed, (Cell{20, 22}));
  EXPECT_EQ(r.shots[0].cleared, 2);
  EXPECT_EQ(r.shots[0].fell, 0);
  ASSERT_GT(r.board.grid.size(), 20u);
  const std::vector<int32_t>& rootRow = r.board.grid[20];
  ASSERT_EQ(rootRow.size(), 41u);
  EXPECT_EQ(rootRow[20], 21);
  EXPECT_EQ(rootRow[15], 30);  // on the left wall's line, inside: it stays
  EXPECT_EQ(rootRow[25], 30);
  EXPECT_EQ(rootRow[26], 0);
  EXPECT_EQ(rootRow[27], 0);
}

}  // namespace
}  // namespace sim
