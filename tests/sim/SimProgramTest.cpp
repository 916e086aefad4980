// The simulator program end to end, on small fixture levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "SimSupport.h"
#include "sim/GreedyBot.h"
#include "sim/SimRecord.h"

namespace sim {
namespace {

using simtest::fixture;
using simtest::runSim;

using simtest::reportOf;

// Both halves fire one shot at 90 that rests in the same cell, so only the balls above it decide
// the outcome. A pair of the shot's colour makes three with the shot itself: all three go, for 30
// points. With a single ball above, nothing clears, nothing scores and the shot stays on the
// board.
TEST(SimProgram, AShotUnderAPairOfItsColourClearsThreeAndAShotUnderOneClearsNothing) {
  gametest::ScratchDir dir;
  simtest::Run run = runSim("--level-file " + fixture("pair_above.txt") + " --shots 90", dir);
  // Stops with the program's own error text, since after a failed run there may be no report to
  // read.
  ASSERT_EQ(run.exitCode, 0) << run.err;
  GameReport r = reportOf(run);
  EXPECT_EQ(r.level, 1000);
  EXPECT_EQ(r.gamemode, 1);
  EXPECT_EQ(r.result, "unfinished");
  ASSERT_EQ(r.shots.size(), 1u);
  const ShotReport& shot = r.shots[0];
  EXPECT_EQ(shot.action, "90");
  // ballKind and landed are optionals, empty for an action that fires nothing, so each is asserted
  // before it is dereferenced.
  ASSERT_TRUE(shot.ballKind);
  EXPECT_EQ(*shot.ballKind, 0);
  EXPECT_EQ(shot.ballColour, 2);
  ASSERT_TRUE(shot.landed);
  EXPECT_EQ(*shot.landed, (Cell{5, 2}));
  EXPECT_EQ(shot.cleared, 3);
  EXPECT_EQ(shot.fell, 0);
  EXPECT_EQ(shot.score, 30);
  EXPECT_EQ(shot.movesLeft, 4);
  EXPECT_EQ(r.score, 30);
  EXPECT_EQ(r.shotsFired, 1);
  EXPECT_EQ(r.targetCount, 11);
  EXPECT_EQ(r.targetCollected, 1);  // the cleared cell of the top row
  // A Cell is written column first, while the grid is indexed row first. The shot rested in row 2,
  // yet one row is left: rows emptied at the bottom are not reported. Row 0 has lost only column
  // 5.
  ASSERT_EQ(r.board.grid.size(), 1u);
  EXPECT_EQ(r.board.grid[0], (std::vector<int32_t>{10, 10, 10, 10, 10, 0, 10, 10, 10, 10, 10}));

  run = runSim("--level-file " + fixture("lone_above.txt") + " --shots 90", dir);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  r = reportOf(run);
  ASSERT_EQ(r.shots.size(), 1u);
  ASSERT_TRUE(r.shots[0].landed);
  EXPECT_EQ(*r.shots[0].landed, (Cell{5, 2}));
  EXPECT_EQ(r.shots[0].cleared, 0);
  EXPECT_EQ(r.shots[0].score, 0);
  ASSERT_EQ(r.board.grid.size(), 3u);
  // The shot itself, still resting at row 2, column 5.
  EXPECT_EQ(r.board.grid[2][5], 20);
}

// 14.9 and 165.1 lie just outside the two ends of the window. -90 and 270 are the same direction,
// so neither may be wrapped round into a legal angle. A swap is legal but fires no ball either.
TEST(SimProgram, ActionsOutsideTheAimWindowFireNothing) {
  gametest::ScratchDir dir;
  simtest::Run run = runSim(
      "--level-file " + fixture("pair_above.txt") + " --shots 14.9,165.1,-40,-90,270,swap", dir);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  GameReport r = reportOf(run);
  // Each action gets its own entry in the report, even one that fires nothing.
  ASSERT_EQ(r.shots.size(), 6u);
  for (const ShotReport& shot : r.shots) {
    EXPECT_FALSE(shot.ballKind) << shot.action;
    EXPECT_FALSE(shot.landed) << shot.action;
    // The level starts with 5 moves; a shot that did leave the launcher would show 4, as in the
    // test above.
    EXPECT_EQ(shot.movesLeft, 5) << shot.action;
  }
  EXPECT_EQ(r.shotsFired, 0);
}

TEST(SimProgram, AShotsLineCountsTheMovesItsPlusThreeSentOnceTheyHaveArrived) {
  gametest::ScratchDir dir;
  // The first shot lands beside the +3 ball under the top row; the Limit is 10.
  simtest::Run run = runSim("--level-file " + fixture("plus_three.txt") + " --shots 90,90", dir);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  GameReport r = reportOf(run);
  ASSERT_EQ(r.shots.size(), 2u);
  // The first shot costs one move and the +3 ball gives three: 10 - 1 + 3 = 12. A line written
  // before the three had arrived would say 9. The second shot then takes it to 11.
  EXPECT_EQ(r.shots[0].movesLeft, 12);
  EXPECT_EQ(r.shots[1].movesLeft, 11);
  EXPECT_EQ(r.movesLeft, 11);
}

// The landed cell has to be noted at the moment of landing. Looking for the ball on the board
// afterwards would find nothing, because the bomb removes it within the same frame.
TEST(SimProgram, AShotSpentByAColourBombInTheFrameItLandsStillShowsItsCell) {
  gametest::ScratchDir dir;
  // Straight up into the gap under the colour bomb: the shot is spent on its colour at once.
  simtest::Run run =
      runSim("--level-file " + fixture("colour_bomb.txt") + " --shots 90 --predict", dir);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  GameReport r = reportOf(run);
  ASSERT_EQ(r.shots.size(), 1u);
  ASSERT_TRUE(r.shots[0].landed);
  EXPECT_EQ(*r.shots[0].landed, (Cell{4, 1}));
  EXPECT_EQ(r.shots[0].cleared, 12);  // the eleven of colour 1 and the shot
  ASSERT_TRUE(r.shots[0].predicted);
  // The prediction is compared with the cell the shot reached, although no ball is left there.
  EXPECT_TRUE(r.shots[0].predicted->agreesWith(r.shots[0].landed));
}

TEST(SimProgram, TheFinalBoardHoldsTheBallACreatorThrewAfterTheLastShot) {
  gametest::ScratchDir dir;
  // The area-colour creator in the top row throws its ball at the turn after the third shot.
  simtest::Run run =
      runSim("--level-file " + fixture("area_creator.txt") + " --shots 90,90,90", dir);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  GameReport r = reportOf(run);
  int thrown = 0;
  for (const std::vector<int32_t>& row : r.board.grid) {
    // The whole board is searched, so the test does not depend on where the thrown ball comes to
    // rest. A count of 0 would mean that the board was copied before the throw.
    thrown += static_cast<int>(std::count(row.begin(), row.end(), 241));
  }
  EXPECT_EQ(thrown, 1);
}

// Three runs must agree: one that writes a record, one that does not, and a replay of that record.
// So writing the record may not change the play, and the record must hold all that the game
// depends on.
TEST(SimProgram, TheSameGameGivesTheSameReportAndItsRecordReplaysIt) {
  gametest::ScratchDir dir;
  const std::string record = dir.str() + "/game.json";
  const std::string args = "--level 4 --seed 9 --bot greedy";
  simtest::Run first = runSim(args + " --record " + record, dir);
  simtest::Run second = runSim(args, dir);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  ASSERT_EQ(second.exitCode, 0) << second.err;
  // The wall time differs from run to run and is cut off; the rest must match byte for byte.
  EXPECT_EQ(simtest::withoutWallTime(first.out), simtest::withoutWallTime(second.out));
  // Guards against two games that agree only because hardly anything was played.
  EXPECT_GT(reportOf(first).shotsFired, 3);

  // No level, seed or bot is given here, so they can come only from the record.
  simtest::Run replay = runSim("--replay " + record, dir);
  ASSERT_EQ(replay.exitCode, 0) << replay.err;
  EXPECT_EQ(simtest::withoutWallTime(replay.out), simtest::withoutWallTime(first.out));

  // Another seed is another game.
  simtest::Run other = runSim("--level 4 --seed 10 --bot greedy", dir);
  EXPECT_NE(simtest::withoutWallTime(other.out), simtest::withoutWallTime(first.out));
}

// Exit code 1 stands for a file that cannot be read or used, 2 for an action on the command line
// that cannot be understood. Either way the message names the culprit.
TEST(SimProgram, ABadLevelFileOrRecordIsRefusedWithAClearMessage) {
  gametest::ScratchDir dir;
  simtest::Run run = runSim("--level-file " + fixture("missing_limit.txt") + " --shots 90", dir);
  EXPECT_EQ(run.exitCode, 1);
  // Nothing goes to standard output on a refusal, so a caller that parses it never meets half a
  // report.
  EXPECT_TRUE(run.out.empty()) << run.out;
  EXPECT_NE(run.err.find("missing_limit.txt"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("\"Limit\""), std::string::npos) << run.err;

  run = runSim("--level-file " + dir.str() + "/nowhere.txt", dir);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("nowhere.txt"), std::string::npos) << run.err;

  // The format and version are the accepted ones, so the refusal comes from the fields that are
  // absent after them.
  dir.write("bad.json", "{\"format\": \"lumarids-sim record\", \"version\": 1}");
  run = runSim("--replay " + dir.str() + "/bad.json", dir);
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("bad.json"), std::string::npos) << run.err;

  run = runSim("--level 3 --shots 90,north", dir);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("north"), std::string::npos) << run.err;
}

TEST(SimProgram, TheBotWinsATrivialLevel) {
  gametest::ScratchDir dir;
  simtest::Run run = runSim("--level-file " + fixture("trivial.txt") + " --bot greedy", dir);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  GameReport r = reportOf(run);
  EXPECT_EQ(r.result, "won");
  EXPECT_GE(r.stars, 1);
  EXPECT_EQ(r.targetCollected, 11);
  EXPECT_GT(r.movesLeft, 0);
  // A cleared board is reported as one row of eleven zeros, not as an empty grid.
  EXPECT_EQ(r.board.grid, (std::vector<std::vector<int32_t>>{std::vector<int32_t>(11, 0)}));
}

// The casual bot makes the greedy bot's first choice, aimed by hand: a little off, never by
// more than the cut, and the same again for the same seed.
TEST(SimProgram, TheCasualBotAimsNearTheGreedyChoiceAndReplaysBySeed) {
  gametest::ScratchDir dir;
  const std::string level = "--level 4 --seed 3 ";
  simtest::Run greedy = runSim(level + "--bot greedy", dir);
  simtest::Run casual = runSim(level + "--bot casual", dir);
  simtest::Run again = runSim(level + "--bot casual", dir);
  ASSERT_EQ(casual.exitCode, 0) << casual.err;
  EXPECT_EQ(simtest::withoutWallTime(casual.out), simtest::withoutWallTime(again.out));
  const GameReport exact = reportOf(greedy), byHand = reportOf(casual);
  // A swap draws nothing, so the first aims are of the same launcher.
  auto firstAim = [](const GameReport& r) {
    // Skips swaps, whose action text is no number and would make std::stod throw. With no aim at
    // all the result is -100, which the check on wanted turns into a failure.
    for (const ShotReport& shot : r.shots) {
      if (shot.action != "swap") return std::stod(shot.action);
    }
    return -100.0;
  };
  const double wanted = firstAim(exact);
  const double aimed = firstAim(byHand);
  ASSERT_GT(wanted, 0);
  // The greatest error the bot may make is its aim error times the cut; 0.05 degrees of slack is
  // added.
  EXPECT_LE(std::abs(aimed - wanted), GreedyBot::kCasualAimError * GreedyBot::kAimErrorCut + 0.05);
  int offTheGrid = 0;  // the greedy bot aims in half degrees only
  for (const ShotReport& shot : byHand.shots) {
    if (shot.action == "swap") continue;
    // Doubling turns half degrees into whole numbers. 90.5 becomes 181 and is not counted; 90.3
    // becomes 180.6, which is 0.4 from the nearest whole number, and is. One such aim is enough to
    // tell the casual bot from the greedy one.
    const double a = std::stod(shot.action) * 2;
    offTheGrid += std::abs(a - std::round(a)) > 1e-9;
  }
  EXPECT_GT(offTheGrid, 0);
}

TEST(SimProgram, RunsSummariseSeedsPlayedInWorkerProcesses) {
  gametest::ScratchDir dir;
  // Three games over two workers cannot be shared out evenly, so the summary has to gather results
  // from workers with unequal loads.
  simtest::Run run =
      runSim("--level-file " + fixture("trivial.txt") + " --bot greedy --runs 3 --jobs 2", dir);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("\"runs\":3,\"won\":3"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\"win_rate\":1"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\"jobs\":2"), std::string::npos) << run.out;
}

TEST(SimProgram, TheScreenshotIsAPictureOfTheLastFrame) {
  gametest::ScratchDir dir;
  const std::string shot = dir.str() + "/last.png";
  simtest::Run run = runSim("--level-file " + fixture("pair_above.txt") +
                                " --window 540x960 --shots 90 --screenshot " + shot,
                            dir);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string png = gametest::readFileBytes(shot);
  // The two words read below end at byte 24, so a shorter file must stop the test here.
  ASSERT_GT(png.size(), 24u);
  // Byte 0 of the PNG signature is not text; the letters follow it.
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // Width and height in the header, big-endian.
  auto word = [&png](size_t at) {
    // Each byte is made unsigned before it is widened. 960 is 0x03C0, and where char is signed its
    // last byte, 0xC0, would become -64 and set all the upper bits of the result.
    return (static_cast<uint8_t>(png[at]) << 24) | (static_cast<uint8_t>(png[at + 1]) << 16) |
           (static_cast<uint8_t>(png[at + 2]) << 8) | static_cast<uint8_t>(png[at + 3]);
  };
  EXPECT_EQ(word(16), 540u);
  EXPECT_EQ(word(20), 960u);

  // Without a screenshot the pictures are only measured; the game must not notice.
  simtest::Run measured =
      runSim("--level-file " + fixture("pair_above.txt") + " --window 540x960 --shots 90", dir);
  ASSERT_EQ(measured.exitCode, 0) << measured.err;
  EXPECT_EQ(simtest::withoutWallTime(measured.out), simtest::withoutWallTime(run.out));
}

}  // namespace
}  // namespace sim

namespace sim {
namespace {

// Declining ends the game after five shots with no moves left, and the last two actions are never
// fired. Coins and video both grant five more moves, so all seven shots are fired and 5 + 5 - 7 =
// 3 moves remain.
TEST(SimProgram, TheOutOfShotsOfferIsAnsweredAsAsked) {
  gametest::ScratchDir dir;
  struct Case {
    // The word passed to --continue; the other fields are what the report must then say.
    const char* choice;
    const char* result;
    int fired;
    int movesLeft;
  };
  // Five shots, then the offer; seven actions in all.
  for (const Case& c : std::vector<Case>{{"decline", "failed", 5, 0},
                                         {"coins", "unfinished", 7, 3},
                                         {"video", "unfinished", 7, 3}}) {
    simtest::Run run =
        simtest::runSim("--level-file " + simtest::fixture("lone_above.txt") +
                            " --shots 100,100,100,100,100,100,100 --continue " + c.choice,
                        dir);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::optional<GameReport> r = parseReportJson(run.out);
    // A report that does not parse ends the test here, because the checks below read through the
    // optional.
    ASSERT_TRUE(r) << run.out;
    EXPECT_EQ(r->result, c.result) << c.choice;
    EXPECT_EQ(r->shotsFired, c.fired) << c.choice;
    EXPECT_EQ(r->movesLeft, c.movesLeft) << c.choice;
  }
}

}  // namespace
}  // namespace sim
