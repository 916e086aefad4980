#pragma once
// Sprite-sheet frame lists ("*.plist" beside each "*.pvr.ccz"): the named rectangles of one
// texture, in the common layout of texture-packing tools, formats 2 and 3.
// Layout: docs/formats/sprite-frames.md.

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Value.h"
#include "engine/formats/RgbaImage.h"
#include "engine/math/Vec2.h"

namespace eng {

struct SpriteFrameInfo {
  std::string name;
  // Where the sprite lies in the texture, in pixels from the texture's top-left corner. The size
  // is the sprite's own upright size, also for a rotated frame.
  Rect rect;
  // Stored turned 90 degrees clockwise: the frame then covers rect.size.height pixels across and
  // rect.size.width pixels down, and must be turned back counter-clockwise when drawn.
  bool rotated = false;
  // Centre of the trimmed sprite minus centre of the untrimmed picture, in pixels, y up.
  Vec2 offset;
  // The untrimmed picture's size.
  Size originalSize;
  // Other names for the same frame (format 3).
  std::vector<std::string> aliases;
};

struct SpriteFrameList {
  int format = 2;  // 2 or 3: the key names used when written
  std::string textureFileName;
  std::string realTextureFileName;
  Size textureSize;
  std::vector<SpriteFrameInfo> frames;  // sorted by name
  // One message per frame (or alias) that was skipped, naming it and saying why.
  std::vector<std::string> problems;
};

// Reads a frame list from its property-list tree. False with `error` when the whole file is
// unusable (no frames dict, no metadata, no texture size, an unknown format); a single bad frame,
// such as one lying outside the texture, is left out, logged and listed in `problems`.
bool spriteFrameListFromValue(const Value& root, SpriteFrameList& out, std::string& error);
// The same from the file's text.
bool parseSpriteFrameList(std::string_view xml, SpriteFrameList& out, std::string& error);

// The property-list tree and text for `list`, in its format (2 or 3). Refused: another format,
// two frames or aliases with one name, a frame without a name.
bool spriteFrameListToValue(const SpriteFrameList& list, Value& out, std::string& error);
bool writeSpriteFrameList(const SpriteFrameList& list, std::string& out, std::string& error);

// Copies one frame's pixels out of its sheet, turned upright. False when the frame does not lie
// on whole pixels inside the sheet.
bool extractFrame(const RgbaImage& sheet, const SpriteFrameInfo& frame, RgbaImage& out);

}  // namespace eng
