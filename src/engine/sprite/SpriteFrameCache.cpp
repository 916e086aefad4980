/*
 * Keeps sprite frames in one map by name and, in a second map, the sheet each sheet-loaded frame
 * came from. File loading reads the records first and then passes them to addSpriteFrames, which
 * checks each against the texture. Every addition and removal must update both maps, or removing a
 * sheet would later drop a frame that is no longer its own.
 */
#include "engine/sprite/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/SheetReader.h"

namespace eng {
namespace {
constexpr const char* kTag = "SpriteFrameCache";
}

SpriteFrameCache& SpriteFrameCache::getInstance() {
  static auto* cache = new SpriteFrameCache();
  return *cache;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
  if (!frame) return;
  frames_[name] = frame;
  // Forgetting the sheet makes this frame independent: removing the sheet that once supplied the
  // name leaves it in place.
  sheetOfFrame_.erase(name);
}

void SpriteFrameCache::addSpriteFrames(const std::vector<SpriteFrameRecord>& records,
                                       Texture* texture, const std::string& sheetFile) {
  if (!texture) return;
  Size ts = texture->getContentSizeInPixels();
  for (const SpriteFrameRecord& r : records) {
    // A rotated frame covers its height across and its width down the sheet.
    float w = r.rotated ? r.rect.size.height : r.rect.size.width;
    // A rotated 40x100 frame takes 100 pixels across and 40 down, so at x = 0 it needs a texture
    // at least 100 wide.
    float h = r.rotated ? r.rect.size.width : r.rect.size.height;
    if (r.rect.origin.x < 0 || r.rect.origin.y < 0 || r.rect.size.width <= 0 ||
        r.rect.size.height <= 0 || r.rect.origin.x + w > ts.width ||
        r.rect.origin.y + h > ts.height) {
      ENG_LOGE(kTag, "frame \"%s\" of \"%s\" lies outside its %gx%g texture; skipped",
               r.name.c_str(), sheetFile.c_str(), ts.width, ts.height);
      continue;
    }
    // Without a usable source size the frame counts as untrimmed in size; its offset is still
    // passed on.
    Size source = r.sourceSize.width > 0 && r.sourceSize.height > 0 ? r.sourceSize : r.rect.size;
    frames_[r.name] = SpriteFrame::createWithTexture(texture, r.rect, r.rotated, r.offset, source);
    sheetOfFrame_[r.name] = sheetFile;
  }
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist,
                                               const std::string& textureFile) {
  Texture* t = TextureCache::getInstance().addImage(textureFile);
  if (!t) {
    ENG_LOGE(kTag, "frames of \"%s\" not added: texture \"%s\" missing", plist.c_str(),
             textureFile.c_str());
    return false;
  }
  return addSpriteFramesWithFile(plist, t);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture* texture) {
  if (!texture) return false;
  std::vector<SpriteFrameRecord> records;
  std::string error;
  if (!readSpriteSheet(plist, records, error)) {
    ENG_LOGE(kTag, "frame list \"%s\" not read: %s", plist.c_str(), error.c_str());
    return false;
  }
  addSpriteFrames(records, texture, plist);
  // Skipped records do not change the result: true means the list was read, not that every frame
  // was added.
  return true;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
  auto it = frames_.find(name);
  if (it == frames_.end()) {
    ENG_LOGW(kTag, "no sprite frame \"%s\"", name.c_str());
    return nullptr;
  }
  // The cache keeps its own reference, so a caller that stores the frame must hold one too.
  return it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
  frames_.erase(name);
  sheetOfFrame_.erase(name);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& sheetFile) {
  // Frames of the same name added since by another sheet or by hand stay.
  for (auto it = sheetOfFrame_.begin(); it != sheetOfFrame_.end();) {
    if (it->second == sheetFile) {
      // Erase here first: the key is borrowed from the sheet entry, which the next line destroys.
      frames_.erase(it->first);
      it = sheetOfFrame_.erase(it);
    } else {
      ++it;
    }
  }
}

void SpriteFrameCache::removeSpriteFrames() {
  frames_.clear();
  sheetOfFrame_.clear();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
  for (auto it = frames_.begin(); it != frames_.end();) {
    // A count of one is the cache's own reference.
    if (it->second->getReferenceCount() == 1) {
      sheetOfFrame_.erase(it->first);
      it = frames_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace eng
