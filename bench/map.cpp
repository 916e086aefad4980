// The level map: building it (80 pictures, 1400 level buttons with their numbers, the
// interface) and one frame while it is being flung along.
//
// BM_MapBuild                 a new map scene, headless
// BM_MapFlingUpdate           one frame of a fling with no drawing: the map's update (fling,
//                             group culling), actions, particles and the armature
// BM_MapFlingFrameSoftware    the same frame drawn by the software renderer
// BM_MapFlingFrameAccelerated the same frame drawn by the accelerated renderer; needs a display
//                             (scripts/bench-map.sh runs this under Xvfb)

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/HeadlessDriver.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/formats/TextureKeyDefault.h"
#include "engine/io/FileUtils.h"
#include "engine/render/OffscreenCanvas.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/storage/SettingsStore.h"
#include "game/data/DataManager.h"
#include "game/ui/MapScene.h"
#include "game/ui/TimeMills.h"

namespace {

// A phone's 9:16 portrait frame: the design area is fitted with no border, so the view
// shows 1152 × 2048 design units of the map.
constexpr int kFrameW = 540, kFrameH = 960;
constexpr float kDt = 1.0f / 60;

class Fixture {
 public:
  Fixture() {
    eng::Log::setLevel(eng::LogLevel::Off);
    dir_ = std::filesystem::temp_directory_path() / ("lum_bench_map_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    auto& settings = eng::SettingsStore::getInstance();
    settings.reset();
    settings.setDirectory((dir_ / "settings").string());

    auto& director = eng::Director::getInstance();
    director.reset();
    director.getView().setFrameSize(kFrameW, kFrameH);
    director.getView().setDesignResolutionSize(1536, 2048, eng::ResolutionPolicy::NoBorder);
    eng::FileUtils::getInstance().setSearchPaths(
        {"xxhdpi", "xxhdpi/packedTexture", "xxhdpi/animation", "effect", "fonts", "numbers"});
    const eng::TextureKey key = eng::defaultTextureKey();
    for (int i = 0; i < 4; ++i)
      eng::TextureCache::getInstance().setPackedTextureKeyPart(i, key.part[i]);
    for (const char* sheet : {"map", "setting", "ui", "ui2", "bottomADS"}) {
      const std::string name = sheet;
      eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(name + ".plist",
                                                                   name + ".pvr.ccz");
    }
    // A player well into the game: 300 levels won, the map opened on level 1.
    auto& data = game::DataManager::getInstance();
    data.init();
    data.setFarestLevel(301);
    for (int level = 1; level <= 300; ++level)
      data.setLevelState(level, static_cast<game::LevelState>(2 + level % 3));
    data.setCurLevel(1);
    game::setCurrentTimeMillsSource([this] { return nowMs_; });
  }
  ~Fixture() {
    eng::Director::getInstance().setRenderer(nullptr);
    eng::Director::getInstance().reset();
    game::setCurrentTimeMillsSource(nullptr);
    eng::SpriteFrameCache::getInstance().removeSpriteFrames();
    eng::TextureCache::getInstance().removeAllTextures();
    eng::SettingsStore::getInstance().reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // Runs a new map and lets its interface settle.
  game::MapScene* runMap() {
    eng::Scene* scene = game::MapScene::createScene();
    eng::Director::getInstance().runWithScene(scene);
    map_ = dynamic_cast<game::MapScene*>(scene->getChildren().at(0));
    driver_.step(60);
    return map_;
  }

  // Keeps the map flinging: a hard stroke whenever the fling has died, up the map until
  // level 300, then back down, so the groups keep changing.
  void keepFlinging() {
    if (map_->getScroll().getIsFling()) return;
    const float y = map_->getScroll().getY();
    if (y < -40000) up_ = false;
    if (y > -2000) up_ = true;
    const float dy = up_ ? -300.f : 300.f;
    driver_.touchBegan({100, 1000});
    for (int i = 1; i <= 4; ++i) {
      nowMs_ += 8;
      driver_.touchMoved({100, 1000 + dy * static_cast<float>(i)});
    }
    driver_.touchEnded({100, 1000 + dy * 4});
  }

  void frame() { eng::Director::getInstance().mainLoop(kDt); }

 private:
  std::filesystem::path dir_;
  eng::HeadlessDriver driver_{60};
  game::MapScene* map_ = nullptr;
  int64_t nowMs_ = 1'000'000;
  bool up_ = true;
};

void BM_MapBuild(benchmark::State& state) {
  Fixture f;
  // The textures and frames are cached after the first map, as they are in the game.
  eng::RefPtr<eng::Scene> warm = game::MapScene::createScene();
  warm = nullptr;
  eng::AutoreleasePool::getInstance().drain();
  size_t buttons = 0;
  for (auto _ : state) {
    eng::RefPtr<eng::Scene> scene = game::MapScene::createScene();
    state.PauseTiming();
    auto* map = dynamic_cast<game::MapScene*>(scene->getChildren().at(0));
    buttons = map ? map->getLevelButtons().size() : 0;
    scene = nullptr;
    eng::AutoreleasePool::getInstance().drain();
    state.ResumeTiming();
  }
  state.counters["buttons"] = static_cast<double>(buttons);
}

void flingFrames(benchmark::State& state, eng::SdlRenderer* renderer) {
  Fixture f;
  f.runMap();
  eng::Director::getInstance().setRenderer(renderer);
  for (auto _ : state) {
    f.keepFlinging();
    f.frame();
    if (renderer) {
      // An accelerated renderer queues its work; wait until it has really drawn.
      Uint32 px;
      SDL_Rect one{0, 0, 1, 1};
      SDL_RenderReadPixels(renderer->getSdlRenderer(), &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
    }
  }
  if (renderer) {
    state.counters["quads"] = renderer->getLastFrameStats().quads;
    state.counters["draw_calls"] = renderer->getLastFrameStats().drawCalls;
  }
}

void BM_MapFlingUpdate(benchmark::State& state) {
  flingFrames(state, nullptr);
}

void BM_MapFlingFrameSoftware(benchmark::State& state) {
  std::unique_ptr<eng::OffscreenCanvas> canvas = eng::OffscreenCanvas::create(kFrameW, kFrameH);
  flingFrames(state, &canvas->getRenderer());
}

void BM_MapFlingFrameAccelerated(benchmark::State& state) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("no video (run under a display)");
    return;
  }
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, kFrameW, kFrameH, SDL_WINDOW_HIDDEN);
  std::unique_ptr<eng::SdlRenderer> renderer =
      window ? eng::SdlRenderer::createForWindow(window, false) : nullptr;
  if (!renderer || renderer->isSoftware()) {
    state.SkipWithError("no accelerated renderer (run under a display)");
  } else {
    flingFrames(state, renderer.get());
  }
  renderer.reset();
  if (window) SDL_DestroyWindow(window);
}

BENCHMARK(BM_MapBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapFlingUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapFlingFrameSoftware)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapFlingFrameAccelerated)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
