#include "WebGame.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <chrono>
#include <cmath>
#include <memory>

#include "WebHostBridge.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/Window.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "game/app/AppOwner.h"
#include "game/bridge/HostBridge.h"
#include "game/ui/MapScene.h"

namespace host {
namespace {

constexpr const char* kTag = "web";

// clang-format off
// Tells the page how the game is doing: "started" (first frame drawn), "map" (first frame
// of the level map; `value` is the page's clock in ms), "ended", "failed".
EM_JS(void, lum_page_event, (const char* name, double value), {
  if (Module.onGameEvent) Module.onGameEvent(UTF8ToString(name), value);
});

// Asks for a canvas that keeps its picture from one frame to the next (its drawing buffer
// preserved), so a frame redraws only the part that changed. SDL makes its context through
// emscripten's EGL, which hands these attributes to the canvas.
EM_JS(void, lum_ask_canvas_to_keep_pixels, (), {
  if (typeof EGL !== "undefined" && EGL.contextAttributes)
    EGL.contextAttributes.preserveDrawingBuffer = true;
});

// Whether the canvas's context keeps its picture.
EM_JS(int, lum_canvas_keeps_pixels, (), {
  var attributes = Module.ctx && Module.ctx.getContextAttributes();
  return attributes && attributes.preserveDrawingBuffer ? 1 : 0;
});

// Copies the progress folder into the browser's storage (page/storage.js).
EM_JS(void, lum_sync_progress, (), {
  if (Module.syncProgress) Module.syncProgress();
});
// clang-format on

struct WebRun {
  game::AppDelegate* app = nullptr;
  bool started = false;
  bool mapShown = false;
  double lastSeconds = 0;
};
WebRun* current = nullptr;
bool returning = false;

double nowSeconds() {
  return emscripten_get_now() / 1000.0;
}

void endRun(const char* event) {
  emscripten_cancel_main_loop();
  if (current->started) current->app->finish();
  eng::SettingsStore::getInstance().setWriteListener(nullptr);
  game::setAppDelegate(nullptr);
  game::setHostBridge(nullptr);
  delete current;
  current = nullptr;
  lum_page_event(event, 0);
}

void reportFirstMapFrame() {
  if (current->mapShown) return;
  eng::Scene* scene = eng::Director::getInstance().getRunningScene();
  if (!scene || scene->getName() != game::MapScene::kSceneName) return;
  current->mapShown = true;
  ENG_LOGI(kTag, "first map frame");
  lum_page_event("map", emscripten_get_now());
}

// One display frame. The start-up runs in the first one, inside the browser's frame loop,
// so the renderer's pacing attaches to that loop.
void displayFrame() {
  WebRun& run = *current;
  const double now = nowSeconds();
  if (!run.started) {
    if (!run.app->start()) {
      endRun("failed");
      return;
    }
    run.started = true;
    eng::Window* window = eng::Window::getCurrent();
    if (window && lum_canvas_keeps_pixels()) window->getRenderer().setOutputKeepsPixels(true);
    run.lastSeconds = now - eng::Director::getInstance().getAnimationInterval();
  }
  const double elapsed = now - run.lastSeconds;
  run.lastSeconds = now;
  const unsigned long framesBefore = eng::Director::getInstance().getTotalFrames();
  if (!run.app->runDisplayFrame(elapsed)) {
    endRun("ended");
    return;
  }
  if (framesBefore == 0 && eng::Director::getInstance().getTotalFrames() > 0)
    lum_page_event("started", emscripten_get_now());
  reportFirstMapFrame();
}

// The canvas's size in CSS pixels, as the page laid it out (a phone-shaped default when the
// page has not).
void canvasSize(int& width, int& height) {
  double w = 0, h = 0;
  emscripten_get_element_css_size("#canvas", &w, &h);
  width = w >= 1 ? static_cast<int>(std::lround(w)) : 390;
  height = h >= 1 ? static_cast<int>(std::lround(h)) : 844;
}

}  // namespace

void startWebGame(const WebLaunch& launch) {
  if (current) return;
  eng::SettingsStore& settings = eng::SettingsStore::getInstance();
  settings.setDirectory(kProgressFolder);
  // The first launch writes its flag at once, so any saved file holds it.
  returning = settings.hasKey("fLaunch");
  settings.setWriteListener(lum_sync_progress);
  eng::FileUtils::getInstance().setResourceRoot(kResourceRoot);

  const uint64_t seed =
      launch.seed
          ? *launch.seed
          : static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  eng::Random::global().seed(seed);
  ENG_LOGI(kTag, "random seed %llu", static_cast<unsigned long long>(seed));

  eng::AudioEngine::getInstance().setDeviceHeld(true);
  game::setHostBridge(std::make_unique<WebHostBridge>());

  game::AppConfig config;
  canvasSize(config.window.width, config.window.height);
  config.resourceSet = kResourceSet;
  lum_ask_canvas_to_keep_pixels();
  current = new WebRun();
  current->app = &game::hostEntryPoint(config);
  // 0 frames per second: the browser's own animation frames.
  emscripten_set_main_loop(displayFrame, 0, false);
}

bool isWebGameRunning() {
  return current && current->started;
}

bool isReturningPlayer() {
  return returning;
}

void unlockWebAudio() {
  eng::AudioEngine::getInstance().setDeviceHeld(false);
}

}  // namespace host
