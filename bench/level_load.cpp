// Loading one level through the store's real path: the search for "level1.txt" among the
// game's search paths, the whole-file read, the JSON parse and the conversion into the
// dictionary tree. The level is 40 rows of a row board (11 and 10 cells) with its buffs.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "game/app/DisplaySetup.h"
#include "game/data/DataManager.h"

namespace {

constexpr int kRows = 40;

// A level like the shipped ones: plain balls of five colours, some special kinds and empty
// cells, a few buffs.
std::string makeLevel(int rows) {
  eng::Random rnd(40);
  const int specials[] = {1, 11, 21, 31, 61, 71, 81, 91, 22, 73};
  std::string grid, buffs;
  for (int r = 0; r < rows; ++r) {
    const int cells = r % 2 == 0 ? 11 : 10;
    grid += r ? ", [" : "[";
    buffs += r ? ", [" : "[";
    for (int c = 0; c < cells; ++c) {
      const int roll = rnd.below(100);
      const int cell = roll < 8 ? 0 : roll < 90 ? (1 + rnd.below(5)) * 10 : specials[rnd.below(10)];
      grid += (c ? ", " : "") + std::to_string(cell);
      buffs += (c ? ", " : "") + std::to_string(rnd.below(20) == 0 ? 1 + rnd.below(4) : 0);
    }
    grid += "]";
    buffs += "]";
  }
  return "{\n  \"gamemode\": 1,\n  \"tile_grid\": [" + grid + "],\n  \"tile_buff\": [" + buffs +
         "],\n  \"Limit\": 32,\n  \"Bubbles\": [20, 40],\n  \"Score\": [12000, 24000, 36000],\n"
         "  \"WitchColor\": 5\n}\n";
}

class LevelFolder {
 public:
  LevelFolder() {
    root_ =
        std::filesystem::temp_directory_path() / ("lum_bench_level_" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_ / "levels");
    std::ofstream(root_ / "levels" / "level1.txt") << makeLevel(kRows);
    eng::SettingsStore::getInstance().setDirectory((root_ / "settings").string());
    // The game's own search order, under a resource root that holds only the levels.
    eng::FileUtils::getInstance().setResourceRoot(root_.string());
    eng::FileUtils::getInstance().setSearchPaths(game::searchPathsFor("xxhdpi"));
  }
  ~LevelFolder() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  std::uintmax_t levelBytes() const {
    return std::filesystem::file_size(root_ / "levels" / "level1.txt");
  }

 private:
  std::filesystem::path root_;
};

void BM_LoadLevel40Rows(benchmark::State& state) {
  LevelFolder folder;
  game::DataManager& data = game::DataManager::getInstance();
  data.setCurLevel(1);
  if (!data.getCurLevelConfig()) {
    state.SkipWithError(data.getLevelLoadError().c_str());
    return;
  }
  for (auto _ : state) {
    data.releaseLevelConfig();
    const eng::Value* config = data.getCurLevelConfig();
    benchmark::DoNotOptimize(config);
  }
  state.counters["rows"] =
      static_cast<double>(data.getCurLevelConfig()->operator[]("tile_grid").size());
  state.counters["bytes"] = static_cast<double>(folder.levelBytes());
}
BENCHMARK(BM_LoadLevel40Rows)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
