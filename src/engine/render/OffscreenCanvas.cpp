/*
 * Pairs a 32-bit surface in memory with a software renderer that draws into it. Building stops at
 * the first part that fails, and pixels are read straight from the surface memory.
 */
#include "engine/render/OffscreenCanvas.h"

#include "engine/base/Log.h"

namespace eng {

std::unique_ptr<OffscreenCanvas> OffscreenCanvas::create(int width, int height) {
  std::unique_ptr<OffscreenCanvas> c(new OffscreenCanvas());
  c->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!c->surface_) {
    ENG_LOGE("OffscreenCanvas", "cannot make a %dx%d surface: %s", width, height, SDL_GetError());
    return nullptr;
  }
  c->renderer_ = SdlRenderer::createForSurface(c->surface_);
  if (!c->renderer_) return nullptr;
  return c;
}

OffscreenCanvas::~OffscreenCanvas() {
  renderer_.reset();  // before the surface it draws into
  if (surface_) SDL_FreeSurface(surface_);
}

Color4B OffscreenCanvas::pixelAt(int x, int y) const {
  // Coordinates outside the canvas give transparent black instead of reading beyond the pixel
  // buffer.
  if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 0};
  // The pitch counts bytes, so the row is found on a byte pointer before the cast to 32-bit
  // pixels.
  const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
  Uint32 v = reinterpret_cast<const Uint32*>(row)[x];
  Uint8 r, g, b, a;
  SDL_GetRGBA(v, surface_->format, &r, &g, &b, &a);
  return {r, g, b, a};
}

}  // namespace eng
