// Character-atlas images: one glyph per cell of the atlas's glyph size, in character order.
#include <string>

#include "art/Art.h"
#include "art/Kit.h"

namespace assetgen {

using namespace paint;

namespace {

// The cell of character i starts at gw * i, so with gw = 40 character 3 fills 120 to 160 and is
// centred on 140.
void atlas(cairo_t* cr, double gw, double gh, const std::string& chars, Rgba fill, Rgba edge) {
  for (size_t i = 0; i < chars.size(); ++i) {
    double cx = gw * (static_cast<double>(i) + 0.5);
    // A clip can only shrink, so without this save and the restore below the second cell would
    // meet the first one's clip and stay empty.
    cairo_save(cr);
    cairo_rectangle(cr, gw * static_cast<double>(i), 0, gw, gh);
    cairo_clip(cr);  // a glyph never bleeds into its neighbour's cell
    text(cr, std::string(1, chars[i]), cx, gh * 0.48, gh * 0.9, fill, edge, gh * 0.07, gw * 0.78);
    cairo_restore(cr);
  }
}

}  // namespace

void registerNumberArt(ArtRegistry& reg) {
  const std::string digits = "0123456789";
  reg.add("number_score.png", [digits](cairo_t* cr, double w, double h) {
    atlas(cr, w / 10, h, digits, hex(0xFFF066), hex(0xB8460A));
  });
  reg.add("number_shooter.png", [digits](cairo_t* cr, double w, double h) {
    atlas(cr, w / 10, h, digits, palette::kWhite, hex(0x1A3A70));
  });
  reg.add("number_vortex_bomb.png", [digits](cairo_t* cr, double w, double h) {
    atlas(cr, w / 10, h, digits, palette::kWhite, hex(0x8A1E18));
  });
  reg.add("number_play_target.png", [digits](cairo_t* cr, double w, double h) {
    // The slash precedes the digits here as it does in ASCII, making 11 cells. The divisor has to
    // equal the number of characters, or the glyphs drift out of their cells.
    atlas(cr, w / 11, h, "/" + digits, palette::kWhite, hex(0x6A3A08));
  });
}

}  // namespace assetgen
