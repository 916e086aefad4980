/*
 * Turns picture files into shared textures stored by key. prepareImage resolves a name to a path,
 * decodeFile fills a Decoded from it, and addDecodedImage makes the texture and stores it;
 * addImage runs these in a row. The map has no lock, so only the decoding step may leave the main
 * thread. Unless merely measured, textures from files also get functions that read the file again.
 */
#include "engine/render/TextureCache.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/formats/PictureSize.h"
#include "engine/formats/PngDecode.h"
#include "engine/formats/RowScaler.h"
#include "engine/formats/TextureKeyDefault.h"
#include "engine/io/FileUtils.h"
#include "engine/render/ResourcePath.h"

namespace eng {
namespace {
constexpr const char* kTag = "TextureCache";

bool endsWith(const std::string& s, const std::string& suffix) {
  // The length test comes first because the subtraction is unsigned and would wrap for a name
  // shorter than the suffix.
  return s.size() >= suffix.size() &&
         s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

const uint8_t* bytes(const std::string& data) {
  return reinterpret_cast<const uint8_t*>(data.data());
}

// Reads the file `d.key` into `d`, touching nothing shared. Measuring reads only the
// header; a picture whose header cannot be measured is decoded as usual.
void decodeFile(TextureCache::Decoded& d, const TextureKey& key, bool packedPremultiplied,
                bool measure) {
  const char* name = d.name.c_str();
  std::string data, why;
  if (endsWith(d.name, ".pvr.ccz")) {
    if (!resourceExists(d.key)) {
      d.error = "packed sheet \"" + d.name + "\" not found; skipped";
    } else if (!FileUtils::readFile(d.key, data)) {
      d.error = "packed sheet \"" + d.name + "\" cannot be read; skipped";
    } else if (measure) {
      PackedTextureInfo info;
      if (readPackedTextureInfo(bytes(data), data.size(), info, why)) {
        d.measured = true;
        d.image.width = info.width;
        d.image.height = info.height;
        d.image.premultiplied = info.premultiplied || packedPremultiplied;
      }
    } else if (decodePackedTexture(bytes(data), data.size(), key, d.image, why)) {
      d.image.premultiplied = d.image.premultiplied || packedPremultiplied;
    }
    if (d.error.empty() && !why.empty())
      d.error = "packed sheet \"" + d.name + "\" skipped: " + why;
    return;
  }
  if (!resourceExists(d.key)) {
    d.error = std::string("picture \"") + name + "\" not found";
    return;
  }
  // Read here only where the header is wanted; the picture is then decoded from these bytes.
  const bool read = (measure || d.fitWidth > 0) && FileUtils::readFile(d.key, data);
  int width = 0, height = 0;
  if (read && readPictureSize(bytes(data), data.size(), width, height, &d.opaque)) {
    if (!measure) {
      // Scaled down to the width asked for, when it is narrower.
      const int w = std::min(width, d.fitWidth);
      // A 2048 by 1024 picture with a fitWidth of 1024 gives w = 1024 and h = 512, and its full
      // size is recorded. One 800 wide keeps its own width, and fullWidth stays 0. fitWidth is
      // above 0 here, since otherwise the header would not have been read.
      const int h = heightAtWidth(width, height, w);
      if (w < width) {
        d.fullWidth = width;
        d.fullHeight = height;
      }
      readPictureData(d.key, data, d.image, d.error, &d.opaque, w, h);
      return;
    }
    // Decoded pictures are premultiplied on the way in, so a measured one says the same.
    d.measured = true;
    d.image.width = width;
    d.image.height = height;
    d.image.premultiplied = true;
    return;
  }
  // Reached when the header gave no size or was not wanted: the picture is decoded whole, whatever
  // fitWidth says, from the bytes in hand if they were read.
  if (read)
    readPictureData(d.key, data, d.image, d.error, &d.opaque);
  else
    readPictureFile(d.key, d.image, d.error, &d.opaque);
}
}  // namespace

TextureCache& TextureCache::getInstance() {
  // Allocated once and never deleted, so the reference a worker's task holds stays valid until the
  // process ends.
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

std::string TextureCache::keyFor(const std::string& name) const {
  std::string full = resolveResourcePath(name);
  return full.empty() ? name : full;
}

TextureCache::Decoded TextureCache::prepareImage(const std::string& name, int fitWidth) const {
  Decoded d;
  d.name = name;
  d.key = keyFor(name);
  d.fitWidth = fitWidth;
  return d;
}

void TextureCache::decodeImage(Decoded& d) const {
  decodeFile(d, key_, packedPremultiplied_, measureOnly_);
}

PixelSource TextureCache::sourceFor(const std::string& name, const std::string& fullPath) const {
  // The key and flag are copied into the function, so it never reads the cache's own; changing
  // those later affects only sources made afterwards.
  return [name, fullPath, key = key_, premultiplied = packedPremultiplied_](
             RgbaImage& out, std::string& error, int width, int height) {
    Decoded d;
    d.name = name;
    d.key = fullPath;
    d.fitWidth = width;
    decodeFile(d, key, premultiplied, false);
    if (d.error.empty()) scaleDown(d.image, width, height);  // a sheet read whole
    if (!d.error.empty()) {
      error = d.error;
      return false;
    }
    out = std::move(d.image);
    return true;
  };
}

namespace {
// PNG and JPEG pictures can go to a renderer a band of rows at a time (Texture::setRowSource).
void attachRowSource(Texture* t, const std::string& name, const std::string& fullPath) {
  const bool png = canDecodePng() && endsWith(name, ".png");
  if (!t || !(png || endsWith(name, ".jpg"))) return;
  t->setRowSource([fullPath](int width, int height, const RowSink& sink, std::string& error) {
    return readPictureRows(fullPath, width, height, sink, error);
  });
}
}  // namespace

Texture* TextureCache::addDecodedImage(Decoded&& d) {
  // The same picture may have been added since this one was prepared. The stored texture then
  // wins, and this result is dropped, its error included.
  if (auto it = textures_.find(d.key); it != textures_.end()) return it->second.texture.get();
  if (!d.error.empty()) {
    ENG_LOGE(kTag, "%s", d.error.c_str());
    return nullptr;
  }
  Texture* t = d.measured
                   ? Texture::createMeasured(d.image.width, d.image.height, d.image.premultiplied)
                   : Texture::createWithImage(
                         std::move(d.image), sourceFor(d.name, d.key), d.opaque,
                         {static_cast<float>(d.fullWidth), static_cast<float>(d.fullHeight)});
  if (!t) return nullptr;
  if (!d.measured) attachRowSource(t, d.name, d.key);
  textures_[d.key] = {t, true};
  return t;
}

Texture* TextureCache::addImage(const std::string& name, int fitWidth) {
  Decoded d = prepareImage(name, fitWidth);
  // Looked up before decoding, so a cached picture costs no file read; it is returned as first
  // stored, even if fitWidth differs now.
  if (auto it = textures_.find(d.key); it != textures_.end()) return it->second.texture.get();
  decodeImage(d);
  return addDecodedImage(std::move(d));
}

Texture* TextureCache::addImageParked(const std::string& name, int fitWidth) {
  // fitWidth is left out here and given to createParked instead, so the texture measures as the
  // whole picture while its pixels are later read at the smaller width.
  Decoded d = prepareImage(name);
  if (auto it = textures_.find(d.key); it != textures_.end()) return it->second.texture.get();
  decodeFile(d, key_, packedPremultiplied_, true);
  // A picture whose header cannot be measured (decodeFile has read it whole), or a run that
  // only measures: as addImage.
  if (!d.measured || measureOnly_) return addDecodedImage(std::move(d));
  Texture* t = Texture::createParked(d.image.width, d.image.height, d.image.premultiplied, d.opaque,
                                     sourceFor(d.name, d.key), fitWidth);
  if (!t) return nullptr;
  attachRowSource(t, d.name, d.key);
  textures_[d.key] = {t, true};
  return t;
}

void TextureCache::addTexture(Texture* texture, const std::string& key) {
  // The key is stored as given, not resolved to a path, which is why lookups and removals also try
  // the plain name.
  if (texture) textures_[key] = {texture, false};
}

Texture* TextureCache::getTextureForKey(const std::string& name) const {
  auto it = textures_.find(keyFor(name));
  if (it == textures_.end()) it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second.texture.get();
}

void TextureCache::removeTextureForKey(const std::string& name) {
  // One call removes at most one entry: the plain name is tried only when nothing is stored under
  // the resolved path.
  if (textures_.erase(keyFor(name)) == 0) textures_.erase(name);
}

void TextureCache::removeTexture(Texture* texture) {
  for (auto it = textures_.begin(); it != textures_.end(); ++it) {
    if (it->second.texture.get() == texture) {
      // Erasing invalidates the iterator, so the loop ends here; the same texture under a second
      // key would stay.
      textures_.erase(it);
      return;
    }
  }
}

void TextureCache::removeAllTextures() {
  textures_.clear();
}

void TextureCache::removeUnusedTextures() {
  // A count of 1 is the cache's own hold; a texture with one other holder counts 2 and stays.
  // Entries are never null, as null textures are turned away before storing.
  std::erase_if(textures_,
                [](const auto& e) { return e.second.texture->getReferenceCount() == 1; });
}

void TextureCache::removeUnusedPictures() {
  std::erase_if(textures_, [](const auto& e) {
    return e.second.fromFile && e.second.texture->getReferenceCount() == 1;
  });
}

}  // namespace eng
