/*
 * Keeps textures in a map under their resolved paths and hands out plain pointers to them.
 * addImage turns the name into a map key, returns a hit at once, and on a miss picks the
 * packed-sheet loader or the plain picture route by the name's suffix. Failed loads are not
 * stored, so a later call tries again. The key, premultiplied and measure-only settings are read
 * at load time, so they must be set before the loads they should affect; textures already held do
 * not change.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/formats/PictureSize.h"
#include "engine/formats/TextureKeyDefault.h"
#include "engine/io/FileUtils.h"
#include "engine/render/ResourcePath.h"

namespace eng {
namespace {
constexpr const char* kTag = "TextureCache";

// The size test comes first because the subtraction is unsigned: "a.png" (5) against ".pvr.ccz"
// (8) would wrap. Case matters.
bool endsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() &&
         s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

TextureCache& TextureCache::getInstance() {
  static auto* cache = [] {
    auto* c = new TextureCache();
    c->key_ = defaultTextureKey();
    return c;
  }();
  return *cache;
}

void TextureCache::setPackedTextureKeyPart(int part, uint32_t value) {
  if (part >= 0 && part < 4) key_.part[part] = value;
}

Texture* TextureCache::loadPackedTexture(const std::string& name, const std::string& fullPath) {
  if (!resourceExists(fullPath)) {
    ENG_LOGE(kTag, "packed sheet \"%s\" not found; skipped", name.c_str());
    return nullptr;
  }
  std::string data;
  if (!FileUtils::readFile(fullPath, data)) {
    ENG_LOGE(kTag, "packed sheet \"%s\" cannot be read; skipped", name.c_str());
    return nullptr;
  }
  std::string error;
  if (measureOnly_) {
    PackedTextureInfo info;
    if (!readPackedTextureInfo(reinterpret_cast<const uint8_t*>(data.data()), data.size(), info,
                               error)) {
      ENG_LOGE(kTag, "packed sheet \"%s\" skipped: %s", name.c_str(), error.c_str());
      return nullptr;
    }
    return Texture::createMeasured(info.width, info.height,
                                   info.premultiplied || packedPremultiplied_);
  }
  RgbaImage image;
  if (!decodePackedTexture(reinterpret_cast<const uint8_t*>(data.data()), data.size(), key_, image,
                           error)) {
    ENG_LOGE(kTag, "packed sheet \"%s\" skipped: %s", name.c_str(), error.c_str());
    return nullptr;
  }
  // The setting can add the premultiplied flag but cannot clear one the sheet reports.
  return Texture::createWithRGBA(image.rgba.data(), image.width, image.height,
                                 image.premultiplied || packedPremultiplied_);
}

Texture* TextureCache::measurePicture(const std::string& fullPath) {
  std::string data;
  int width = 0, height = 0;
  if (FileUtils::readFile(fullPath, data) &&
      readPictureSize(reinterpret_cast<const uint8_t*>(data.data()), data.size(), width, height)) {
    // Decoded pictures are premultiplied on the way in, so a measured one says the same.
    return Texture::createMeasured(width, height, true);
  }
  return Texture::createWithFile(fullPath);
}

std::string TextureCache::keyFor(const std::string& name) const {
  std::string full = resolveResourcePath(name);
  // An unresolved name serves as its own key, so addImage can find a texture registered under it
  // with no file behind it.
  return full.empty() ? name : full;
}

Texture* TextureCache::addImage(const std::string& name) {
  std::string key = keyFor(name);
  auto it = textures_.find(key);
  if (it != textures_.end()) return it->second.get();
  Texture* t = nullptr;
  if (endsWith(name, ".pvr.ccz")) {
    t = loadPackedTexture(name, key);
  } else {
    if (!resourceExists(key)) {
      ENG_LOGE(kTag, "picture \"%s\" not found", name.c_str());
      return nullptr;
    }
    t = measureOnly_ ? measurePicture(key) : Texture::createWithFile(key);
  }
  if (!t) return nullptr;
  // The map's RefPtr holds the texture; callers must hold their own reference if they need it to
  // outlive a removal.
  textures_[key] = t;
  return t;
}

void TextureCache::addTexture(Texture* texture, const std::string& key) {
  if (texture) textures_[key] = texture;
}

Texture* TextureCache::getTextureForKey(const std::string& name) const {
  auto it = textures_.find(keyFor(name));
  // addTexture stores its key unresolved, so when the name also resolves to a file the literal
  // name is tried second.
  if (it == textures_.end()) it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& name) {
  if (textures_.erase(keyFor(name)) == 0) textures_.erase(name);
}

void TextureCache::removeTexture(Texture* texture) {
  for (auto it = textures_.begin(); it != textures_.end(); ++it) {
    if (it->second.get() == texture) {
      // Stops at the first match, as erase invalidates the iterator; a texture stored under two
      // keys keeps the other.
      textures_.erase(it);
      return;
    }
  }
}

void TextureCache::removeAllTextures() {
  textures_.clear();
}

void TextureCache::removeUnusedTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    // A count of 1 is the map's own reference. erase returns the next entry, so the iterator is
    // advanced by hand only past a kept one.
    if (it->second->getReferenceCount() == 1)
      it = textures_.erase(it);
    else
      ++it;
  }
}

}  // namespace eng
