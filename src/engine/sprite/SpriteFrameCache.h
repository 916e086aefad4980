#pragma once
// Sprite frames by name. Sheets add all their frames at once and can be taken out again
// by the sheet's file name.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/sprite/SpriteFrame.h"

namespace eng {

// One frame of a sheet's frame list, in texture pixels.
struct SpriteFrameRecord {
  std::string name;
  Rect rect;
  bool rotated = false;
  Vec2 offset;
  Size sourceSize;
};

class SpriteFrameCache {
 public:
  static SpriteFrameCache& getInstance();

  // Adds (or replaces) one frame under `name`.
  void addSpriteFrame(SpriteFrame* frame, const std::string& name);
  // Adds the frames of a sheet on `texture`; `sheetFile` names the sheet for
  // removeSpriteFramesFromFile. A record that does not fit on the texture is skipped with
  // a log line.
  void addSpriteFrames(const std::vector<SpriteFrameRecord>& records, Texture* texture,
                       const std::string& sheetFile);
  // Reads the frame list `plist` and adds its frames on the texture of `textureFile`
  // (through the texture cache). False, with a log line, when either cannot be read.
  bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
  bool addSpriteFramesWithFile(const std::string& plist, Texture* texture);

  // Null (with a log line) when there is no frame of that name.
  SpriteFrame* getSpriteFrameByName(const std::string& name) const;
  bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }

  void removeSpriteFrameByName(const std::string& name);
  void removeSpriteFramesFromFile(const std::string& sheetFile);
  void removeSpriteFrames();
  // Drops the frames nothing else holds.
  void removeUnusedSpriteFrames();
  size_t getSpriteFrameCount() const { return frames_.size(); }

 private:
  SpriteFrameCache() = default;
  std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
  std::unordered_map<std::string, std::string> sheetOfFrame_;  // frames added by a sheet
};

}  // namespace eng
