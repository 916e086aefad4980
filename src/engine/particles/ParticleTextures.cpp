/*
 * Finds the texture for an effect by falling from one source to the next, so that the caller gets
 * something to draw. For a named picture, and for an embedded one that has a key, the texture
 * cache is asked before the disk or the decoder, which lets copies of an effect share one texture.
 * Embedded pictures pass through an SDL surface, flipped if the config says so. The fallback dot
 * is computed on first use and held by a reference of its own.
 */
#include "engine/particles/ParticleTextures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/base/Log.h"
#include "engine/formats/ParticleConfig.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace eng {
namespace {
constexpr const char* kTag = "particles";
constexpr int kDotSize = 32;

// Keeps the trailing slash so that a name can be appended directly: "fx/fire.plist" gives "fx/",
// and a bare "fire.plist" gives an empty string.
std::string folderOf(const std::string& file) {
  size_t slash = file.find_last_of('/');
  return slash == std::string::npos ? std::string() : file.substr(0, slash + 1);
}

// Swaps whole rows from the outside inwards; the middle row of an odd height stays. Rows are pitch
// bytes apart, which may include padding beyond the pixels. If the surface cannot be locked, the
// picture stays as it was.
void flipRows(SDL_Surface* s) {
  if (SDL_LockSurface(s) != 0) return;
  auto* px = static_cast<uint8_t*>(s->pixels);
  std::vector<uint8_t> row(static_cast<size_t>(s->pitch));
  for (int top = 0, bottom = s->h - 1; top < bottom; ++top, --bottom) {
    uint8_t* a = px + static_cast<size_t>(top) * s->pitch;
    uint8_t* b = px + static_cast<size_t>(bottom) * s->pitch;
    std::memcpy(row.data(), a, row.size());
    std::memcpy(a, b, row.size());
    std::memcpy(b, row.data(), row.size());
  }
  SDL_UnlockSurface(s);
}

// The picture inside the file; null (and a log line naming the file) when it is unusable.
Texture* embeddedTexture(const ParticleConfig& config, const std::string& configFile) {
  std::vector<uint8_t> png;
  std::string error;
  if (!decodeParticleTexture(config.textureImageData, png, error)) {
    ENG_LOGE(kTag, "\"%s\": %s", configFile.c_str(), error.c_str());
    return nullptr;
  }
  // The stream reads png in place, so the vector must live until loading is done. The 1 passed to
  // IMG_Load_RW makes it close the stream, on failure as well.
  SDL_RWops* rw = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
  SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!surface) {
    ENG_LOGE(kTag, "\"%s\": embedded texture: %s", configFile.c_str(), IMG_GetError());
    return nullptr;
  }
  if (config.yCoordFlipped) flipRows(surface);
  Texture* t = Texture::createWithSurface(surface);
  SDL_FreeSurface(surface);
  return t;
}

}  // namespace

Texture* defaultParticleTexture() {
  static Texture* dot = [] {
    // Filling with 255 makes the dot white throughout; the loop then writes only the alpha byte.
    std::vector<uint8_t> px(kDotSize * kDotSize * 4, 255);
    // The centre is 15.5, between the middle pixels, which keeps the dot symmetrical.
    const float c = (kDotSize - 1) / 2.f;
    for (int y = 0; y < kDotSize; ++y) {
      for (int x = 0; x < kDotSize; ++x) {
        // Distance is measured in units of 16 pixels and capped at 1, so the corners are fully
        // transparent. At a distance of 8, d is 0.5, a is 0.5 and the alpha stored is 128.
        float d = std::min(1.f, std::hypot(x - c, y - c) / (kDotSize / 2.f));
        float a = 1 - d * d * (3 - 2 * d);  // smooth fall-off to the rim
        px[(static_cast<size_t>(y) * kDotSize + x) * 4 + 3] = static_cast<uint8_t>(a * 255 + 0.5f);
      }
    }
    Texture* t = Texture::createWithRGBA(px.data(), kDotSize, kDotSize, false);
    t->retain();  // kept for the whole run, whatever the texture cache drops
    return t;
  }();
  return dot;
}

Texture* particleTextureFor(const ParticleConfig& config, const std::string& configFile) {
  TextureCache& cache = TextureCache::getInstance();
  FileUtils& files = FileUtils::getInstance();
  const std::string& name = config.textureFileName;
  // A picture without a name is cached under its config's name, as in "fire.plist#texture".
  const std::string embeddedKey = name.empty() ? configFile + "#texture" : name;
  if (!name.empty()) {
    std::vector<std::string> candidates;
    const std::string besideFile =
        configFile.empty() ? std::string() : folderOf(files.fullPathForFilename(configFile));
    // A name starting with a slash is already a full path, so it is tried only as it stands.
    if (!besideFile.empty() && name.front() != '/') candidates.push_back(besideFile + name);
    candidates.push_back(name);
    for (const std::string& candidate : candidates) {
      if (Texture* t = cache.getTextureForKey(candidate)) return t;
      // A file that exists but cannot be loaded does not end the search; the next candidate is
      // tried, then the embedded picture.
      if (files.isFileExist(candidate)) {
        if (Texture* t = cache.addImage(candidate)) return t;
      }
    }
  }
  if (!config.textureImageData.empty()) {
    // Decoded once and shared by every copy of the effect; a config built in code with no
    // names has nothing to share it by.
    const bool shared = !name.empty() || !configFile.empty();
    if (Texture* t = shared ? cache.getTextureForKey(embeddedKey) : nullptr) return t;
    // embeddedTexture has logged its own failure, so a null just falls through to the dot.
    if (Texture* t = embeddedTexture(config, configFile)) {
      if (shared) cache.addTexture(t, embeddedKey);
      return t;
    }
  }
  if (!name.empty()) {
    ENG_LOGW(kTag, "\"%s\": texture \"%s\" not found; soft dots are drawn", configFile.c_str(),
             name.c_str());
  }
  return defaultParticleTexture();
}

}  // namespace eng
