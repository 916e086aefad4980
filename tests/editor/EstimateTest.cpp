// The bot's estimate: the same games as lumarids-sim --runs for the same seeds, and the
// tuning the figures give.
#include <gtest/gtest.h>

#include <unistd.h>
#include <string>

#include "GameTestSupport.h"
#include "editor/DraftFile.h"
#include "editor/Estimate.h"

namespace editor {
namespace {

const std::string kSim = std::string(LUM_BINARY_DIR) + "/bin/lumarids-sim";
const std::string kResources = std::string(LUM_BINARY_DIR) + "/res";

// Polls every 20 milliseconds until the process ends, then gives all it has printed. The process
// must have been started before.
std::string runToEnd(SimProcess& sim) {
  while (sim.running()) {
    sim.poll();
    ::usleep(20000);
  }
  return sim.output();
}

// Plays the same six games twice, once through the estimate and once by a direct call of the
// simulator, and compares the figures. The estimate has three jobs and the direct call is one
// process, so the figures must not depend on how the runs are shared out.
TEST(Estimate, ItsFiguresAreTheSimulatorsForTheSameSeeds) {
  gametest::ScratchDir dir;
  LevelDraft draft = newDraft(game::GameType::TopStars);
  draft.colours = 2;
  draft.limit = 12;
  // Colours 1 and 2 lie in pairs along the top row (10, 10, 20, 20, ...) and alternate in the row
  // below.
  for (int c = 0; c < 11; ++c) draft.rowBoard.set({c, 0}, c % 4 < 2 ? 10 : 20, 0);
  for (int c = 2; c < 8; ++c) draft.rowBoard.set({c, 1}, c % 2 ? 10 : 20, 0);

  EstimateSetup setup;
  setup.draft = draft;
  setup.program = kSim;
  setup.resources = kResources;
  setup.scratch = dir.str() + "/scratch";
  setup.runs = 6;
  setup.jobs = 3;
  setup.share = 0.5;
  Estimate estimate(setup);
  while (!estimate.finished()) {
    estimate.poll();
    EXPECT_GE(estimate.progress(), 0.f);
    EXPECT_LE(estimate.progress(), 1.f);
    ::usleep(20000);
  }
  ASSERT_EQ(estimate.stage(), Estimate::Stage::Done) << estimate.error();
  // Both results are optional and are dereferenced below, so the test stops here if either is
  // missing.
  ASSERT_TRUE(estimate.asGiven());
  ASSERT_TRUE(estimate.suggestion());

  // The simulator run by hand on the level as saved.
  dir.write("level.txt", levelText(draft));
  SimProcess sim;
  // The runs, the bot and the seed must match what the estimate uses. Changing one of them on one
  // side alone makes the figures differ.
  ASSERT_TRUE(sim.start(kSim, {"--level-file", dir.str() + "/level.txt", "--bot", "casual",
                               "--runs", "6", "--seed", "1", "--resources", kResources}));
  const std::optional<EstimateFigures> byHand = readSummary(runToEnd(sim), draft.limit);
  ASSERT_TRUE(byHand) << sim.error();
  const EstimateFigures& e = *estimate.asGiven();
  EXPECT_EQ(e.runs, 6);
  EXPECT_EQ(e.won, byHand->won);
  EXPECT_EQ(e.winShots, byHand->winShots);
  EXPECT_EQ(e.medianShots, byHand->medianShots);
  EXPECT_EQ(e.medianMovesLeft, byHand->medianMovesLeft);
  EXPECT_EQ(starThresholds(e), starThresholds(*byHand));
  EXPECT_GT(estimate.suggestion()->limit, 0);
}

TEST(Estimate, TheLimitForAShareAndTheStarThresholds) {
  // The shots come unsorted. In order they are 7, 8, 9, 12: a share of 0.8 over 5 runs needs 4
  // wins, so the limit is 12, and 0.4 needs 2, so it is 8. A limit of 0 means that no limit can be
  // given.
  struct Case {
    std::vector<int> shots;
    int runs;
    double share;
    int limit;
  } cases[] = {
      {{9, 7, 12, 8}, 5, 0.8, 12},  // four wins needed: the fourth fewest shots
      {{9, 7, 12, 8}, 5, 0.4, 8},   // two
      {{9, 7}, 5, 0.8, 0},          // too few wins
      {{}, 0, 0.8, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(limitForShare(c.shots, c.runs, c.share), c.limit);

  EstimateFigures f;
  f.winScoreP10 = 12345;
  f.winScoreMedian = 20050;
  // Deliberately one below the median, so the third threshold cannot follow from its score alone:
  // it must end up above the second, at 20200 over 20100.
  f.winScoreP90 = 20049;
  EXPECT_EQ(starThresholds(f), (std::array<int32_t, 3>{11100, 20100, 20200}))
      << "each threshold above the one before";
}

TEST(Estimate, AMissingSimulatorFailsWithTheReason) {
  gametest::ScratchDir dir;
  struct Case {
    std::string program, says;
  };
  // A game installed without its simulator finds it neither beside itself nor on the PATH.
  for (const Case& c : {Case{dir.str() + "/no-such-simulator", "no-such-simulator is not there"},
                        Case{"no-such-simulator-on-the-path",
                             "no-such-simulator-on-the-path is neither beside the game nor on "
                             "the PATH"}}) {
    EstimateSetup setup;
    setup.draft = newDraft(game::GameType::TopStars);
    setup.program = c.program;
    setup.scratch = dir.str();
    Estimate estimate(setup);
    // A single poll is enough to reach the failure, as there is no process to wait for.
    estimate.poll();
    EXPECT_EQ(estimate.stage(), Estimate::Stage::Failed);
    EXPECT_NE(estimate.error().find(c.says), std::string::npos) << estimate.error();
  }
}

}  // namespace
}  // namespace editor
