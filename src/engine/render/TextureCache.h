#pragma once
// Textures by name. A name is looked up through the file search paths; each picture is
// read once and shared until it is removed. The cache counts as one holder: a picture that
// only the cache still holds goes at the next removeUnusedTextures(), so pictures that one
// screen uses live as long as that screen.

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
  // `fitWidth` as Decoded's.
  Texture* addImage(const std::string& name, int fitWidth = 0);
  // The same, but only the file's header is read now: the pixels are read when the picture
  // is first drawn or prefetched (Texture::createParked), for a sheet no screen shows yet or
  // a picture that should not be decoded while the screen before it still holds its own.
  // `fitWidth` as Decoded's.
  Texture* addImageParked(const std::string& name, int fitWidth = 0);
  // Registers a texture made in memory under `key` (replacing any texture of that key).
  void addTexture(Texture* texture, const std::string& key);
  Texture* getTextureForKey(const std::string& name) const;

  // A picture decoded away from the cache, for decoding on a worker thread
  // (decodeImage touches nothing shared) and adding on the main thread.
  struct Decoded {
    std::string name;
    std::string key;  // the full path, as addImage keys it
    RgbaImage image;
    bool opaque = false;
    bool measured = false;  // measure-only: only the size is known
    std::string error;      // why it failed, naming the file; empty when it worked
    // Set before decoding: a picture wider than this is read scaled down to it (the height
    // in proportion) and kept so (Texture::setStoredWidth); 0 reads it whole.
    int fitWidth = 0;
    int fullWidth = 0, fullHeight = 0;  // the picture's own size, when read scaled down
  };
  // Main thread: where `name` would be read from, at `fitWidth` as Decoded's.
  Decoded prepareImage(const std::string& name, int fitWidth = 0) const;
  // Any thread: reads and decodes the file `prepared` names, as addImage would.
  void decodeImage(Decoded& prepared) const;
  // Main thread: the texture of a decoded picture, added to the cache (the one the cache
  // has, when it has one already). Null, with the log line addImage gives, when it failed.
  Texture* addDecodedImage(Decoded&& decoded);

  void removeTextureForKey(const std::string& name);
  void removeTexture(Texture* texture);
  void removeAllTextures();
  // Drops the textures nothing else holds.
  void removeUnusedTextures();
  // Drops the pictures read from files that nothing else holds (they are read again when
  // next asked for); textures added from memory stay. Called when a scene goes.
  void removeUnusedPictures();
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
  PixelSource sourceFor(const std::string& name, const std::string& fullPath) const;

  struct Entry {
    RefPtr<Texture> texture;
    bool fromFile = false;
  };
  std::unordered_map<std::string, Entry> textures_;
  // Read by decodeImage on worker threads: set before any decoding starts.
  TextureKey key_;
  bool packedPremultiplied_ = false;
  bool measureOnly_ = false;
};

}  // namespace eng
