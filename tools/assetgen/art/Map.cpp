// The "map" sheet: level buttons by result, the furthest-level arrow and the coin counter parts.
#include <cmath>

#include "art/Art.h"
#include "art/Kit.h"

namespace assetgen {

using namespace paint;

namespace {

// The layers go down from back to front: shadow, coloured rim, face, gloss, then the lock or the
// stars. The rim colour tests locked before stars, so a locked button stays grey whatever its star
// count. registerMapArt passes 0 stars with locked, which keeps the lock badge and the star row
// from being drawn over each other near the bottom edge.
void levelButton(cairo_t* cr, double w, double h, int stars, bool locked) {
  double cx = w / 2, cy = h * 0.46, r = w * 0.4;
  Rgba rim = locked ? hex(0x8A94A2) : stars > 0 ? hex(0xFFB81E) : hex(0x3E8EF0);
  Rgba face = locked ? hex(0xC4CAD2) : hex(0xFFFFFF);
  // The shadow is the same circle moved 7 down, so just a crescent of it stays visible once the
  // rim is painted on top.
  circle(cr, cx, cy + 7, r);
  setColor(cr, alpha(hex(0x102040), 0.45));
  cairo_fill(cr);
  circle(cr, cx, cy, r);
  fillVertical(cr, cy - r, cy + r, lighten(rim, 0.35), darken(rim, 0.15));
  setColor(cr, darken(rim, 0.55));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  circle(cr, cx, cy, r * 0.76);
  // The gradient runs over the rim's radius, not the smaller face's, so the face at 0.76 r uses
  // the stretch from 12% to 88% of it. The path survives the fill, and the stroke below outlines
  // it.
  fillVertical(cr, cy - r, cy + r, face, darken(face, 0.12));
  setColor(cr, alpha(darken(rim, 0.5), 0.7));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  glossBand(cr, cx - r * 0.7, cy - r * 0.85, 1.4 * r, 1.2 * r, r * 0.6);
  if (locked) {
    circle(cr, cx, h * 0.84, 17);
    fillStroke(cr, hex(0x6A7482), hex(0x3A424E), 2.5);
    icon(cr, Icon::Lock, cx, h * 0.84, 24, hex(0xE8ECF0), hex(0x3A424E));
  }
  // Earned stars along the bottom edge, the middle one a little higher.
  for (int i = 0; i < stars; ++i) {
    // Stars stand 34 apart, centred on cx: three give offsets -34, 0 and 34, two give -17 and 17,
    // one gives 0. The 8 lift applies just to a full set of three.
    double sx = cx + (i - (stars - 1) / 2.0) * 34, sy = h * 0.86 - (stars == 3 && i == 1 ? 8 : 0);
    glossyStar(cr, sx, sy, 17, palette::kGold, hex(0xA05A00));
  }
}

// A round gold button with an arrow pointing to where the current level is.
void currentLevelButton(cairo_t* cr, double w, double h, bool up) {
  // The settings button passes an icon number in this last place; here it is -1 and the arrow is
  // drawn by the path below.
  roundButton(cr, w, h, palette::kGold, -1);
  // y grows downward, so dir 1 puts the tip at cy + s and the tail at cy - s, and -1 mirrors both.
  const double cx = w / 2, cy = h / 2 - 2, s = std::min(w, h) * 0.26, dir = up ? -1 : 1;
  cairo_new_path(cr);
  cairo_move_to(cr, cx, cy + dir * s);
  cairo_line_to(cr, cx + s, cy);
  cairo_line_to(cr, cx + s * 0.4, cy);
  cairo_line_to(cr, cx + s * 0.4, cy - dir * s);
  cairo_line_to(cr, cx - s * 0.4, cy - dir * s);
  cairo_line_to(cr, cx - s * 0.4, cy);
  cairo_line_to(cr, cx - s, cy);
  cairo_close_path(cr);
  fillStroke(cr, palette::kWhite, darken(palette::kGold, 0.5), 5);
}

void indicator(cairo_t* cr, double w, double h) {
  // Points down at the button; the anchor is its bottom centre.
  double cx = w / 2;
  cairo_new_path(cr);
  cairo_move_to(cr, cx, h - 4);
  cairo_line_to(cr, w - 6, h * 0.5);
  cairo_line_to(cr, cx + 18, h * 0.5);
  cairo_line_to(cr, cx + 18, 6);
  cairo_line_to(cr, cx - 18, 6);
  cairo_line_to(cr, cx - 18, h * 0.5);
  cairo_line_to(cr, 6, h * 0.5);
  cairo_close_path(cr);
  fillVertical(cr, 0, h, hex(0xFFE070), hex(0xFF8A1E));
  setColor(cr, hex(0x7A3A08));
  cairo_set_line_width(cr, 5);
  // Round joins keep the wide outline from growing a spike past the sharp tip, which is 4 units
  // from the picture's edge.
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

}  // namespace

void registerMapArt(ArtRegistry& reg) {
  reg.add("level_btn.png",
          [](cairo_t* cr, double w, double h) { levelButton(cr, w, h, 0, false); });
  // s is captured by value, since a painter that is kept outlives the loop variable.
  for (int s = 1; s <= 3; ++s)
    reg.add("level_btn_" + std::to_string(s) + ".png",
            [s](cairo_t* cr, double w, double h) { levelButton(cr, w, h, s, false); });
  reg.add("level_btn_off.png",
          [](cairo_t* cr, double w, double h) { levelButton(cr, w, h, 0, true); });
  reg.add("map_item_indicate.png", indicator);
  reg.add("map_item_setting.png", [](cairo_t* cr, double w, double h) {
    roundButton(cr, w, h, palette::kBlue, static_cast<int>(Icon::Gear), 0.58);
  });
  reg.add("map_number_bg.png", [](cairo_t* cr, double w, double h) {
    // A corner radius of half the height turns the rectangle into a pill.
    roundRect(cr, 4, 6, w - 8, h - 10, (h - 10) / 2);
    fillStroke(cr, alpha(hex(0x0E1E4A), 0.7), hex(0xFFC83A), 5);
  });
  // A button of its own on the counter's right end, so it can be greyed out.
  reg.add("map_coin_plus.png", [](cairo_t* cr, double w, double h) {
    roundRect(cr, 3, 3, w - 6, h - 6, 12);
    fillStroke(cr, palette::kGreen, darken(palette::kGreen, 0.5), 3);
    icon(cr, Icon::Plus, w / 2, h / 2, 28, palette::kWhite, darken(palette::kGreen, 0.5));
  });
  reg.add("map_btn_current_up.png",
          [](cairo_t* cr, double w, double h) { currentLevelButton(cr, w, h, true); });
  reg.add("map_btn_current_down.png",
          [](cairo_t* cr, double w, double h) { currentLevelButton(cr, w, h, false); });
  reg.add("map_item_coin.png",
          [](cairo_t* cr, double w, double h) { coin(cr, w / 2, h / 2, w / 2 - 3); });
  reg.add("map_coin.png",
          [](cairo_t* cr, double w, double h) { coin(cr, w / 2, h / 2, w / 2 - 3); });
}

}  // namespace assetgen
