#pragma once
// Textures by name. A name is looked up through the file search paths; each picture is
// read once and shared until it is removed.

#include <string>
#include <unordered_map>

#include "engine/base/RefPtr.h"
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

 private:
  TextureCache() = default;
  std::string keyFor(const std::string& name) const;

  std::unordered_map<std::string, RefPtr<Texture>> textures_;
};

}  // namespace eng
