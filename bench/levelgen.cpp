// Making levels: one campaign level of each game type from plan to file text, and the whole
// campaign (61 to 1400) as levelgen makes it for the shipped files.

#include <benchmark/benchmark.h>

#include "Curve.h"
#include "Generator.h"

namespace {

// A level of each game type late on the map, where boards are biggest: 1391 top stars,
// 1393 animals, 1394 witches, 1395 rescue, 1396 machines.
void BM_GenerateCampaignLevel(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  for (auto _ : state) {
    benchmark::DoNotOptimize(levelgen::levelFileText(levelgen::generateLevel(level)));
  }
}
BENCHMARK(BM_GenerateCampaignLevel)->Arg(1391)->Arg(1393)->Arg(1394)->Arg(1395)->Arg(1396);

void BM_GenerateWholeCampaign(benchmark::State& state) {
  size_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    for (int level = levelgen::kFirstCampaignLevel; level <= levelgen::kLastLevel; ++level) {
      bytes += levelgen::levelFileText(levelgen::generateLevel(level)).size();
    }
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_GenerateWholeCampaign)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
