#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <set>

#include "sim/SimRuns.h"

namespace sim {
namespace {

TEST(SimRuns, EveryGameRunsInItsOwnProcessAndReportsComeBackInSeedOrder) {
  const pid_t parent = ::getpid();
  // Plays nine seeds, 5 to 13, at most four at a time.
  BatchResult batch = runSeeds(5, 9, 4, [](uint64_t seed) {
    GameOutcome out;
    out.report.seed = seed;
    out.report.result = seed % 3 == 0 ? "won" : "failed";
    out.report.score = static_cast<int32_t>(seed * 10);
    // The process id tells the parent where the game ran.
    out.report.frames = static_cast<unsigned long>(::getpid());
    return out;
  });
  EXPECT_EQ(batch.jobs, 4);
  ASSERT_EQ(batch.reports.size(), 9u);
  EXPECT_TRUE(batch.errors.empty());
  std::set<unsigned long> processes;
  for (size_t i = 0; i < batch.reports.size(); ++i) {
    const GameReport& r = batch.reports[i];
    // Games may finish in another order than they started, yet report i must be the one for seed 5
    // + i.
    EXPECT_EQ(r.seed, 5 + i);
    EXPECT_EQ(r.score, static_cast<int32_t>(r.seed * 10));
    EXPECT_EQ(r.result, r.seed % 3 == 0 ? "won" : "failed");
    EXPECT_NE(r.frames, static_cast<unsigned long>(parent));
    processes.insert(r.frames);
  }
  // Nine different process ids for four jobs: a process plays one game and is not used again.
  EXPECT_EQ(processes.size(), 9u);
}

TEST(SimRuns, AGameThatCrashesOrFailsCostsOnlyItsOwnReport) {
  BatchResult batch = runSeeds(1, 4, 0, [](uint64_t seed) {
    // Raises SIGABRT, which ends the child alone; in the parent it would end the whole test
    // program.
    if (seed == 2) std::abort();
    GameOutcome out;
    if (seed == 3) {
      out.error = "level file refused";
      return out;
    }
    out.report.seed = seed;
    return out;
  });
  // Zero jobs leaves the number to runSeeds: one per core, but no more than the four games.
  EXPECT_EQ(batch.jobs, std::min(4, availableCores()));
  ASSERT_EQ(batch.reports.size(), 2u);
  EXPECT_EQ(batch.reports[0].seed, 1u);
  EXPECT_EQ(batch.reports[1].seed, 4u);
  ASSERT_EQ(batch.errors.size(), 2u);
  // Only the beginning is compared, so the signal's number or name may follow in any form.
  EXPECT_EQ(batch.errors[0].rfind("seed 2: the game process died of signal", 0), 0u)
      << batch.errors[0];
  EXPECT_EQ(batch.errors[1], "seed 3: level file refused");
}

}  // namespace
}  // namespace sim
