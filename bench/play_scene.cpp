// Whole frames of the play scene in the middle of a level: the game's real scene for the
// largest shipped level (60) on a 1080 × 1920 phone frame, every sheet loaded, with a shot
// in flight just under the cluster and 100 balls falling through the dividers into the
// buckets (topped up every ten frames).
//
// BM_PlaySceneUpdate       one frame with nothing drawn: every update, action, particle
//                          system and the physics world (the headless cost)
// BM_PlaySceneSoftware     the same frame drawn by the software renderer; the counters give
//                          the quads and draw calls of a frame and the pixels it fills
//                          (blended and copied, in whole frames)
// BM_PlaySceneAccelerated  the same frame drawn by the window's accelerated renderer and
//                          waited for; needs a display (scripts/bench-play-scene.sh runs it
//                          under Xvfb)
//
// Each also reports the memory held after its frames: texture_MiB (decoded pixels and the
// renderer's copies), sound_MiB (decoded effects) and rest_MiB (the rest of the process's
// resident memory).

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <fstream>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "engine/armature/ArmatureDataStore.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/formats/TextureKeyDefault.h"
#include "engine/io/FileUtils.h"
#include "engine/render/OffscreenCanvas.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/storage/SettingsStore.h"
#include "game/app/AppDelegate.h"
#include "game/app/DisplaySetup.h"
#include "game/app/PlayScene.h"
#include "game/app/SceneFlow.h"
#include "game/app/SplashScene.h"
#include "game/balls/BaseBall.h"
#include "game/board/BaseChessBoard.h"
#include "game/board/ChessLayout.h"
#include "game/board/MyTile.h"
#include "game/data/DataManager.h"
#include "game/shooter/Shooter.h"
#include "game/ui/ArmatureHelper.h"
#include "support/DrawStage.h"
#include "support/PlayResources.h"

namespace {

constexpr int kFrameW = 1080, kFrameH = 1920;
constexpr int kLevel = 60;
constexpr size_t kFalling = 100;
constexpr float kDt = 1.0f / 60;
constexpr int kTopUpEvery = 10;

using benchsupport::Draw;
using benchsupport::DrawStage;

class Fixture {
 public:
  Fixture() {
    // A hundred balls landing in the buckets ask for more sound channels than there are.
    eng::Log::setLevel(eng::LogLevel::Error);
    eng::Random::global().seed(5);
    dir_ =
        std::filesystem::temp_directory_path() / ("lum_bench_play_" + std::to_string(::getpid()));
    error = benchsupport::preparePlayResources(dir_ / "settings", kFrameW, kFrameH);
    if (!error.empty()) return;
    auto& director = eng::Director::getInstance();
    data().setCurLevel(kLevel);
    if (!data().getCurLevelConfig()) {
      error = data().getLevelLoadError();
      return;
    }
    eng::Scene* scene = game::PlayScene::createScene();
    if (!scene) {
      error = "no play scene";
      return;
    }
    director.runWithScene(scene);
    for (eng::Node* child : scene->getChildren()) {
      if (auto* found = dynamic_cast<game::PlayScene*>(child)) play = found;
    }
    board = play->getChessBoard()->getChessLayout();
    // The opening scroll, the target tips and the launcher's start.
    for (int i = 0; i < 600 && !play->getShooter()->getCurrentBall(); ++i) director.mainLoop(kDt);
    for (int i = 0; i < 60; ++i) director.mainLoop(kDt);
  }
  ~Fixture() { benchsupport::releasePlayResources(dir_); }

  static game::DataManager& data() { return game::DataManager::getInstance(); }

  // A shot bouncing between the side walls just under the lowest ball on screen.
  void keepShotFlying() {
    if (board->getFlyingBall()) return;
    float lowest = std::numeric_limits<float>::max();
    for (game::MyTile* tile : board->getAllTiles()) {
      game::BaseBall* ball = tile->getBaseBall();
      if (!ball || !ball->isVisible() || !ball->getParent()) continue;
      lowest = std::min(lowest, ball->getParent()->convertToWorldSpace(ball->getPosition()).y);
    }
    if (lowest == std::numeric_limits<float>::max()) lowest = 1600;
    game::BaseBall* shot = game::BaseBall::create(game::BallType::Normal);
    shot->setColorType(1);
    shot->initNode();
    shot->setPosition(768, lowest - 110);
    board->addChild(shot);
    shot->setDirection({1, 0});
    shot->setIsMoving(true);
    board->addFlyingBall(shot);
  }

  // Tops the falling balls up to 100, released as a loose cluster over the play field.
  void keepBallsFalling() {
    for (size_t i = board->getFallingBalls().size(); i < kFalling; ++i) {
      game::BaseBall* ball = game::BaseBall::create(game::BallType::Normal);
      ball->setColorType(static_cast<int>(1 + i % 5));
      ball->initNode();
      ball->setPosition(260 + static_cast<float>(i % 10) * 104,
                        900 + static_cast<float>((i / 10) % 10) * 100);
      board->addChild(ball);
      ball->createBody(board->getB2World(), board);
    }
  }

  std::string error;
  game::PlayScene* play = nullptr;
  game::ChessLayout* board = nullptr;

 private:
  std::filesystem::path dir_;
};

// The process's resident memory, in bytes.
double residentBytes() {
  std::ifstream statm("/proc/self/statm");
  double pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<double>(sysconf(_SC_PAGESIZE));
}

void reportMemory(benchmark::State& state) {
  const eng::TextureMemory textures = eng::Texture::memoryInUse();
  const double texture = static_cast<double>(textures.pixelBytes + textures.rendererBytes);
  const double sound = static_cast<double>(eng::AudioEngine::getInstance().getMemoryInUse());
  constexpr double kMiB = 1 << 20;
  state.counters["texture_MiB"] = texture / kMiB;
  state.counters["sound_MiB"] = sound / kMiB;
  state.counters["rest_MiB"] = std::max(0.0, residentBytes() - texture - sound) / kMiB;
}

void runFrames(benchmark::State& state, Draw draw) {
  Fixture f;
  if (!f.error.empty()) {
    state.SkipWithError(f.error.c_str());
    return;
  }
  DrawStage stage(draw, kFrameW, kFrameH);
  if (draw != Draw::None && !stage.renderer) {
    state.SkipWithError("no accelerated renderer (run under a display)");
    return;
  }
  eng::Director& director = eng::Director::getInstance();
  director.setRenderer(stage.renderer);
  f.keepShotFlying();
  f.keepBallsFalling();
  int frame = 0;
  size_t falling = 0;
  for (auto _ : state) {
    director.mainLoop(kDt);
    stage.finish();
    if (++frame % kTopUpEvery == 0) {
      state.PauseTiming();
      falling += f.board->getFallingBalls().size();
      f.keepShotFlying();
      f.keepBallsFalling();
      state.ResumeTiming();
    }
  }
  reportMemory(state);
  if (stage.renderer) {
    // The last frame drawn again, its fill measured outside the timed frames.
    stage.renderer->setMeasureFill(true);
    stage.renderer->renderScene(director.getRunningScene());
  }
  director.setRenderer(nullptr);
  state.counters["falling"] =
      frame >= kTopUpEvery ? static_cast<double>(falling) / (frame / kTopUpEvery) : 0;
  if (stage.renderer) {
    state.SetLabel(stage.name());
    state.counters["quads"] = stage.renderer->getLastFrameStats().quads;
    state.counters["draw_calls"] = stage.renderer->getLastFrameStats().drawCalls;
    // The pixels a frame fills, in whole frames: what costs the most where they are filled
    // in software.
    state.counters["blended_fill"] = stage.renderer->getLastFrameStats().blendedFill;
    state.counters["copied_fill"] = stage.renderer->getLastFrameStats().copiedFill;
  }
}

void BM_PlaySceneUpdate(benchmark::State& state) {
  runFrames(state, Draw::None);
}
void BM_PlaySceneSoftware(benchmark::State& state) {
  runFrames(state, Draw::Software);
}
void BM_PlaySceneAccelerated(benchmark::State& state) {
  runFrames(state, Draw::Accelerated);
}

BENCHMARK(BM_PlaySceneUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaySceneSoftware)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaySceneAccelerated)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
