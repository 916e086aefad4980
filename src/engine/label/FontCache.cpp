/*
 * Opens fonts on first request and hands out the same TTF_Font for each later request with equal
 * file, size and outline. The cache owns the fonts, so pointers from get() must not be closed by
 * callers or used after clear().
 */
#include "engine/label/FontCache.h"

#include <SDL_ttf.h>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace eng {

FontCache& FontCache::getInstance() {
  static auto* cache = new FontCache();
  return *cache;
}

TTF_Font* FontCache::get(const std::string& file, int size, int outline) {
  if (size <= 0 || outline < 0) return nullptr;
  auto key = std::make_tuple(file, size, outline);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    ENG_LOGE("Font", "cannot start the font library: %s", TTF_GetError());
    return nullptr;
  }
  std::string path = FileUtils::getInstance().fullPathForFilename(file);
  TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), size);
  if (!font) {
    // A failure is logged once per file name, whatever the size, until clear() resets it.
    if (!reportedMissing_[file])
      ENG_LOGE("Font", "cannot open font \"%s\": %s", file.c_str(),
               path.empty() ? "not found" : TTF_GetError());
    reportedMissing_[file] = true;
    return nullptr;
  }
  // The outline is a setting of the font object itself, hence its place in the key.
  if (outline > 0) TTF_SetFontOutline(font, outline);
  fonts_[key] = font;
  return font;
}

void FontCache::clear() {
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  fonts_.clear();
  reportedMissing_.clear();
}

}  // namespace eng
