#pragma once
// Textures by name. A name is looked up through the file search paths; each picture is
// read once and shared until it is removed.

#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
#include "engine/formats/PackedTexture.h"
#include "engine/render/Texture.h"

namespace eng {

class TextureCache {
 public:
  static TextureCache& getInstance();

  // The texture of a picture file (PNG, JPG, or a packed "*.pvr.ccz" sheet), read on
  // first use. Null, with a log line naming the file, when it is missing or unreadable.
  Texture* addImage(const std::string& name);
  // Registers a texture made in memory under `key` (replacing any texture of that key).
  void addTexture(Texture* texture, const std::string& key);
  Texture* getTextureForKey(const std::string& name) const;

  void removeTextureForKey(const std::string& name);
  void removeTexture(Texture* texture);
  void removeAllTextures();
  // Drops the textures nothing else holds.
  void removeUnusedTextures();
  size_t getTextureCount() const { return textures_.size(); }

  // The key packed sheets are decrypted with, set one 32-bit part (0..3) at a time; until
  // set, the build's default key.
  void setPackedTextureKeyPart(int part, uint32_t value);
  const TextureKey& getPackedTextureKey() const { return key_; }
  // Declares that packed sheets carry premultiplied colours even where their header does
  // not say so.
  void setPackedTexturesPremultiplied(bool on) { packedPremultiplied_ = on; }

  // For runs that draw nothing: pictures read from now on are measured from their headers
  // instead of decoded, so they have their sizes but no pixels (Texture::createMeasured). A
  // picture whose header cannot be measured is decoded as usual.
  void setMeasureOnly(bool on) { measureOnly_ = on; }
  bool isMeasureOnly() const { return measureOnly_; }

 private:
  TextureCache() = default;
  std::string keyFor(const std::string& name) const;
  Texture* loadPackedTexture(const std::string& name, const std::string& fullPath);
  Texture* measurePicture(const std::string& fullPath);

  std::unordered_map<std::string, RefPtr<Texture>> textures_;
  TextureKey key_;
  bool packedPremultiplied_ = false;
  bool measureOnly_ = false;
};

}  // namespace eng
