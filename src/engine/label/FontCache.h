#pragma once
// Open TrueType fonts, shared by every label of the same file, size and outline. A font
// keeps one outline width for good: changing it empties the font's glyph cache, so labels
// drawn with and without an outline from one font would draw every glyph afresh each time.

#include <map>
#include <string>
#include <tuple>

struct _TTF_Font;

namespace eng {

class FontCache {
 public:
  static FontCache& getInstance();
  // The font of `file` (a resource name or a full path) at `size` pixels, its glyphs
  // thickened by `outline` pixels; null (logged once per file) when it cannot be opened.
  _TTF_Font* get(const std::string& file, int size, int outline = 0);
  // Closes every font (before the font library shuts down).
  void clear();

 private:
  FontCache() = default;
  std::map<std::tuple<std::string, int, int>, _TTF_Font*> fonts_;
  std::map<std::string, bool> reportedMissing_;
};

}  // namespace eng
