/*
 * Splits picture loading in two: start() queues one entry per name, with a worker decoding those
 * not cached yet, and finish() turns the entries into textures in the same order.
 */
#include "engine/render/TextureBatch.h"

#include "engine/sched/Workers.h"

namespace eng {

void TextureBatch::start(const std::vector<std::string>& names, const std::vector<int>& fitWidths) {
  TextureCache& cache = TextureCache::getInstance();
  // Measuring reads only headers: quicker here than handing off.
  const bool handOff = !cache.isMeasureOnly() && Workers::getInstance().getThreadCount() > 0;
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    Pending p{name, i < fitWidths.size() ? fitWidths[i] : 0, {}};
    // With no future set, finish() goes through addImage, which returns the cached texture or
    // decodes there.
    if (handOff && !cache.getTextureForKey(name)) {
      TextureCache::Decoded d = cache.prepareImage(name, p.fitWidth);
      p.decoded = Workers::getInstance().run([d = std::move(d), &cache]() mutable {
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
    // get() blocks until that worker is done. An uncached name given twice may be decoded twice,
    // but both entries share the first one's texture.
    textures.push_back(p.decoded.valid() ? cache.addDecodedImage(p.decoded.get())
                                         : cache.addImage(p.name, p.fitWidth));
  }
  pending_.clear();
  return textures;
}

}  // namespace eng
