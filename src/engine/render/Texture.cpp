#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "engine/base/Log.h"
#include "engine/formats/JpegDecode.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"

namespace eng {
namespace {
constexpr const char* kTag = "Texture";
// Video-memory copies use the software renderer's native layout, which accelerated
// renderers take as well.
constexpr Uint32 kUploadFormat = SDL_PIXELFORMAT_ARGB8888;

// Every live texture, so that a renderer going away can take its copies back first.
std::unordered_set<Texture*>& liveTextures() {
  static auto* set = new std::unordered_set<Texture*>();
  return *set;
}
}  // namespace

void premultiplyAlpha(uint8_t* p, size_t n) {
  for (size_t i = 0; i < n; ++i, p += 4) {
    unsigned a = p[3];
    if (a == 255) continue;
    p[0] = static_cast<uint8_t>((p[0] * a + 127) / 255);
    p[1] = static_cast<uint8_t>((p[1] * a + 127) / 255);
    p[2] = static_cast<uint8_t>((p[2] * a + 127) / 255);
  }
}

void unpremultiplyAlpha(uint8_t* p, size_t n) {
  for (size_t i = 0; i < n; ++i, p += 4) {
    unsigned a = p[3];
    if (a == 255) continue;
    if (a == 0) {
      p[0] = p[1] = p[2] = 0;
      continue;
    }
    for (int c = 0; c < 3; ++c)
      p[c] = static_cast<uint8_t>(std::min(255u, (p[c] * 255u + a / 2) / a));
  }
}

Texture* Texture::createWithRGBA(const uint8_t* rgba, int width, int height, bool premultiplied) {
  return createAutoreleased<Texture>(rgba, width, height, premultiplied);
}

Texture* Texture::createMeasured(int width, int height, bool premultiplied) {
  auto* t = new Texture();
  if (!t->initMeasured(width, height, premultiplied)) {
    delete t;
    return nullptr;
  }
  t->autorelease();
  return t;
}

Texture* Texture::createWithSurface(SDL_Surface* surface) {
  if (!surface) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) {
    ENG_LOGE(kTag, "cannot convert a %dx%d picture: %s", surface->w, surface->h, SDL_GetError());
    return nullptr;
  }
  // Rows may be padded; copy them tight.
  std::vector<uint8_t> tight(static_cast<size_t>(rgba->w) * rgba->h * 4);
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&tight[static_cast<size_t>(y) * rgba->w * 4],
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  int w = rgba->w, h = rgba->h;
  SDL_FreeSurface(rgba);
  premultiplyAlpha(tight.data(), static_cast<size_t>(w) * h);
  return createWithRGBA(tight.data(), w, h, true);
}

Texture* Texture::createWithFile(const std::string& path) {
  std::string bytes;
  if (!FileUtils::readFile(path, bytes)) {
    ENG_LOGE(kTag, "cannot read picture \"%s\": the file cannot be read", path.c_str());
    return nullptr;
  }
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  if (looksLikeJpeg(data, bytes.size())) {
    // Decoded here rather than by SDL_image, which shows a damaged JPEG without a word.
    RgbaImage image;
    std::string error;
    if (!decodeJpeg(data, bytes.size(), image, error)) {
      ENG_LOGE(kTag, "cannot read picture \"%s\": %s", path.c_str(), error.c_str());
      return nullptr;
    }
    return createWithRGBA(image.rgba.data(), image.width, image.height, image.premultiplied);
  }
  SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  if (!s) {
    ENG_LOGE(kTag, "cannot read picture \"%s\": %s", path.c_str(), IMG_GetError());
    return nullptr;
  }
  Texture* t = createWithSurface(s);
  SDL_FreeSurface(s);
  return t;
}

bool Texture::init(const uint8_t* rgba, int width, int height, bool premultiplied) {
  if (!rgba || width <= 0 || height <= 0) return false;
  size_t bytes = static_cast<size_t>(width) * height * 4;
  pixels_ = new uint8_t[bytes];
  std::memcpy(pixels_, rgba, bytes);
  width_ = width;
  height_ = height;
  premultiplied_ = premultiplied;
  liveTextures().insert(this);
  return true;
}

bool Texture::initMeasured(int width, int height, bool premultiplied) {
  if (width <= 0 || height <= 0) return false;
  width_ = width;
  height_ = height;
  premultiplied_ = premultiplied;
  liveTextures().insert(this);
  return true;
}

Texture::~Texture() {
  liveTextures().erase(this);
  dropSdlTexture();
  delete[] pixels_;
}

Size Texture::getContentSize() const {
  float f = Director::getInstance().getContentScaleFactor();
  return {width_ / f, height_ / f};
}

void Texture::setAntiAlias(bool on) {
  antiAlias_ = on;
  if (sdlTexture_)
    SDL_SetTextureScaleMode(sdlTexture_, on ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

void Texture::releaseAllFor(SDL_Renderer* renderer) {
  for (Texture* t : liveTextures())
    if (t->uploadedTo_ == renderer) t->dropSdlTexture();
}

void Texture::dropSdlTexture() {
  if (sdlTexture_) SDL_DestroyTexture(sdlTexture_);
  sdlTexture_ = nullptr;
  uploadedTo_ = nullptr;
}

SDL_Texture* Texture::getSdlTexture(SDL_Renderer* renderer, bool premultipliedBlend) {
  if (!pixels_) return nullptr;
  if (uploadedTo_ == renderer && sdlTexture_) return sdlTexture_;
  dropSdlTexture();
  SDL_Texture* t =
      SDL_CreateTexture(renderer, kUploadFormat, SDL_TEXTUREACCESS_STATIC, width_, height_);
  if (!t) {
    ENG_LOGE(kTag, "renderer refused a %dx%d texture: %s", width_, height_, SDL_GetError());
    return nullptr;
  }
  size_t n = static_cast<size_t>(width_) * height_;
  std::vector<uint8_t> rgba(pixels_, pixels_ + n * 4);
  if (premultipliedBlend && !premultiplied_) premultiplyAlpha(rgba.data(), n);
  if (!premultipliedBlend && premultiplied_) unpremultiplyAlpha(rgba.data(), n);
  std::vector<uint8_t> native(n * 4);
  SDL_ConvertPixels(width_, height_, SDL_PIXELFORMAT_RGBA32, rgba.data(), width_ * 4, kUploadFormat,
                    native.data(), width_ * 4);
  SDL_UpdateTexture(t, nullptr, native.data(), width_ * 4);
  SDL_SetTextureScaleMode(t, antiAlias_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  sdlTexture_ = t;
  uploadedTo_ = renderer;
  return t;
}

}  // namespace eng
