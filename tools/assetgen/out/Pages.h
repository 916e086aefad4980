#pragma once
// Texture pages: images packed onto one page with a sprite-frame plist beside it
// (frames/{frame,offset,rotated,sourceColorRect,sourceSize}, metadata/{format
// 2,size,textureFileName}).

#include <string>
#include <vector>

#include "art/Art.h"

namespace assetgen {

struct PageImage {
  std::string frameName;  // name in the plist
  std::string drawName;   // name in the art registry
  double w = 0, h = 0;    // design units
};

enum class PageFile {
  Png,     // <base>.png (armature textures, "%s0.png")
  Packed,  // <base>.pvr.ccz: the encrypted container the splash loads, premultiplied alpha
};

// Draws the images at `scale`, packs them and writes the page and <dir>/<base>.plist.
bool writePage(const ArtRegistry& art, const std::vector<PageImage>& images, double scale,
               const std::string& dir, const std::string& base, PageFile file, std::string* error);

// Draws one image at `scale` and writes it as a PNG or (for ".jpg" names) a JPEG.
bool writePicture(const ArtRegistry& art, const std::string& drawName, double w, double h,
                  double scale, const std::string& path, std::string* error);

// Largest page side we accept; texture units of every target handle it.
inline constexpr int kMaxPageSide = 4096;

}  // namespace assetgen
