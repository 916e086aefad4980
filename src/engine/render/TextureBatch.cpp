#include "engine/render/TextureBatch.h"

#include "engine/sched/Workers.h"

namespace eng {

void TextureBatch::start(const std::vector<std::string>& names) {
  TextureCache& cache = TextureCache::getInstance();
  // Measuring reads only headers: quicker here than handing off.
  const bool handOff = !cache.isMeasureOnly() && Workers::getInstance().getThreadCount() > 0;
  for (const std::string& name : names) {
    Pending p{name, {}};
    if (handOff && !cache.getTextureForKey(name)) {
      p.decoded = Workers::getInstance().run([d = cache.prepareImage(name), &cache]() mutable {
        cache.decodeImage(d);
        return std::move(d);
      });
    }
    pending_.push_back(std::move(p));
  }
}

std::vector<Texture*> TextureBatch::finish() {
  TextureCache& cache = TextureCache::getInstance();
  std::vector<Texture*> textures;
  textures.reserve(pending_.size());
  for (Pending& p : pending_) {
    textures.push_back(p.decoded.valid() ? cache.addDecodedImage(p.decoded.get())
                                         : cache.addImage(p.name));
  }
  pending_.clear();
  return textures;
}

}  // namespace eng
