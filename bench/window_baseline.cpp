// What a window costs before the game draws anything: a window opened as the game opens its
// own (the accelerated renderer, the same buffers), a few frames presented, and then holding
// `MB` megabytes of textures made the game's way (a level's pictures take about 12 at
// 720 × 1280, about 44 at 1080 × 1920). peak_MiB is the process's peak resident memory, the
// floor under the game's window figures; the peak only grows, so run one case per process
// (scripts/bench-startup.sh does, under Xvfb). Arguments: width, height, MB.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/Window.h"
#include "engine/render/Texture.h"

namespace {

// The process's peak resident memory in MiB (VmHWM), or 0 where there is no /proc.
double peakMiB() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmHWM:") {
      double kb = 0;
      status >> kb;
      return kb / 1024;
    }
  }
  return 0;
}

void BM_EmptyWindow(benchmark::State& state) {
  eng::WindowOptions options;
  options.width = static_cast<int>(state.range(0));
  options.height = static_cast<int>(state.range(1));
  options.vsync = false;
  eng::Window* window = eng::Window::open("baseline", options);
  if (!window) {
    state.SkipWithError("no window (run under a display)");
    return;
  }
  SDL_Renderer* renderer = window->getRenderer().getSdlRenderer();
  SDL_RendererInfo info;
  SDL_GetRendererInfo(renderer, &info);
  // One small texture, then textures of 512 × 512 (1 MiB each) with alpha, all drawn each
  // frame. Each can be read again, as the game's sheets can, so it holds no pixels once
  // uploaded.
  std::vector<eng::RefPtr<eng::Texture>> textures;
  auto make = [&](int side) {
    eng::RgbaImage image;
    image.width = image.height = side;
    image.rgba.assign(static_cast<size_t>(side) * side * 4, 128);
    image.premultiplied = true;
    textures.emplace_back(eng::Texture::createWithImage(
        std::move(image), [](eng::RgbaImage&, std::string& error, int, int) {
          error = "not read again";
          return false;
        }));
  };
  make(64);
  for (int64_t i = 0; i < state.range(2); ++i) make(512);
  for (auto _ : state) {
    for (int frame = 0; frame < 30; ++frame) {
      SDL_SetRenderDrawColor(renderer, 20, 40, 60, 255);
      SDL_RenderClear(renderer);
      for (const auto& t : textures) {
        SDL_Texture* copy = t->getSdlTexture(renderer, true);
        SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
        const SDL_Rect to{frame, frame, 256, 256};
        SDL_RenderCopy(renderer, copy, nullptr, &to);
      }
      window->present();
    }
  }
  state.counters["texture_MiB"] =
      static_cast<double>(eng::Texture::memoryInUse().rendererBytes) / (1 << 20);
  state.counters["peak_MiB"] = peakMiB();
  state.SetLabel(info.name);
  textures.clear();
  eng::AutoreleasePool::getInstance().drain();
  eng::Window::close();
}
BENCHMARK(BM_EmptyWindow)
    ->Args({720, 1280, 0})
    ->Args({720, 1280, 12})
    ->Args({1080, 1920, 0})
    ->Args({1080, 1920, 44})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
