#pragma once
// Small pictures made for tests: rectangles of plain colour on a transparent ground, as PNG
// files or PNG bytes, or as JPEG bytes (on black: JPEG has no transparency).

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace test {

struct Patch {
  int x, y, w, h;  // pixels from the top-left corner
  eng::Color4B colour;
};

// Null when SDL cannot make the surface; the caller frees it.
inline SDL_Surface* paint(int width, int height, const std::vector<Patch>& patches) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
  for (const Patch& p : patches) {
    SDL_Rect r{p.x, p.y, p.w, p.h};
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, p.colour.r, p.colour.g, p.colour.b, p.colour.a));
  }
  return s;
}

inline bool writePng(const std::string& path, int width, int height,
                     const std::vector<Patch>& patches) {
  SDL_Surface* s = paint(width, height, patches);
  bool ok = s && IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

inline std::vector<uint8_t> pngBytes(int width, int height, const std::vector<Patch>& patches) {
  std::vector<uint8_t> out;
  SDL_Surface* s = paint(width, height, patches);
  if (!s) return out;
  std::vector<uint8_t> buffer(static_cast<size_t>(width) * height * 4 + 4096);
  SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  if (rw && IMG_SavePNG_RW(s, rw, 0) == 0) {
    out.assign(buffer.begin(), buffer.begin() + SDL_RWtell(rw));
  }
  if (rw) SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return out;
}

// Empty when SDL cannot make or save the picture.
inline std::vector<uint8_t> jpegBytes(int width, int height, const std::vector<Patch>& patches) {
  std::vector<uint8_t> out;
  SDL_Surface* s = paint(width, height, patches);
  if (!s) return out;
  std::vector<uint8_t> buffer(static_cast<size_t>(width) * height * 4 + 4096);
  SDL_RWops* rw = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
  if (rw && IMG_SaveJPG_RW(s, rw, 0, 90) == 0) {
    out.assign(buffer.begin(), buffer.begin() + SDL_RWtell(rw));
  }
  if (rw) SDL_RWclose(rw);
  SDL_FreeSurface(s);
  return out;
}

}  // namespace test
