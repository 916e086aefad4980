#pragma once
// Drawing without a window: a software renderer into an RGBA surface in memory. Headless
// runs use it for screenshots, tests for reading back pixels.

#include <memory>

#include <SDL.h>

#include "engine/math/Color.h"
#include "engine/render/SdlRenderer.h"

namespace eng {

class OffscreenCanvas {
 public:
  // A canvas of `width` × `height` pixels; null (and a log line) when it cannot be made.
  static std::unique_ptr<OffscreenCanvas> create(int width, int height);
  ~OffscreenCanvas();
  OffscreenCanvas(const OffscreenCanvas&) = delete;
  OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

  SdlRenderer& getRenderer() { return *renderer_; }
  SDL_Surface* getSurface() const { return surface_; }
  int getWidth() const { return surface_->w; }
  int getHeight() const { return surface_->h; }
  // The pixel at (x, y) from the top-left corner of what was last drawn.
  Color4B pixelAt(int x, int y) const;

 private:
  OffscreenCanvas() = default;
  SDL_Surface* surface_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace eng
