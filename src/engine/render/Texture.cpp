/*
 * Decodes pictures into RGBA pixels and turns those into SDL textures when a renderer first asks
 * for them. A texture may hold its pixels, an SDL copy for one renderer, both, or neither; with a
 * source it can be parked, giving up both and reading them again later. getSdlTexture is where the
 * paths meet: it reuses the copy it has, takes a prefetched or freshly read picture, or streams a
 * large one in bands of rows. Prefetching goes in two steps, prefetch() queuing and
 * startPrefetches() handing the reads to workers. The lists of live and queued textures and the
 * counters are shared without locks, and the worker jobs touch only copies of what they need.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <unordered_set>
#include <vector>

#include "engine/base/Log.h"
#include "engine/formats/JpegDecode.h"
#include "engine/formats/PngDecode.h"
#include "engine/formats/RowScaler.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/sched/Workers.h"

namespace eng {
namespace {
constexpr const char* kTag = "Texture";
// Renderer copies use the software renderer's native layout (ARGB8888 on little-endian
// machines), which accelerated renderers take as well: bytes B, G, R, A. Opaque pictures
// go up in the same bytes without alpha, the layout of most window surfaces, so the
// software renderer copies them straight in.
constexpr Uint32 kUploadFormat = SDL_PIXELFORMAT_BGRA32;
constexpr Uint32 kOpaqueUploadFormat =
    SDL_BYTEORDER == SDL_LIL_ENDIAN ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_BGRX8888;

// Opaque pictures of this size or more go to renderers that draw planar YUV textures as
// such; smaller ones are not worth a texture per plane.
constexpr size_t kPlanarBytes = size_t{1} << 20;
// IYUV keeps one chroma row for two picture rows, so an even band height makes each band start on
// a chroma row of its own. Only the last band may have an odd number of rows.
constexpr int kBandRows = 64;  // rows converted and handed over at a time; even

// An accelerated renderer that takes IYUV textures (the software one converts them to
// pixels of its own, holding both).
bool drawsPlanar(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  // A failed query counts as no planar support, which leaves the picture to go up as ordinary
  // pixels.
  if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE))
    return false;
  for (Uint32 i = 0; i < info.num_texture_formats; ++i)
    if (info.texture_formats[i] == SDL_PIXELFORMAT_IYUV) return true;
  return false;
}

// Rows [y, y + rows) of an IYUV texture `width` wide from B, G, R, A bytes; `scratch` holds
// the planes on their way.
bool updatePlanarRows(SDL_Texture* texture, int width, int y, int rows, const uint8_t* bgra,
                      MappedBytes& scratch) {
  // Chroma sizes round up so that an odd last column or row still has a sample: 5 × 3 pixels take
  // 15 luma bytes and 3 × 2 = 6 for each chroma plane, 27 in all.
  const int chromaW = (width + 1) / 2, chromaH = (rows + 1) / 2;
  const size_t lumaBytes = static_cast<size_t>(width) * rows;
  scratch.resize(lumaBytes + 2 * static_cast<size_t>(chromaW) * chromaH);
  uint8_t* luma = scratch.data();
  uint8_t* u = luma + lumaBytes;
  uint8_t* v = u + static_cast<size_t>(chromaW) * chromaH;
  // SDL writes the three planes one after another, Y, U, V, starting at `luma`; the `u` and `v`
  // pointers must match that layout, since they are handed on separately below.
  if (SDL_ConvertPixels(width, rows, kUploadFormat, bgra, width * 4, SDL_PIXELFORMAT_IYUV, luma,
                        width) != 0)
    return false;
  const SDL_Rect r{0, y, width, rows};
  return SDL_UpdateYUVTexture(texture, &r, luma, width, u, chromaW, v, chromaW) == 0;
}

// Every live texture, so that a renderer going away can take its copies back first.
std::unordered_set<Texture*>& liveTextures() {
  // Allocated and not freed, so that a texture destroyed late, during static destruction, can
  // still take itself out of the set.
  static auto* set = new std::unordered_set<Texture*>();
  return *set;
}

// Parked textures whose pixels were asked for, until startPrefetches().
std::vector<Texture*>& askedTextures() {
  static auto* asked = new std::vector<Texture*>();
  return *asked;
}

// The number of the current use span. Textures are stamped with it when asked for or drawn, and
// parkUnusedSince() compares the stamps.
uint64_t& currentUseSpan() {
  static uint64_t span = 0;
  return span;
}

// Ids start at 1 and do not repeat. A texture takes a new one when its SDL copy is made or its
// scale mode changes, so an equal id means the same copy drawn the same way.
uint64_t nextUploadId() {
  static uint64_t last = 0;
  return ++last;
}

// RGBA to the upload layout, in place: red and blue change places.
void swapRedBlue(uint8_t* p, size_t n) {
  for (size_t i = 0; i < n; ++i, p += 4) std::swap(p[0], p[2]);
}
}  // namespace

// Divides each colour by alpha, rounding to nearest: 64 at alpha 128 gives (64 * 255 + 64) / 128 =
// 128. A colour greater than its alpha would pass 255 and is clamped; at alpha 0 the colour cannot
// be recovered and becomes black.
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

// Takes over the image's pixels. `fullSize` is the size the texture reports when `image` is a
// reduced version of the picture; null comes back when the image's size and byte count disagree.
Texture* Texture::createWithImage(RgbaImage&& image, PixelSource source, bool opaque,
                                  Size fullSize) {
  auto* t = new Texture();
  if (!t->initWithImage(std::move(image), std::move(source))) {
    delete t;
    return nullptr;
  }
  t->opaque_ = opaque;
  // A full size smaller than the image in either direction is ignored. A 512 × 256 image with a
  // full size of 1024 × 512 stores the former and reports the latter.
  if (fullSize.width >= t->storedW_ && fullSize.height >= t->storedH_) {
    t->width_ = static_cast<int>(fullSize.width);
    t->height_ = static_cast<int>(fullSize.height);
  }
  t->autorelease();
  return t;
}

// Makes a texture that has a size but no pixels: it can be laid out, while getSdlTexture() returns
// null for it and parking passes it over.
Texture* Texture::createMeasured(int width, int height, bool premultiplied) {
  auto* t = new Texture();
  if (!t->initMeasured(width, height, premultiplied)) {
    delete t;
    return nullptr;
  }
  t->autorelease();
  return t;
}

namespace {
// `surface` as tight premultiplied RGBA rows.
bool surfaceToImage(SDL_Surface* surface, RgbaImage& out, std::string& error) {
  out.width = surface->w;
  out.height = surface->h;
  out.rgba.resize(out.byteSize());
  if (SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels,
                        surface->pitch, SDL_PIXELFORMAT_RGBA32, out.rgba.data(),
                        surface->w * 4) != 0) {
    error = std::string("cannot convert a picture: ") + SDL_GetError();
    // Drops the partly filled image, so a caller that gets false is not left with a size and bytes
    // that look usable.
    out = {};
    return false;
  }
  out.premultiplied = false;
  premultiplyAlpha(out);
  return true;
}

// The bytes of the picture file `path`; false with `error` naming it.
bool readPictureBytes(const std::string& path, std::string& bytes, std::string& error) {
  if (FileUtils::readFile(path, bytes)) return true;
  error = "cannot read picture \"" + path + "\": the file cannot be read";
  return false;
}

// A decoder's `error` made to name the picture file `path`.
bool failedReading(const std::string& path, std::string& error) {
  error = "cannot read picture \"" + path + "\": " + error;
  return false;
}

// Picks the decoder by the leading bytes, not by the file name, and leaves the result
// premultiplied on success. `width` and `height` reach only the JPEG and PNG decoders; a picture
// read by SDL_image comes out at its own size. `opaque` may be null.
bool decodePicture(const std::string& path, const std::string& bytes, RgbaImage& out,
                   std::string& error, bool* opaque, int width, int height) {
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  if (looksLikeJpeg(data, bytes.size())) {
    // Decoded here rather than by SDL_image, which shows a damaged JPEG without a word.
    if (!decodeJpeg(data, bytes.size(), out, error, width, height))
      return failedReading(path, error);
    if (opaque) *opaque = true;
    premultiplyAlpha(out);
    return true;
  }
  if (canDecodePng() && looksLikePng(data, bytes.size())) {
    if (!decodePng(data, bytes.size(), out, error, opaque, width, height))
      return failedReading(path, error);
    premultiplyAlpha(out);
    return true;
  }
  // The 1 makes SDL_image close the stream even on failure. The stream reads straight from
  // `bytes`, which must stay alive until the call returns.
  SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  if (!s) {
    error = IMG_GetError();
    return failedReading(path, error);
  }
  // A palette format has no alpha mask either, yet its entries may be transparent, so indexed
  // pictures are not reported as opaque.
  if (opaque) *opaque = s->format->Amask == 0 && !SDL_ISPIXELFORMAT_INDEXED(s->format->format);
  bool ok = surfaceToImage(s, out, error);
  if (!ok) error += " (\"" + path + "\")";
  SDL_FreeSurface(s);
  return ok;
}
}  // namespace

bool readPictureData(const std::string& path, const std::string& bytes, RgbaImage& out,
                     std::string& error, bool* opaque, int width, int height) {
  if (!decodePicture(path, bytes, out, error, opaque, width, height)) return false;
  // Read whole where the decoder cannot scale as it reads (SDL_image's), then scaled here.
  if (width > 0 && height > 0) scaleDown(out, width, height);
  return true;
}

bool readPictureFile(const std::string& path, RgbaImage& out, std::string& error, bool* opaque,
                     int width, int height) {
  std::string bytes;
  return readPictureBytes(path, bytes, error) &&
         readPictureData(path, bytes, out, error, opaque, width, height);
}

// Hands the picture to `sink` row by row instead of building an image. Whatever is not a JPEG goes
// to the PNG decoder; there is no SDL_image fallback here.
bool readPictureRows(const std::string& path, int width, int height, const RowSink& sink,
                     std::string& error) {
  std::string bytes;
  if (!readPictureBytes(path, bytes, error)) return false;
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  const bool ok = looksLikeJpeg(data, bytes.size())
                      ? decodeJpegRows(data, bytes.size(), width, height, sink, error)
                      : decodePngRows(data, bytes.size(), width, height, sink, error);
  return ok || failedReading(path, error);
}

// No source is given, so the texture cannot be parked and keeps its pixels in memory after the
// upload.
Texture* Texture::createWithSurface(SDL_Surface* surface) {
  if (!surface) return nullptr;
  RgbaImage image;
  std::string error;
  if (!surfaceToImage(surface, image, error)) {
    ENG_LOGE(kTag, "%dx%d: %s", surface->w, surface->h, error.c_str());
    return nullptr;
  }
  return createWithImage(std::move(image));
}

Texture* Texture::createWithFile(const std::string& path) {
  RgbaImage image;
  std::string error;
  bool opaque = false;
  if (!readPictureFile(path, image, error, &opaque)) {
    ENG_LOGE(kTag, "%s", error.c_str());
    return nullptr;
  }
  // The source holds its own copy of the path and reads at whatever stored size is asked for then,
  // which lets the pixels be freed after an upload. Opacity is already known from this first read,
  // so it is not asked for again.
  return createWithImage(
      std::move(image),
      [path](RgbaImage& again, std::string& why, int width, int height) {
        return readPictureFile(path, again, why, nullptr, width, height);
      },
      opaque);
}

// Makes a texture without reading anything: the first draw or a prefetch calls `source`. It is
// therefore required, and the caller must know the size in advance.
Texture* Texture::createParked(int width, int height, bool premultiplied, bool opaque,
                               PixelSource source, int storedWidth) {
  if (width <= 0 || height <= 0 || !source) return nullptr;
  auto* t = new Texture();
  t->width_ = t->storedW_ = width;
  t->height_ = t->storedH_ = height;
  t->premultiplied_ = premultiplied;
  t->opaque_ = opaque;
  t->source_ = std::move(source);
  // Needs source_ and the full size set first: setStoredWidth() does nothing without a source and
  // clamps to width_.
  if (storedWidth > 0) t->setStoredWidth(storedWidth);
  liveTextures().insert(t);
  t->autorelease();
  return t;
}

// Copies the caller's bytes, which must be width * height * 4 long in tight rows.
bool Texture::init(const uint8_t* rgba, int width, int height, bool premultiplied) {
  if (!rgba || width <= 0 || height <= 0) return false;
  pixels_.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
  width_ = storedW_ = width;
  height_ = storedH_ = height;
  premultiplied_ = premultiplied;
  liveTextures().insert(this);
  return true;
}

bool Texture::initWithImage(RgbaImage&& image, PixelSource source) {
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() != image.byteSize()) return false;
  width_ = storedW_ = image.width;
  height_ = storedH_ = image.height;
  premultiplied_ = image.premultiplied;
  source_ = std::move(source);
  pixels_ = std::move(image.rgba);
  liveTextures().insert(this);
  return true;
}

bool Texture::initMeasured(int width, int height, bool premultiplied) {
  if (width <= 0 || height <= 0) return false;
  width_ = storedW_ = width;
  height_ = storedH_ = height;
  premultiplied_ = premultiplied;
  measured_ = true;
  liveTextures().insert(this);
  return true;
}

// Leaving both lists matters: startPrefetches(), releaseAllFor() and parkUnusedSince() follow the
// raw pointers in them.
Texture::~Texture() {
  liveTextures().erase(this);
  std::erase(askedTextures(), this);
  dropSdlTexture();
}

// Uses the full size, not the stored one, so a texture stored at a lower resolution takes the same
// room in a layout. At a scale factor of 2, 1024 pixels measure 512.
Size Texture::getContentSize() const {
  float f = Director::getInstance().getContentScaleFactor();
  return {width_ / f, height_ / f};
}

void Texture::setAntiAlias(bool on) {
  if (on == antiAlias_) return;
  antiAlias_ = on;
  if (sdlTexture_) {
    SDL_SetTextureScaleMode(sdlTexture_, on ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    uploadId_ = nextUploadId();
  }
}

// Must run before the renderer is destroyed, since SDL destroys a renderer's textures with it and
// the handles kept here would dangle. The next getSdlTexture() uploads again.
void Texture::releaseAllFor(SDL_Renderer* renderer) {
  for (Texture* t : liveTextures())
    if (t->uploadedTo_ == renderer) t->dropSdlTexture();
}

// Counts pixel memory from the stored size at four bytes a pixel, and renderer memory as it was
// uploaded, which is less for planar textures.
TextureMemory Texture::memoryInUse() {
  TextureMemory m;
  for (const Texture* t : liveTextures()) {
    const size_t bytes = static_cast<size_t>(t->storedW_) * t->storedH_ * 4;
    if (!t->pixels_.empty()) m.pixelBytes += bytes;
    if (t->sdlTexture_) m.rendererBytes += t->sdlTextureBytes_;
  }
  return m;
}

void Texture::dropSdlTexture() {
  if (sdlTexture_) SDL_DestroyTexture(sdlTexture_);
  sdlTexture_ = nullptr;
  sdlTextureBytes_ = 0;
  uploadedTo_ = nullptr;
}

// A read under way or waiting to be collected counts as not parked, which keeps startPrefetches()
// from starting a second one.
bool Texture::isParked() const {
  return source_ && !measured_ && pixels_.empty() && !sdlTexture_ && !prefetch_.valid();
}

// Above kBandedBytes the rows go to the renderer as they are decoded, so the whole picture is not
// held in memory at once.
bool Texture::bandsFromRows() const {
  return rowSource_ && static_cast<size_t>(storedW_) * storedH_ * 4 > kBandedBytes;
}

// Marks the texture as used even when nothing is queued, so parkUnusedSince() spares it. Pictures
// read in bands are left out because uploadRows() reads them itself and would have no use for a
// prefetched image.
void Texture::prefetch() {
  lastUse_ = currentUseSpan();
  if (!isParked() || reloadFailed_ || bandsFromRows()) return;
  std::vector<Texture*>& asked = askedTextures();
  if (std::find(asked.begin(), asked.end(), this) == asked.end()) asked.push_back(this);
}

void Texture::startPrefetches() {
  std::vector<Texture*> asked;
  asked.swap(askedTextures());
  for (Texture* t : asked) {
    // Checked again because the texture may have been drawn, and so loaded, since it was queued.
    if (!t->isParked() || t->reloadFailed_) continue;
    // The source copies what it reads from (a path, a key): it runs on its own.
    t->prefetch_ =
        Workers::getInstance().run([source = t->source_, w = t->storedW_, h = t->storedH_] {
          Read r;
          r.ok = source(r.image, r.error, w, h);
          return r;
        });
  }
}

void Texture::park() {
  if (!source_ || measured_) return;
  if (prefetch_.valid()) {
    // Polls without blocking. A read still running leaves the texture as it is until a later call;
    // a finished one is thrown away.
    if (prefetch_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    prefetch_ = {};
  }
  dropSdlTexture();
  // Swapping with an empty temporary gives the memory back at the end of the statement.
  MappedBytes().swap(pixels_);
}

// Changes the resolution kept in memory and on the renderer, not the reported size. The width is
// clamped to 1..width_, so asking for 1500 of a 1000 wide picture stores 1000.
void Texture::setStoredWidth(int width) {
  if (!source_ || measured_) return;
  const int w = std::clamp(width, 1, width_);
  const int h = heightAtWidth(width_, height_, w);
  if (w == storedW_ && h == storedH_) return;
  // A read already started has the old size and would fail the size check in reloadPixels(), which
  // marks the texture as failed for good.
  prefetch_ = {};
  dropSdlTexture();
  MappedBytes().swap(pixels_);
  storedW_ = w;
  storedH_ = h;
}

// Fills a band of up to kBandRows rows from rowSource_, converts it in place and sends it, then
// starts the next. At 4096 pixels wide the band takes 4096 * 4 * 64 bytes, 1 MiB, whatever the
// height. The caller destroys `texture` when this returns false.
bool Texture::uploadRows(SDL_Texture* texture, bool premultipliedBlend, bool planar) {
  const size_t rowBytes = static_cast<size_t>(storedW_) * 4;
  std::vector<uint8_t> band(rowBytes * kBandRows);
  MappedBytes planes;
  int bandStart = 0, rows = 0;
  bool handedOver = true;
  auto flush = [&] {
    const size_t n = static_cast<size_t>(storedW_) * rows;
    // Rows come straight; the renderer's copy is premultiplied where it blends so.
    if (premultipliedBlend) premultiplyAlpha(band.data(), n);
    swapRedBlue(band.data(), n);
    if (planar) {
      // One refused band keeps handedOver false for the rest, though later bands are still tried.
      handedOver =
          updatePlanarRows(texture, storedW_, bandStart, rows, band.data(), planes) && handedOver;
    } else {
      const SDL_Rect r{0, bandStart, storedW_, rows};
      SDL_UpdateTexture(texture, &r, band.data(), static_cast<int>(rowBytes));
    }
    bandStart += rows;
    rows = 0;
  };
  std::string error;
  int expected = 0;
  const bool ok = rowSource_(
      storedW_, storedH_,
      [&](int y, const uint8_t* row) {
        // Rows must come in order from 0. A row lost here leaves bandStart short of storedH_ at
        // the end, which is reported as a failure.
        if (y != expected++ || y >= storedH_) return;
        std::memcpy(band.data() + rowBytes * rows, row, rowBytes);
        if (++rows == kBandRows) flush();
      },
      error);
  // Sends the rows short of a full band: 150 rows go as 64, 64 and 22.
  if (rows > 0) flush();
  if (!ok || bandStart != storedH_ || !handedOver) {
    if (error.empty())
      error = handedOver ? "the picture changed size"
                         : std::string("the renderer refused its planes: ") + SDL_GetError();
    ENG_LOGE(kTag, "cannot read a %dx%d texture again: %s; it is not drawn", width_, height_,
             error.c_str());
    // Stops later draws from reading the picture and logging the same error again.
    reloadFailed_ = true;
    return false;
  }
  return true;
}

// Starts a new span and returns its number. Passing that number to parkUnusedSince() later parks
// what was not used in between: with 5, a texture last used in span 4 is parked and one used in 5
// stays.
uint64_t Texture::beginUseSpan() {
  return ++currentUseSpan();
}

void Texture::parkUnusedSince(uint64_t span) {
  for (Texture* t : liveTextures())
    if (t->lastUse_ < span) t->park();
}

// Fills pixels_ from the source, blocking until the picture is there. A failure is remembered in
// reloadFailed_ and later calls return false at once.
bool Texture::reloadPixels() {
  if (!source_ || reloadFailed_) return false;
  RgbaImage image;
  std::string error;
  bool read = false;
  if (prefetch_.valid()) {
    // Waits if the worker is still reading. get() also leaves prefetch_ invalid, so the result is
    // taken once.
    Read r = prefetch_.get();
    image = std::move(r.image);
    error = std::move(r.error);
    read = r.ok;
  } else {
    read = source_(image, error, storedW_, storedH_);
  }
  if (!read || image.width != storedW_ || image.height != storedH_ ||
      image.rgba.size() != image.byteSize()) {
    if (error.empty()) error = "the picture changed size";
    ENG_LOGE(kTag, "cannot read a %dx%d texture again: %s; it is not drawn", width_, height_,
             error.c_str());
    reloadFailed_ = true;
    return false;
  }
  // uploadPixels() trusts premultiplied_ to describe pixels_, so an image that came the other way
  // is converted to match.
  if (image.premultiplied != premultiplied_) {
    if (premultiplied_)
      premultiplyAlpha(image);
    else
      unpremultiplyAlpha(image.rgba.data(), image.rgba.size() / 4);
  }
  pixels_ = std::move(image.rgba);
  return true;
}

// Returns the copy for `renderer`, making it if needed; null when there is nothing to draw. Only
// one renderer's copy is held, so alternating between two uploads each time. An existing copy is
// returned whatever `premultipliedBlend` says, so a renderer must keep asking with the same value.
SDL_Texture* Texture::getSdlTexture(SDL_Renderer* renderer, bool premultipliedBlend) {
  if (measured_) return nullptr;
  lastUse_ = currentUseSpan();
  if (uploadedTo_ == renderer && sdlTexture_) return sdlTexture_;
  dropSdlTexture();
  // Pixels in memory or a prefetch under way are used first; bands are read only when neither
  // exists.
  const bool banded = pixels_.empty() && !prefetch_.valid() && bandsFromRows();
  if (!banded && pixels_.empty() && !reloadPixels()) return nullptr;
  if (banded && reloadFailed_) return nullptr;
  const size_t pixels = static_cast<size_t>(storedW_) * storedH_;
  // 512 × 512 pixels are exactly 1 MiB and just qualify. As planes they take 262144 + 2 * 65536 =
  // 393216 bytes, instead of 1048576.
  const bool planar = opaque_ && pixels * 4 >= kPlanarBytes && drawsPlanar(renderer);
  // Full-range colour, as JPEG files hold it; the renderer reads the mode when the texture is
  // made.
  if (planar) SDL_SetYUVConversionMode(SDL_YUV_CONVERSION_JPEG);
  const Uint32 format = planar    ? static_cast<Uint32>(SDL_PIXELFORMAT_IYUV)
                        : opaque_ ? kOpaqueUploadFormat
                                  : kUploadFormat;
  SDL_Texture* t =
      SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, storedW_, storedH_);
  if (!t) {
    ENG_LOGE(kTag, "renderer refused a %dx%d texture: %s", width_, height_, SDL_GetError());
    return nullptr;
  }
  size_t bytes = planar
                     ? pixels + 2 * static_cast<size_t>((storedW_ + 1) / 2) * ((storedH_ + 1) / 2)
                     : pixels * 4;
  const bool sent = banded ? uploadRows(t, premultipliedBlend, planar)
                           : uploadPixels(t, renderer, premultipliedBlend, planar, bytes);
  if (!sent) {
    // `t` is passed to uploadPixels() by reference and is null if its replacement could not be
    // made.
    if (t) SDL_DestroyTexture(t);
    return nullptr;
  }
  SDL_SetTextureScaleMode(t, antiAlias_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  // Recorded only once the upload has succeeded, so a failed attempt leaves the texture without a
  // copy.
  sdlTexture_ = t;
  sdlTextureBytes_ = bytes;
  uploadedTo_ = renderer;
  uploadId_ = nextUploadId();
  return t;
}

// Converts the pixels to what the renderer blends and sends them. `t` and `bytes` are references
// because refused planes make it replace the texture with one in an ordinary pixel format, four
// bytes a pixel.
bool Texture::uploadPixels(SDL_Texture*& t, SDL_Renderer* renderer, bool premultipliedBlend,
                           bool planar, size_t& bytes) {
  const size_t pixels = static_cast<size_t>(storedW_) * storedH_;
  // Pixels that can be read again are converted in place and freed after the upload;
  // the others are converted in a copy and kept.
  MappedBytes copy;
  uint8_t* px = pixels_.data();
  if (!source_) {
    copy = pixels_;
    px = copy.data();
  }
  if (premultipliedBlend && !premultiplied_) premultiplyAlpha(px, pixels);
  if (!premultipliedBlend && premultiplied_) unpremultiplyAlpha(px, pixels);
  swapRedBlue(px, pixels);
  bool sentAsPlanes = false;
  if (planar) {
    MappedBytes planes;
    const size_t rowBytes = static_cast<size_t>(storedW_) * 4;
    sentAsPlanes = true;
    // Goes band by band so that `planes` holds 64 rows at most; the last band takes what remains.
    // `px` is only read here, so it is still whole for the fallback.
    for (int y = 0; y < storedH_ && sentAsPlanes; y += kBandRows)
      sentAsPlanes = updatePlanarRows(t, storedW_, y, std::min(kBandRows, storedH_ - y),
                                      px + rowBytes * y, planes);
    if (!sentAsPlanes) {
      // The same pixels go as they are instead.
      ENG_LOGW(kTag, "renderer refused the planes of a %dx%d texture (%s); sent as pixels", width_,
               height_, SDL_GetError());
      SDL_DestroyTexture(t);
      t = SDL_CreateTexture(renderer, kOpaqueUploadFormat, SDL_TEXTUREACCESS_STATIC, storedW_,
                            storedH_);
      if (!t) {
        ENG_LOGE(kTag, "renderer refused a %dx%d texture: %s", width_, height_, SDL_GetError());
        return false;
      }
      bytes = pixels * 4;
    }
  }
  if (!sentAsPlanes) SDL_UpdateTexture(t, nullptr, px, storedW_ * 4);
  // These bytes were converted in place and are no longer the RGBA that premultiplied_ describes;
  // keeping them would swap red and blue back at the next upload. That upload reads the source
  // again.
  if (source_) MappedBytes().swap(pixels_);
  return true;
}

}  // namespace eng
