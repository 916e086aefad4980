// The row board under load: a full board of 40 rows, a shot in flight just under the
// cluster and 150 balls falling through the dividers.
//
// BM_BoardFrame         the board's whole per-frame update
// BM_BoardFrameNoStep   the same without the physics world's own step (the board's logic)
// BM_FallCheck          one fall check over the full board, nothing falling
// BM_FallSearch         the search part of it alone (reset, seeds, depth-first walk)

#include <benchmark/benchmark.h>

#include <unistd.h>
#include "support/FullBoardLevel.h"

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

namespace {

constexpr int kRows = benchsupport::kFullBoardRows;
constexpr size_t kFalling = 150;
constexpr float kDt = 1.0f / 60;

// A row board whose world may be left standing still, to time the board's own work.
class BenchBoard : public game::ChessLayoutRow {
 public:
  static BenchBoard* create() { return eng::createAutoreleased<BenchBoard>(); }
  bool stepPhysics = true;
  // As in play: once a shot has landed, the board watches for special balls while busy.
  void markLanded() { landedOnce_ = true; }
  using ChessLayout::resetAllTileFallState;

 protected:
  void stepWorld(float dt) override {
    if (stepPhysics) ChessLayout::stepWorld(dt);
  }
};

class Fixture {
 public:
  Fixture() {
    dir_ =
        std::filesystem::temp_directory_path() / ("lum_bench_board_" + std::to_string(::getpid()));
    eng::Scene* scene = benchsupport::prepareFullBoardLevel(dir_);
    auto& director = eng::Director::getInstance();
    board = BenchBoard::create();
    scene->addChild(board);
    // Let the opening scroll finish.
    for (int i = 0; i < 120; ++i) director.mainLoop(kDt);
  }
  ~Fixture() {
    eng::Director::getInstance().reset();
    data().releaseLevelConfig();
    eng::SettingsStore::getInstance().reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  static game::DataManager& data() { return game::DataManager::getInstance(); }

  // A shot bouncing between the side walls just under the lowest row: every sub-step looks
  // at the cells around it and finds balls, none close enough to touch.
  void keepShotFlying() {
    if (board->getFlyingBall()) return;
    const eng::Vec2 lowest =
        board->getElementRoot()->convertToWorldSpace(board->getPosFromIndex(0, kRows - 1));
    game::BaseBall* shot = game::BaseBall::create(game::BallType::Normal);
    shot->setColorType(1);
    shot->setPosition(768, lowest.y - 110);
    board->addChild(shot);
    shot->setDirection({1, 0});
    shot->setIsMoving(true);
    board->addFlyingBall(shot);
  }

  // Tops the falling balls up to 150, released as a loose cluster over the play field.
  void keepBallsFalling() {
    size_t i = board->getFallingBalls().size();
    for (; i < kFalling; ++i) {
      game::BaseBall* ball = game::BaseBall::create(game::BallType::Normal);
      ball->setColorType(static_cast<int>(1 + i % 5));
      ball->setPosition(260 + static_cast<float>(i % 10) * 104,
                        1100 + static_cast<float>((i / 10) % 15) * 100);
      board->addChild(ball);
      ball->createBody(board->getB2World(), board);
    }
  }

  BenchBoard* board = nullptr;

 private:
  std::filesystem::path dir_;
};

void runFrames(benchmark::State& state, bool stepPhysics) {
  Fixture f;
  f.board->stepPhysics = stepPhysics;
  f.board->markLanded();
  f.keepShotFlying();
  f.keepBallsFalling();
  int frame = 0;
  for (auto _ : state) {
    f.board->update(kDt);
    if (++frame % 30 == 0) {
      state.PauseTiming();
      f.keepShotFlying();
      f.keepBallsFalling();
      eng::AutoreleasePool::getInstance().drain();
      state.ResumeTiming();
    }
  }
  state.counters["falling"] = static_cast<double>(f.board->getFallingBalls().size());
}

void BM_BoardFrame(benchmark::State& state) {
  runFrames(state, true);
}

void BM_BoardFrameNoStep(benchmark::State& state) {
  runFrames(state, false);
}

void BM_FallCheck(benchmark::State& state) {
  Fixture f;
  int n = 0;
  for (auto _ : state) {
    f.board->checkFall();
    f.board->checkFallNextFrame();
    if (++n % 1000 == 0) {
      state.PauseTiming();
      eng::AutoreleasePool::getInstance().drain();
      state.ResumeTiming();
    }
  }
  benchmark::DoNotOptimize(f.board->getFallingBalls().size());
}

void BM_FallSearch(benchmark::State& state) {
  Fixture f;
  for (auto _ : state) {
    f.board->resetAllTileFallState();
    for (game::MyTile* seed : f.board->getFirmTiles()) f.board->checkFallBySeed(seed);
  }
  benchmark::DoNotOptimize(f.board->getAllTiles().size());
}

BENCHMARK(BM_BoardFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BoardFrameNoStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FallCheck)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FallSearch)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
