#pragma once
// A picture the renderer draws from. The pixels (RGBA, one byte per channel) live in memory
// only until a renderer holds its own copy, made on first use: a texture that knows where
// its pixels come from (a file) then lets them go and reads them again if that copy is lost
// (the renderer replaced, a device reset). A texture made from pixels in memory keeps them.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/formats/RgbaImage.h"
#include "engine/formats/RowScaler.h"
#include "engine/math/Vec2.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {

// Fills `out` with a texture's pixels again, scaled down to `width` × `height` where the
// picture is larger (a texture stored smaller than its picture), or returns false with
// `error` naming the file and the fault.
using PixelSource = std::function<bool(RgbaImage& out, std::string& error, int width, int height)>;
// Hands a texture's pixels at `width` × `height` to `sink` a row at a time (straight RGBA,
// top row first), or returns false with `error` naming the file and the fault: a large
// picture goes to the renderer in bands without ever being held whole.
using RowSource =
    std::function<bool(int width, int height, const RowSink& sink, std::string& error)>;

// Bytes the live textures hold, for memory figures.
struct TextureMemory {
  size_t pixelBytes = 0;     // decoded pixels kept in memory
  size_t rendererBytes = 0;  // the renderers' copies
};

class Texture : public Ref {
 public:
  // Copies `width` × `height` pixels of 4 bytes (R, G, B, A). `premultiplied` says
  // whether the colour channels already carry the alpha.
  static Texture* createWithRGBA(const uint8_t* rgba, int width, int height, bool premultiplied);
  // Takes `image` over without copying it. With a `source`, the pixels are freed once a
  // renderer holds them and read from the source when one needs them again. `opaque`:
  // every pixel is fully opaque. `fullSize`, when set, is the picture's own size where
  // `image` holds it scaled down (see setStoredWidth).
  static Texture* createWithImage(RgbaImage&& image, PixelSource source = {}, bool opaque = false,
                                  Size fullSize = {});
  // Copies any SDL surface, converting it to premultiplied RGBA.
  static Texture* createWithSurface(SDL_Surface* surface);
  // A PNG or JPG file by full path, converted to premultiplied RGBA; null (and a log
  // line) when it cannot be read. Its pixels go once drawn and are read again when needed.
  static Texture* createWithFile(const std::string& path);
  // A texture that knows only its size and has no pixels, for runs that draw nothing: it
  // measures like the picture it stands for, and renderers skip it.
  static Texture* createMeasured(int width, int height, bool premultiplied);
  // A texture whose pixels are read from `source` only when first needed (prefetch() or a
  // draw): a sheet that no screen has drawn yet costs only its size.
  static Texture* createParked(int width, int height, bool premultiplied, bool opaque,
                               PixelSource source, int storedWidth = 0);
  ~Texture() override;

  int getPixelsWide() const { return width_; }
  int getPixelsHigh() const { return height_; }
  Size getContentSizeInPixels() const {
    return {static_cast<float>(width_), static_cast<float>(height_)};
  }
  // The size in design units: pixels divided by the director's content scale factor.
  Size getContentSize() const;
  bool hasPremultipliedAlpha() const { return premultiplied_; }
  // Every pixel is fully opaque (a picture without an alpha channel): it may be drawn
  // without blending.
  bool isOpaque() const { return opaque_; }

  // The pixels as kept (RGBA bytes, premultiplied when hasPremultipliedAlpha()); null for a
  // measured texture and once a renderer holds a texture that can read them again.
  const uint8_t* getPixels() const { return pixels_.empty() ? nullptr : pixels_.data(); }
  bool isMeasuredOnly() const { return measured_; }

  // A picture always drawn smaller than it is (a background filling a smaller screen) is
  // best kept at the size it is drawn at: its pixels are read scaled down to `width` (the
  // height in proportion; at most the picture's own), while it measures, lays out and maps
  // its frames as the whole picture. A new width lets the pixels go, to be read again at it.
  // Only for a texture that can read its pixels again.
  void setStoredWidth(int width);
  // Lets a texture that reads its pixels again hand a large picture to the renderer in bands
  // of rows instead (a picture of more than kBandedBytes): no worker reads it ahead then,
  // since that would hold it whole.
  void setRowSource(RowSource source) { rowSource_ = std::move(source); }
  static constexpr size_t kBandedBytes = size_t{4} << 20;

  // The size of the pixels kept and handed to renderers.
  int getStoredWidth() const { return storedW_; }
  int getStoredHeight() const { return storedH_; }

  // Smooth (linear) or pixelated (nearest) sampling when scaled; smooth by default.
  void setAntiAlias(bool on);
  bool isAntiAlias() const { return antiAlias_; }

  // The copy of this texture on `renderer`, made on first use. `premultipliedBlend` tells
  // whether that renderer blends premultiplied colours; the copy is converted to match. A
  // large opaque picture (a background) goes to an accelerated renderer as a plane of
  // brightness and two quarter-size planes of colour, as its JPEG file holds it: 1.5 bytes
  // a pixel instead of 4.
  // Null when the renderer refuses the texture, for a measured texture, and for one whose
  // pixels could not be read again (logged once).
  SDL_Texture* getSdlTexture(SDL_Renderer* renderer, bool premultipliedBlend);
  // Which renderer copy this texture has now: a new number whenever the copy is made again
  // or drawn differently, so equal numbers draw the same texels.
  uint64_t getUploadId() const { return uploadId_; }
  // Frees the copies every texture holds on `renderer`; called before it is destroyed and
  // when it has lost them.
  static void releaseAllFor(SDL_Renderer* renderer);
  // What the live textures hold now.
  static TextureMemory memoryInUse();

  // Parked: the pixels can be read again and neither they nor a renderer copy are held.
  bool isParked() const;
  // Asks for a parked texture's pixels, for a draw coming soon (a sprite showing it was
  // made): they are read on a worker thread from the next startPrefetches(), and the draw
  // waits for them. Nothing for other textures.
  void prefetch();
  // Starts the reads asked for. The director holds them back while a new scene waits to
  // replace the running one, so the old scene's pictures go before the new one's come.
  static void startPrefetches();
  // Lets the pixels and the renderer copy go when they can be read again.
  void park();
  // Starts a new span of use (a scene opened) and returns its number: a texture drawn or
  // prefetched from now on counts as used in it.
  static uint64_t beginUseSpan();
  // Parks every texture not used since span `span` began (the last scene's pictures that
  // the new one does not draw); a read still running on a worker is left to finish.
  static void parkUnusedSince(uint64_t span);

 private:
  Texture() = default;
  bool init(const uint8_t* rgba, int width, int height, bool premultiplied);
  bool initWithImage(RgbaImage&& image, PixelSource source);
  bool initMeasured(int width, int height, bool premultiplied);
  template <typename T, typename... A>
  friend T* createAutoreleased(A&&...);
  bool reloadPixels();
  void dropSdlTexture();
  bool bandsFromRows() const;
  // Fills `texture` (the stored size) band by band from the row source; `planar`: the
  // texture holds brightness and colour planes (see getSdlTexture).
  bool uploadRows(SDL_Texture* texture, bool premultipliedBlend, bool planar);
  // Fills `texture` from the pixels held, freeing them when they can be read again. Where the
  // renderer refuses the planes, `texture` is made again as pixels and `bytes` says so; false
  // (and `texture` null) when it refuses that too.
  bool uploadPixels(SDL_Texture*& texture, SDL_Renderer* renderer, bool premultipliedBlend,
                    bool planar, size_t& bytes);
  struct Read {
    RgbaImage image;
    std::string error;
    bool ok = false;
  };

  MappedBytes pixels_;
  PixelSource source_;
  RowSource rowSource_;
  int width_ = 0, height_ = 0;
  int storedW_ = 0, storedH_ = 0;
  bool premultiplied_ = false;
  bool opaque_ = false;
  bool measured_ = false;
  bool reloadFailed_ = false;
  bool antiAlias_ = true;
  SDL_Renderer* uploadedTo_ = nullptr;
  SDL_Texture* sdlTexture_ = nullptr;
  size_t sdlTextureBytes_ = 0;  // what the renderer's copy holds
  uint64_t uploadId_ = 0;
  uint64_t lastUse_ = 0;        // the use span it was last drawn or prefetched in
  std::future<Read> prefetch_;  // a read running on a worker
};

// Undoes premultiplyAlpha (RgbaImage.h) on RGBA bytes in place, as far as rounding allows.
void unpremultiplyAlpha(uint8_t* rgba, size_t pixelCount);

// Reads a PNG or JPG file into premultiplied RGBA; false with `error` naming the file.
// `opaque` (when given) tells whether the picture has no alpha channel. With `width` ×
// `height` smaller than the picture, it is read scaled down to that size.
bool readPictureFile(const std::string& path, RgbaImage& out, std::string& error,
                     bool* opaque = nullptr, int width = 0, int height = 0);
// The same for the file's bytes, already read (`path` names the file in `error`).
bool readPictureData(const std::string& path, const std::string& bytes, RgbaImage& out,
                     std::string& error, bool* opaque = nullptr, int width = 0, int height = 0);
// Hands a PNG or JPG file's pixels at `width` × `height` (at most its own size) to `sink` a
// row at a time, straight RGBA, never holding them whole; false with `error` naming the file.
bool readPictureRows(const std::string& path, int width, int height, const RowSink& sink,
                     std::string& error);

}  // namespace eng
