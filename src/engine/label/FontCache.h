#pragma once
// Open TrueType fonts, shared by every label of the same file and size.

#include <map>
#include <string>
#include <utility>

struct _TTF_Font;

namespace eng {

class FontCache {
 public:
  static FontCache& getInstance();
  // The font of `file` (a resource name or a full path) at `size` pixels; null (logged
  // once per file) when it cannot be opened.
  _TTF_Font* get(const std::string& file, int size);
  // Closes every font (before the font library shuts down).
  void clear();

 private:
  FontCache() = default;
  std::map<std::pair<std::string, int>, _TTF_Font*> fonts_;
  std::map<std::string, bool> reportedMissing_;
};

}  // namespace eng
