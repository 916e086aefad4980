#pragma once
// Pictures decoded together away from the main thread and then added to the texture cache
// in the order given: a screen starts the batch while something else plays (the splash's
// logo) and finishes it when it needs the pictures. Decoding is the only part on the worker
// threads; making the textures and drawing them stay on the main thread. In a run that only
// measures pictures, or a build without worker threads, the work is done when it finishes.

#include <future>
#include <string>
#include <vector>

#include "engine/render/TextureCache.h"

namespace eng {

class TextureBatch {
 public:
  // Starts decoding every picture of `names` that the cache does not have yet; a picture
  // with a `fitWidths` entry above 0 is read no wider than it (TextureCache::Decoded).
  void start(const std::vector<std::string>& names, const std::vector<int>& fitWidths = {});
  // Waits for the pictures and adds them to the cache: their textures in the order started,
  // null for one that failed (logged by file name, as TextureCache::addImage logs it).
  std::vector<Texture*> finish();
  bool isStarted() const { return !pending_.empty(); }

 private:
  struct Pending {
    std::string name;
    int fitWidth = 0;
    std::future<TextureCache::Decoded> decoded;  // invalid: the cache has it, or decode here
  };
  std::vector<Pending> pending_;
};

}  // namespace eng
