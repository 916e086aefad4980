// The greedy bot's decision on the opening board of level 60 (or of the level file given
// with --level-file PATH): tracing every aim of the launcher's window with the aim guide's
// trace and snapping each to its cell, playing a shot on the copy of the grid, and the
// whole choice. The game runs headless in this process; the benchmarks run while the level
// waits for its first shot. A board of 1008 balls (96 full rows):
//   bench_sim --level-file tests/data/sim/choices_full_board.txt
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "sim/AimPredictor.h"
#include "sim/GreedyBot.h"
#include "sim/SimGame.h"

namespace {

const sim::ActionContext* board = nullptr;

void BM_TraceAllAims(benchmark::State& state) {
  for (auto _ : state) {
    size_t points = 0;
    for (double a = sim::GreedyBot::kLowestAim; a <= sim::GreedyBot::kHighestAim;
         a += sim::GreedyBot::kAimStep) {
      points += board->predictor.trace(a).size();
    }
    benchmark::DoNotOptimize(points);
  }
}
BENCHMARK(BM_TraceAllAims)->Unit(benchmark::kMicrosecond);

void BM_LandingOfAllAims(benchmark::State& state) {
  for (auto _ : state) {
    int found = 0;
    for (double a = sim::GreedyBot::kLowestAim; a <= sim::GreedyBot::kHighestAim;
         a += sim::GreedyBot::kAimStep) {
      found += board->predictor.landing(a) ? 1 : 0;
    }
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(BM_LandingOfAllAims)->Unit(benchmark::kMicrosecond);

void BM_PlayOnTheGridCopy(benchmark::State& state) {
  const sim::GridModel& grid = board->grid;
  const int row = grid.rows() - 1;
  for (auto _ : state) {
    sim::GridModel copy = grid;
    benchmark::DoNotOptimize(copy.play(5, row, game::BallType::Normal, 1));
  }
}
BENCHMARK(BM_PlayOnTheGridCopy)->Unit(benchmark::kMicrosecond);

void BM_BotDecision(benchmark::State& state) {
  sim::GreedyBot bot;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        bot.choose(board->grid, board->predictor, board->launcher, board->mode));
  }
}
BENCHMARK(BM_BotDecision)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  sim::GameSetup setup;
  setup.level = 60;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string(argv[i]) != "--level-file") continue;
    std::string error;
    if (!sim::loadLevelText(argv[i + 1], setup.levelFileText, error)) {
      std::fprintf(stderr, "bench_sim: %s\n", error.c_str());
      return 1;
    }
    setup.level = 1000;
  }
  setup.actions = {sim::SimAction::aim(90)};
  bool ran = false;
  sim::GameHooks hooks;
  hooks.beforeAction = [&ran](const sim::ActionContext& now) {
    if (ran) return;
    ran = true;
    board = &now;
    benchmark::RunSpecifiedBenchmarks();
  };
  const sim::GameOutcome out = sim::playGame(setup, nullptr, &hooks);
  if (!out.ok() || !ran) {
    std::fprintf(stderr, "bench_sim: level %d did not start: %s\n", setup.level, out.error.c_str());
    return 1;
  }
  benchmark::Shutdown();
  return 0;
}
