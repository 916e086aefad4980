#pragma once
// Where the whole-frame benchmarks draw: nowhere (the update alone), the software renderer
// into an offscreen canvas, or a hidden window's accelerated renderer (which needs a display;
// the scripts run these under Xvfb).

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/render/OffscreenCanvas.h"
#include "engine/render/SdlRenderer.h"

namespace benchsupport {

enum class Draw { None, Software, Accelerated };

struct DrawStage {
  std::unique_ptr<eng::OffscreenCanvas> canvas;
  SDL_Window* window = nullptr;
  std::unique_ptr<eng::SdlRenderer> windowRenderer;
  eng::SdlRenderer* renderer = nullptr;

  DrawStage(Draw draw, int width, int height) {
    if (draw == Draw::Software) {
      canvas = eng::OffscreenCanvas::create(width, height);
      if (canvas) renderer = &canvas->getRenderer();
    } else if (draw == Draw::Accelerated && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
      window = SDL_CreateWindow("bench", 0, 0, width, height, SDL_WINDOW_HIDDEN);
      if (window) windowRenderer = eng::SdlRenderer::createForWindow(window, false);
      if (windowRenderer && !windowRenderer->isSoftware()) renderer = windowRenderer.get();
    }
  }
  ~DrawStage() {
    windowRenderer.reset();
    if (window) SDL_DestroyWindow(window);
  }
  DrawStage(const DrawStage&) = delete;
  DrawStage& operator=(const DrawStage&) = delete;

  // Waits until the renderer has really drawn (an accelerated one queues its work).
  void finish() const {
    if (!renderer) return;
    Uint32 px;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer->getSdlRenderer(), &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
  }
  // The renderer's name, for the benchmark's label.
  std::string name() const {
    SDL_RendererInfo info;
    if (!renderer || SDL_GetRendererInfo(renderer->getSdlRenderer(), &info) != 0) return {};
    return info.name;
  }
};

}  // namespace benchsupport
