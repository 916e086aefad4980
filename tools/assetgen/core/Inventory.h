#pragma once
// The resource inventory (assets/inventory.json): every name the game asks for, with its kind,
// where it goes and how big it is in design units.

#include <string>
#include <vector>

namespace assetgen {

struct ArmaturePart {
  std::string name;
  double w = 0, h = 0;
  // The stem of the atlas it is packed in; empty for the armature's own "<armature>0". A
  // picture that only one clip shows, on an atlas of its own, is read only when that clip
  // plays.
  std::string atlas;
};

// The stem of the atlas `part` of `armature` is packed in ("guide0", "guide_clip_18").
std::string atlasStem(const std::string& armature, const ArmaturePart& part);

struct Entry {
  std::string name;
  std::string kind;     // frame, picture, atlas, particle, armature, font, sound, music, sheet-...
  std::string sheet;    // frames and sheet files
  std::string folder;   // "<set>", "<set>/animation", "effect", "numbers", ...
  double w = 0, h = 0;  // design units (frames, pictures, atlases)
  int glyphW = 0, glyphH = 0, glyphCount = 0;
  std::string firstChar;
  std::vector<std::string> files;  // armatures: image, frame list, description
  std::vector<ArmaturePart> parts;
  std::vector<std::string> animations;  // armatures: what each index shows
  std::string pending;                  // why the file is not written yet (empty when it is)
  std::string role;
};

struct Inventory {
  std::vector<std::string> sheets;  // in the order the splash loads them
  std::vector<Entry> entries;

  std::vector<const Entry*> ofKind(const std::string& kind) const;
  std::vector<const Entry*> framesOf(const std::string& sheet) const;
};

bool loadInventory(const std::string& path, Inventory* out, std::string* error);

// The two resource sets and their scale (pixels per design unit).
struct ResourceSet {
  const char* name;
  double scale;
};
inline constexpr ResourceSet kResourceSets[] = {{"xhdpi", 0.5}, {"xxhdpi", 1.0}};

}  // namespace assetgen
