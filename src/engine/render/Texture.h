#pragma once
// A picture the renderer draws from. The pixels stay in memory (RGBA, one byte per channel)
// so a texture can be measured and drawn headless and uploaded again to any renderer;
// the video-memory copy is made on first use by a renderer.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {

class Texture : public Ref {
 public:
  // Copies `width` × `height` pixels of 4 bytes (R, G, B, A). `premultiplied` says
  // whether the colour channels already carry the alpha.
  static Texture* createWithRGBA(const uint8_t* rgba, int width, int height, bool premultiplied);
  // Copies any SDL surface, converting it to premultiplied RGBA.
  static Texture* createWithSurface(SDL_Surface* surface);
  // A PNG or JPG file by full path, converted to premultiplied RGBA; null (and a log
  // line) when it cannot be read.
  static Texture* createWithFile(const std::string& path);
  // A texture that knows only its size and has no pixels, for runs that draw nothing: it
  // measures like the picture it stands for, and renderers skip it.
  static Texture* createMeasured(int width, int height, bool premultiplied);
  ~Texture() override;

  int getPixelsWide() const { return width_; }
  int getPixelsHigh() const { return height_; }
  Size getContentSizeInPixels() const {
    return {static_cast<float>(width_), static_cast<float>(height_)};
  }
  // The size in design units: pixels divided by the director's content scale factor.
  Size getContentSize() const;
  bool hasPremultipliedAlpha() const { return premultiplied_; }

  // The pixels as kept (RGBA bytes, premultiplied when hasPremultipliedAlpha()); null for a
  // measured texture.
  const uint8_t* getPixels() const { return pixels_; }
  bool isMeasuredOnly() const { return pixels_ == nullptr; }

  // Smooth (linear) or pixelated (nearest) sampling when scaled; smooth by default.
  void setAntiAlias(bool on);
  bool isAntiAlias() const { return antiAlias_; }

  // The copy of this texture on `renderer`, made on first use. `premultipliedBlend` tells
  // whether that renderer blends premultiplied colours; the copy is converted to match.
  // Null when the renderer refuses the texture, and for a measured texture.
  SDL_Texture* getSdlTexture(SDL_Renderer* renderer, bool premultipliedBlend);
  // Frees the copies every texture holds on `renderer`; called before it is destroyed.
  static void releaseAllFor(SDL_Renderer* renderer);

 private:
  Texture() = default;
  bool init(const uint8_t* rgba, int width, int height, bool premultiplied);
  bool initMeasured(int width, int height, bool premultiplied);
  template <typename T, typename... A>
  friend T* createAutoreleased(A&&...);
  void dropSdlTexture();

  uint8_t* pixels_ = nullptr;
  int width_ = 0, height_ = 0;
  bool premultiplied_ = false;
  bool antiAlias_ = true;
  SDL_Renderer* uploadedTo_ = nullptr;
  SDL_Texture* sdlTexture_ = nullptr;
};

// Premultiplies / un-premultiplies RGBA bytes in place.
void premultiplyAlpha(uint8_t* rgba, size_t pixelCount);
void unpremultiplyAlpha(uint8_t* rgba, size_t pixelCount);

}  // namespace eng
