/*
 * Loads a frame list file and flattens it into records, one for each frame name and one for each
 * alias. Records are cleared first, so on failure the caller gets an empty list.
 */
#include "engine/sprite/SheetReader.h"

#include "engine/formats/SpriteFrameList.h"
#include "engine/io/FileUtils.h"

namespace eng {

bool readSpriteSheet(const std::string& plist, std::vector<SpriteFrameRecord>& records,
                     std::string& error) {
  records.clear();
  FileUtils& files = FileUtils::getInstance();
  if (files.fullPathForFilename(plist).empty()) {
    error = "not found";
    return false;
  }
  SpriteFrameList list;
  if (!parseSpriteFrameList(files.getStringFromFile(plist), list, error)) return false;
  for (const SpriteFrameInfo& f : list.frames) {
    records.push_back({f.name, f.rect, f.rotated, f.offset, f.originalSize});
    // An alias repeats the frame's geometry under another name.
    for (const std::string& alias : f.aliases)
      records.push_back({alias, f.rect, f.rotated, f.offset, f.originalSize});
  }
  return true;
}

}  // namespace eng
