// The aim guide on a full row board of 40 rows: an aim that bounces four times off the side
// walls before it meets the cluster.
//
// BM_GuideTrace        one trace of the path (ChessLayout::checkGuideLine), as the launcher
//                      runs it at most every 0.03 s while a finger is held
// BM_GuideTraceAllIn   the same with every ball of the board counted as in view
// BM_GuideDots         one frame of the guide drawing its dots along that path (long line)

#include <benchmark/benchmark.h>

#include <unistd.h>
#include "support/FullBoardLevel.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "game/balls/BaseBall.h"
#include "game/board/ChessLayoutRow.h"
#include "game/board/MyTile.h"
#include "game/data/DataManager.h"
#include "game/shooter/GuideBall.h"

namespace {

constexpr int kRows = benchsupport::kFullBoardRows;
constexpr float kDt = 1.0f / 60;
constexpr size_t kBounces = 4;

class Fixture {
 public:
  Fixture() {
    dir_ =
        std::filesystem::temp_directory_path() / ("lum_bench_guide_" + std::to_string(::getpid()));
    eng::Scene* scene = benchsupport::prepareFullBoardLevel(dir_);
    auto& director = eng::Director::getInstance();
    board = game::ChessLayoutRow::create();
    scene->addChild(board);
    // Let the opening scroll finish; the board then hides the rows above the screen.
    for (int i = 0; i < 120; ++i) director.mainLoop(kDt);

    guide = game::GuideBall::create();
    board->addChild(guide);
    // Low on the screen and flat enough for four side-wall bounces under the cluster.
    guide->setStartPos({768, 100});
    for (double degrees = 15; degrees > 5; degrees -= 0.25) {
      const double r = degrees * 3.14159265358979 / 180;
      direction = {static_cast<float>(std::cos(r)), static_cast<float>(std::sin(r))};
      if (trace() == kBounces + 2) break;
    }
  }
  ~Fixture() {
    eng::Director::getInstance().reset();
    data().releaseLevelConfig();
    eng::SettingsStore::getInstance().reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // Traces the aim as the launcher does; the number of recorded points.
  size_t trace() {
    guide->clearState();
    guide->setDirection(direction);
    board->checkGuideLine(guide);
    return guide->getLogedPos().size();
  }

  size_t ballsInView() const {
    size_t n = 0;
    for (game::MyTile* tile : board->getAllTiles()) {
      n += tile->getBaseBall() && tile->getBaseBall()->isVisible() ? 1 : 0;
    }
    return n;
  }

  static game::DataManager& data() { return game::DataManager::getInstance(); }

  game::ChessLayoutRow* board = nullptr;
  game::GuideBall* guide = nullptr;
  eng::Vec2 direction;

 private:
  std::filesystem::path dir_;
};

void BM_GuideTrace(benchmark::State& state) {
  Fixture f;
  size_t points = 0;
  for (auto _ : state) points = f.trace();
  if (points != kBounces + 2) state.SkipWithError("the aim does not bounce four times");
  state.counters["bounces"] = static_cast<double>(points - 2);
  state.counters["balls"] = static_cast<double>(f.ballsInView());
}

void BM_GuideTraceAllIn(benchmark::State& state) {
  Fixture f;
  for (game::MyTile* tile : f.board->getAllTiles()) {
    if (tile->getBaseBall()) tile->getBaseBall()->setVisible(true);
  }
  size_t points = 0;
  for (auto _ : state) points = f.trace();
  state.counters["points"] = static_cast<double>(points);
  state.counters["balls"] = static_cast<double>(f.ballsInView());
}

void BM_GuideDots(benchmark::State& state) {
  Fixture f;
  f.guide->setIsIgnoreLength(true);
  f.trace();
  f.guide->showLine(1, game::BallType::Normal);
  for (auto _ : state) f.guide->update(kDt);
  state.counters["dots"] = static_cast<double>(f.guide->getDots().size());
}

BENCHMARK(BM_GuideTrace)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GuideTraceAllIn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GuideDots)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
