// Interface sheets: "ui", "ui2", "ui4", "ui5", "setting", "bottomADS", "popLayer", "popLayer1".
#include <cmath>

#include "art/Art.h"
#include "art/Kit.h"

namespace assetgen {

using namespace paint;
using paint::Icon;

// Paints back to front: a shadow, the framed panel, faint bubbles, then a gloss band. Margins,
// corner radius and border are fixed pixels while the picture scales with w and h, so it suits
// large sheets only. guideFrame uses it as its base layer.
void drawPopFrame(cairo_t* cr, double w, double h) {
  double bw = 14, r = 60;
  // The shadow has the panel's size but starts 8 pixels lower: it ends at h - 2 and the panel at h
  // - 10, so only a strip along the bottom shows.
  roundRect(cr, 4, 12, w - 8, h - 14, r);
  setColor(cr, alpha(hex(0x132A5C), 0.55));
  cairo_fill(cr);
  panel(cr, 4, 4, w - 8, h - 14, r, palette::kSkyTop, palette::kSkyBottom, palette::kFrameBlue, bw);
  // Soft bubbles in the frame's body.
  auto rng = rngFor("popframe");
  // The clip holds until the matching restore. Without the pair it would also cut the gloss band
  // below, which starts at x 18, outside the clipped area.
  cairo_save(cr);
  roundRect(cr, 20, 20, w - 40, h - 46, r - 14);
  cairo_clip(cr);
  for (int i = 0; i < 14; ++i) {
    // Centres may fall anywhere on the sheet, and the clip trims whatever crosses the inner edge.
    // The three values are drawn in this order, so reordering them changes the picture.
    double x = rng.range(0, w), y = rng.range(0, h), rr = rng.range(14, 60);
    circle(cr, x, y, rr);
    // The low opacity adds up where bubbles overlap: two layers give about 0.15 white instead of
    // 0.08.
    setColor(cr, Rgba{1, 1, 1, 0.08});
    cairo_fill(cr);
  }
  cairo_restore(cr);
  glossBand(cr, 18, 14, w - 36, 0.2 * h, r * 0.6);
}

// Centres an optional icon and an optional caption as one group on a candy button. A negative
// iconIndex means no icon and an empty caption means no text; either may be absent, and the other
// is then centred alone.
void captionButton(cairo_t* cr, double w, double h, Rgba base, const std::string& caption,
                   int iconIndex, double iconScale) {
  candyButton(cr, 2, 2, w - 4, h - 4, (h - 4) * 0.42, base);
  // Content is centred on the upper 88 percent of the button, not on its full height. With h = 104
  // the face is 88 high and cy is 46, while the middle of the sheet is 52.
  double face = (h - 4) * 0.88, cy = 2 + face / 2;
  Rgba dark = darken(base, 0.5);
  double iconS = face * iconScale;
  // The cap must equal the width limit handed to text() below, or the group would be centred for a
  // width other than the drawn one. A caption at the cap leaves 0.28 w for icon and gap together.
  double textW = caption.empty() ? 0 : std::min(textWidth(cr, caption, face * 0.52), w * 0.72);
  // The gap counts only when both icon and caption are there, so a lone item is not pushed off
  // centre.
  double gap = iconIndex >= 0 && !caption.empty() ? face * 0.12 : 0;
  double total = (iconIndex >= 0 ? iconS : 0) + gap + textW;
  // x is the group's left edge. With w = 400, an icon of 44, a gap of 10.56 and text 200 wide,
  // total is 254.56 and x is 72.72. The icon's centre is then 94.72 and the text's 227.28, leaving
  // 72.72 free on both sides.
  double x = w / 2 - total / 2;
  if (iconIndex >= 0) {
    icon(cr, static_cast<Icon>(iconIndex), x + iconS / 2, cy, iconS, palette::kWhite, dark);
    x += iconS + gap;
  }
  if (!caption.empty())
    text(cr, caption, x + textW / 2, cy, face * 0.52, palette::kWhite, dark, face * 0.05, w * 0.72);
}

// Draws a disc button that fits the shorter side. A negative iconIndex leaves the face bare, which
// the "more games" and "rate us" buttons use to lay their own picture on top.
void roundButton(cairo_t* cr, double w, double h, Rgba base, int iconIndex, double iconScale) {
  // The centre sits 2 pixels high to leave room for the shadow. On a 100 by 100 sheet r is 47 and
  // cy is 48; the shadow disc, 5 lower with radius 46, ends at y 99.
  double r = std::min(w, h) / 2 - 3, cx = w / 2, cy = h / 2 - 2;
  circle(cr, cx, cy + 5, r - 1);
  setColor(cr, darken(base, 0.5));
  cairo_fill(cr);
  circle(cr, cx, cy, r - 2);
  // The stroke below adds no path of its own, so it relies on fillVertical leaving this circle
  // current.
  fillVertical(cr, cy - r, cy + r, lighten(base, 0.35), darken(base, 0.1));
  setColor(cr, darken(base, 0.5));
  cairo_set_line_width(cr, std::max(2.0, 0.05 * r));
  cairo_stroke(cr);
  glossBand(cr, cx - r * 0.8, cy - r * 0.92, 1.6 * r, 1.5 * r, r * 0.7);
  if (iconIndex >= 0)
    icon(cr, static_cast<Icon>(iconIndex), cx, cy, 2 * r * iconScale, palette::kWhite,
         darken(base, 0.5));
}

namespace {

// The button helpers take a plain int so that a negative value can mean "no icon"; this turns an
// Icon into that form, and they cast it back.
int ic(Icon i) {
  return static_cast<int>(i);
}

// Draws both switch states with the same track, so swapping the two sheets moves only the knob and
// the word.
void toggle(cairo_t* cr, double w, double h, bool on) {
  Rgba base = on ? palette::kGreen : hex(0xA8B0BA);
  roundRect(cr, 3, 3, w - 6, h - 6, (h - 6) / 2);
  // Dark at the top and light at the bottom, the reverse of the raised buttons, which makes the
  // track look sunken.
  fillVertical(cr, 0, h, darken(base, 0.25), lighten(base, 0.1));
  setColor(cr, darken(base, 0.5));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // The word goes on the side the knob leaves free: left of the middle for ON, right of it for
  // OFF.
  text(cr, on ? "ON" : "OFF", on ? w * 0.36 : w * 0.64, h / 2, h * 0.42, palette::kWhite,
       darken(base, 0.5), 2);
  // The knob shares its centre with the track's rounded end. With w = 200 and h = 80 it sits at x
  // 160 when on and 40 when off, with radius 31 inside the track's 37.
  double kx = on ? w - h / 2 : h / 2;
  circle(cr, kx, h / 2 + 3, h / 2 - 9);
  setColor(cr, alpha(hex(0x000000), 0.25));
  cairo_fill(cr);
  glossyBall(cr, kx, h / 2, h / 2 - 9, hex(0xF4F6FA));
}

// A pill with an icon disc at the left and a caption in the rest. The square of side h at the left
// is kept for the disc, so w must be well above h + 24 or no width is left for the text.
void labelPlate(cairo_t* cr, double w, double h, const std::string& caption, Icon which) {
  panel(cr, 2, 2, w - 4, h - 4, (h - 4) / 2, palette::kCreamTop, palette::kCreamBottom,
        palette::kCreamEdge, 5);
  double s = h * 0.58;
  circle(cr, h * 0.55, h / 2, s * 0.62);
  fillStroke(cr, palette::kOrange, darken(palette::kOrange, 0.45), 3);
  icon(cr, which, h * 0.55, h / 2, s * 0.8, palette::kWhite, darken(palette::kOrange, 0.5));
  // With w = 400 and h = 100 the caption is centred at 244 with a limit of 276. It therefore stays
  // between 106 and 382, clear of the disc, which ends near x 91.
  text(cr, caption, h + (w - h) / 2 - 6, h / 2, h * 0.44, hex(0xFF9A1F), hex(0x7A3E08), 3,
       w - h - 24);
}

// Layers run back to front: rays, coins, box, bands, lid, lock, sparkles. Widths are mostly fixed
// pixels around the centre, while heights follow h.
void chest(cairo_t* cr, double w, double h) {
  double cx = w / 2;
  rays(cr, cx, h * 0.45, 40, w * 0.5, 16, 0, alpha(hex(0xFFF2A0), 0.7), 0.4);
  // Coins spilling out.
  auto rng = rngFor("chest");
  // Coins come before the box, so its front, starting at 0.45 h, hides their lower parts and they
  // seem to lie inside. The sparkles later draw from the same generator, so changing the number of
  // coins also moves them.
  for (int i = 0; i < 9; ++i)
    coin(cr, cx + rng.range(-150, 150), h * 0.34 + rng.range(-40, 30), rng.range(26, 34));
  // Box.
  roundRect(cr, cx - 190, h * 0.45, 380, h * 0.45, 26);
  fillVertical(cr, h * 0.45, h * 0.9, hex(0xC27A3A), hex(0x8A4E1E));
  setColor(cr, hex(0x4E2A0E));
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  for (double x : {cx - 120.0, cx + 120.0}) {
    cairo_rectangle(cr, x - 16, h * 0.45, 32, h * 0.45);
    fillStroke(cr, palette::kGold, hex(0x8A5A08), 4);
  }
  // Open lid.
  cairo_new_path(cr);
  // The lid is a crescent: an outer arch from left to right, then a flatter inner arch back. At
  // the centre the outer curve reaches 0.19 h and the inner 0.325 h, so the lid is 0.135 h thick
  // there.
  cairo_move_to(cr, cx - 200, h * 0.46);
  cairo_curve_to(cr, cx - 200, h * 0.1, cx + 200, h * 0.1, cx + 200, h * 0.46);
  cairo_line_to(cr, cx + 170, h * 0.4);
  cairo_curve_to(cr, cx + 170, h * 0.3, cx - 170, h * 0.3, cx - 170, h * 0.4);
  cairo_close_path(cr);
  fillStroke(cr, hex(0xD88A44), hex(0x4E2A0E), 7);
  roundRect(cr, cx - 34, h * 0.52, 68, 70, 12);
  fillStroke(cr, palette::kGold, hex(0x8A5A08), 5);
  icon(cr, Icon::Lock, cx, h * 0.52 + 36, 46, hex(0xFFF2B0), hex(0x8A5A08));
  for (int i = 0; i < 4; ++i)
    twinkle(cr, cx + rng.range(-220, 220), h * rng.range(0.1, 0.5), rng.range(14, 26),
            palette::kWhite);
}

// Four rounded tiles in a two by two grid of overall size s, centred on (cx, cy).
void moreGamesIcon(cairo_t* cr, double cx, double cy, double s) {
  for (int i = 0; i < 4; ++i) {
    // The remainder picks the column and the quotient the row: i = 2 gives left column, lower row.
    // Tiles of 0.4 s starting at -0.46 s and 0.06 s leave a middle gap of 0.12 s and equal outer
    // edges.
    double x = cx + (i % 2 ? 0.06 : -0.46) * s, y = cy + (i / 2 ? 0.06 : -0.46) * s;
    roundRect(cr, x, y, 0.4 * s, 0.4 * s, 0.1 * s);
    Rgba c = ballColor(i + 1);
    fillStroke(cr, lighten(c, 0.2), darken(c, 0.5), 0.05 * s);
  }
}

// The panel starts at y 60 so the ribbon, 150 high from the top edge, overhangs it. The ribbon
// must be drawn last to lie over the panel's border.
void goalCard(cairo_t* cr, double w, double h) {
  roundRect(cr, 10, 70, w - 20, h - 86, 50);
  setColor(cr, alpha(hex(0x132A5C), 0.5));
  cairo_fill(cr);
  panel(cr, 10, 60, w - 20, h - 90, 50, palette::kCreamTop, palette::kCreamBottom,
        palette::kCreamEdge, 12);
  ribbon(cr, w * 0.18, 0, w * 0.64, 150, palette::kRed, "GOAL!");
  // The level's own target, its picture and its ball colours are laid on by the game.
}

// A round, sorry face: drooping brows, a frown and a tear.
void failFace(cairo_t* cr, double w, double h) {
  const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 8;
  circle(cr, cx, cy + 4, r);
  setColor(cr, alpha(hex(0x132A5C), 0.35));
  cairo_fill(cr);
  circle(cr, cx, cy, r);
  cairo_new_path(cr);
  circle(cr, cx, cy, r);
  fillVertical(cr, cy - r, cy + r, hex(0xFFE27A), hex(0xF5B52E));
  circle(cr, cx, cy, r);
  setColor(cr, hex(0x8A5A12));
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  const Rgba ink = hex(0x5A3A10);
  for (int side : {-1, 1}) {
    circle(cr, cx + side * r * 0.36, cy - r * 0.12, r * 0.1);
    setColor(cr, ink);
    cairo_fill(cr);
    cairo_new_path(cr);
    // The side factor mirrors each brow. Its inner end is 0.1 r higher than its outer end, which
    // gives the sorry look; swapping the two heights would make the face angry.
    cairo_move_to(cr, cx + side * r * 0.52, cy - r * 0.36);
    cairo_line_to(cr, cx + side * r * 0.2, cy - r * 0.46);
    cairo_set_line_width(cr, 7);
    // The cap style stays set in the context, so the ends of the frown below are round too.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  // Cairo's y axis points down, so angles around 1.5 pi are the top of the circle. The arc peaks
  // at cy + 0.26 r and its ends drop to about cy + 0.46 r, which makes a frown.
  cairo_arc(cr, cx, cy + r * 0.62, r * 0.36, M_PI * 1.15, M_PI * 1.85);
  setColor(cr, ink);
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  cairo_new_path(cr);
  // The tear starts just under the right eye, whose lower edge is at cy - 0.02 r. The second curve
  // returns to the starting point, so the shape needs no explicit close.
  cairo_move_to(cr, cx + r * 0.36, cy + r * 0.02);
  cairo_curve_to(cr, cx + r * 0.26, cy + r * 0.2, cx + r * 0.3, cy + r * 0.3, cx + r * 0.36,
                 cy + r * 0.3);
  cairo_curve_to(cr, cx + r * 0.42, cy + r * 0.3, cx + r * 0.46, cy + r * 0.2, cx + r * 0.36,
                 cy + r * 0.02);
  setColor(cr, hex(0x6EC8FF));
  cairo_fill(cr);
}

// Stacks the popup frame, a dark inner board and a title ribbon. The order matters because each
// layer partly covers the one before.
void guideFrame(cairo_t* cr, double w, double h) {
  drawPopFrame(cr, w, h);
  // Inner board where the clips play.
  panel(cr, w * 0.06, h * 0.14, w * 0.88, h * 0.8, 40, hex(0x2E5C86), hex(0x1E3E62), hex(0x16304E),
        10);
  ribbon(cr, w * 0.22, h * 0.005, w * 0.56, 130, palette::kPurple, "HOW TO PLAY");
}

}  // namespace

// Ties each picture's file name to a function that paints it at whatever size it is handed. The
// names are lookup keys, so one changed here must change wherever the picture is requested.
void registerUiArt(ArtRegistry& reg) {
  // ui
  reg.add("button_play.png", [](cairo_t* cr, double w, double h) {
    captionButton(cr, w, h, palette::kGreen, "PLAY");
  });
  reg.add("button_replay.png", [](cairo_t* cr, double w, double h) {
    captionButton(cr, w, h, palette::kOrange, "REPLAY", ic(Icon::Replay));
  });
  reg.add("button_x1.png", [](cairo_t* cr, double w, double h) {
    captionButton(cr, w, h, palette::kGreen, "CLAIM");
  });
  reg.add("button_x2.png", [](cairo_t* cr, double w, double h) {
    captionButton(cr, w, h, palette::kPurple, "x2", ic(Icon::Camera));
  });
  reg.add("button_yes.png",
          [](cairo_t* cr, double w, double h) { captionButton(cr, w, h, palette::kGreen, "YES"); });
  reg.add("button_no.png",
          [](cairo_t* cr, double w, double h) { captionButton(cr, w, h, palette::kRed, "NO"); });
  reg.add("button_right.png", [](cairo_t* cr, double w, double h) {
    roundButton(cr, w, h, palette::kGreen, ic(Icon::Check), 0.6);
  });
  reg.add("how_to_play_btn.png", [](cairo_t* cr, double w, double h) {
    roundButton(cr, w, h, palette::kBlue, ic(Icon::Question), 0.62);
  });
  // ui2
  reg.add("pop_btn_close.png", [](cairo_t* cr, double w, double h) {
    roundButton(cr, w, h, palette::kRed, ic(Icon::Cross), 0.55);
  });
  reg.add("pop_btn_next.png", [](cairo_t* cr, double w, double h) {
    captionButton(cr, w, h, palette::kGreen, "NEXT", ic(Icon::Next));
  });
  reg.add("button_got_it.png", [](cairo_t* cr, double w, double h) {
    captionButton(cr, w, h, palette::kGreen, "GOT IT!", ic(Icon::Check));
  });
  reg.add("pop_btn_play.png", [](cairo_t* cr, double w, double h) {
    roundButton(cr, w, h, palette::kGreen, ic(Icon::Play), 0.5);
  });
  // Built from candyButton directly because captionButton would centre the icon. The height of
  // 0.44 h matches the face centre that captionButton uses.
  reg.add("pop_btn_add_bubble_2.png", [](cairo_t* cr, double w, double h) {
    candyButton(cr, 2, 2, w - 4, h - 4, (h - 4) * 0.42, palette::kOrange);
    // The price tag sits on the left (0.3 w); the right shows what the press gives.
    icon(cr, Icon::Check, w * 0.76, h * 0.44, h * 0.5, palette::kWhite,
         darken(palette::kOrange, 0.5));
  });
  reg.add("pop_gold.png",
          [](cairo_t* cr, double w, double h) { coin(cr, w / 2, h / 2, w / 2 - 3); });
  reg.add("pop_gold_bg_2.png", [](cairo_t* cr, double w, double h) {
    roundRect(cr, 3, 3, w - 6, h - 6, (h - 6) / 2);
    fillStroke(cr, alpha(hex(0x5A2A08), 0.75), alpha(hex(0x3A1A04), 0.9), 3);
  });
  reg.add("pop_layer_star_gray.png", [](cairo_t* cr, double w, double h) {
    glossyStar(cr, w / 2, h / 2, w * 0.46, hex(0xB8C0CC), hex(0x6A7280));
  });
  // Same centre and star radius as the gray one, so exchanging them causes no jump; only the glow
  // behind reaches further out.
  reg.add("pop_layer_star_green.png", [](cairo_t* cr, double w, double h) {
    glow(cr, w / 2, h / 2, w / 2, alpha(hex(0xFFF4A0), 0.6));
    glossyStar(cr, w / 2, h / 2, w * 0.46, palette::kGold, hex(0xB06000));
  });
  reg.add("pop_tips_add_bubble.png", [](cairo_t* cr, double w, double h) {
    rays(cr, w * 0.4, h / 2, 20, h * 0.6, 14, 0, alpha(hex(0xFFF6C0), 0.6), 0.4);
    // Even balls sit 30 below the middle and odd ones 30 above, in a zigzag. The step is fixed: at
    // w = 600 the centres run from 84 to 332, left of the "+5" at 480.
    for (int i = 0; i < 5; ++i)
      colourBall(cr, w * 0.14 + i * 62, h / 2 + (i % 2 ? -30 : 30), 46, i + 1);
    text(cr, "+5", w * 0.8, h / 2, 130, palette::kGreen, hex(0x1E5A0E), 7);
  });
  // ui4
  const std::pair<const char*, const char*> titles[] = {
      {"top_bg_word_rainbow_bubble.png", "RAINBOW BALL"},
      {"top_bg_word_aimline.png", "AIM LINE"},
      {"top_bg_word_fireball.png", "FIRE BALL"},
      {"top_bg_word_BombBall.png", "BOMB BALL"},
      {"top_bg_word_daily.png", "DAILY BONUS"}};
  for (const auto& [name, caption] : titles) {
    // A named copy is needed because a structured binding cannot be captured by a lambda before
    // C++20. Capturing it by value lets the painter outlive this loop pass.
    std::string cap = caption;
    reg.add(name,
            [cap](cairo_t* cr, double w, double h) { ribbon(cr, 0, 0, w, h, palette::kRed, cap); });
  }
  // chest already has the (cr, w, h) form, so it is passed as it is; helpers with further
  // parameters need a lambda to fix them.
  reg.add("daily_bonus.png", chest);
  // ui5: the free-booster orb
  reg.add("free_booster_bg.png", [](cairo_t* cr, double w, double h) {
    circle(cr, w / 2, h / 2, w / 2 - 4);
    fillStroke(cr, hex(0x1C3566), hex(0x0C1A38), 6);
  });
  // Shares its centre with the background disc and is 2 pixels smaller in radius, so at equal
  // sheet sizes a rim of the background stays visible.
  reg.add("free_booster_progress.png", [](cairo_t* cr, double w, double h) {
    circle(cr, w / 2, h / 2, w / 2 - 6);
    fillVertical(cr, 0, h, hex(0x8FF4FF), hex(0x1C8EE0));
    glow(cr, w / 2, h / 2, w * 0.4, alpha(palette::kWhite, 0.5));
  });
  reg.add("free_booster_round.png", [](cairo_t* cr, double w, double h) {
    for (int i = 0; i < 3; ++i) {
      // cairo_arc joins its start to any current point with a line, so each arc begins on an empty
      // path.
      cairo_new_path(cr);
      // Three arcs of 80 degrees with gaps of 40: 0 to 80, 120 to 200 and 240 to 320. The round
      // caps narrow the gaps slightly.
      cairo_arc(cr, w / 2, h / 2, w / 2 - 8, rad(120.0 * i), rad(120.0 * i + 80));
      setColor(cr, hex(0xFFE45C));
      cairo_set_line_width(cr, 10);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
    }
  });
  reg.add("free_booster_glass.png", [](cairo_t* cr, double w, double h) {
    circle(cr, w / 2, h / 2, w / 2 - 4);
    setColor(cr, alpha(hex(0xE8FBFF), 0.9));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    glossBand(cr, w * 0.15, h * 0.06, w * 0.7, h * 0.8, w * 0.3);
  });
  reg.add("free_booster_label_combo.png", [](cairo_t* cr, double w, double h) {
    text(cr, "COMBO", w / 2, h / 2, h * 0.7, palette::kGold, hex(0x8A2A08), 5, w - 10);
  });
  // Makes one label for each of 4, 5 and 6; the number in the file name and the one in the text
  // come from the same k.
  for (int k = 4; k <= 6; ++k) {
    std::string cap = "x" + std::to_string(k);
    reg.add("free_booster_label_x" + std::to_string(k) + ".png",
            [cap](cairo_t* cr, double w, double h) {
              text(cr, cap, w / 2, h / 2, h * 0.8, palette::kPink, hex(0x7A0E3A), 5, w - 8);
            });
  }
  // setting
  reg.add("setting_title.png", [](cairo_t* cr, double w, double h) {
    ribbon(cr, 0, 0, w, h, palette::kRed, "SETTINGS");
  });
  reg.add("button_music.png",
          [](cairo_t* cr, double w, double h) { labelPlate(cr, w, h, "MUSIC", Icon::Note); });
  reg.add("button_sound.png",
          [](cairo_t* cr, double w, double h) { labelPlate(cr, w, h, "SOUND", Icon::Speaker); });
  reg.add("controls_on.png", [](cairo_t* cr, double w, double h) { toggle(cr, w, h, true); });
  reg.add("controls_off.png", [](cairo_t* cr, double w, double h) { toggle(cr, w, h, false); });
  reg.add("button_message.png", [](cairo_t* cr, double w, double h) {
    captionButton(cr, w, h, palette::kBlue, "CONTACT", ic(Icon::Envelope));
  });
  reg.add("button_moregame.png", [](cairo_t* cr, double w, double h) {
    // The game writes "More Games" in the lower part; the icon sits above it.
    candyButton(cr, 2, 2, w - 4, h - 4, (h - 4) * 0.42, palette::kPurple);
    // The tiles span about 0.13 h to 0.47 h, which keeps the lower half free.
    moreGamesIcon(cr, w / 2, h * 0.3, h * 0.36);
  });
  reg.add("button_privacy.png", [](cairo_t* cr, double w, double h) {
    captionButton(cr, w, h, hex(0x7A8CA8), "PRIVACY POLICY", ic(Icon::Shield), 0.5);
  });
  reg.add("setting_back.png", [](cairo_t* cr, double w, double h) {
    roundButton(cr, w, h, palette::kOrange, ic(Icon::House), 0.55);
  });
  // bottomADS
  reg.add("map_item_video.png", [](cairo_t* cr, double w, double h) {
    // The dark base ends at h - 4 and the face at h - 12, so 8 pixels of it show as the button's
    // thickness.
    roundRect(cr, 6, 10, w - 12, h - 14, 40);
    setColor(cr, darken(palette::kPurple, 0.5));
    cairo_fill(cr);
    roundRect(cr, 6, 4, w - 12, h - 16, 40);
    fillVertical(cr, 0, h, lighten(palette::kPurple, 0.3), darken(palette::kPurple, 0.1));
    setColor(cr, darken(palette::kPurple, 0.5));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    glossBand(cr, 10, 8, w - 20, h - 24, 34);
  });
  reg.add("map_item_video_light.png", [](cairo_t* cr, double w, double h) {
    rays(cr, w / 2, h / 2, 10, w / 2, 12, 0, alpha(hex(0xFFF2A0), 0.85), 0.45);
  });
  reg.add("map_item_more_games.png", [](cairo_t* cr, double w, double h) {
    roundButton(cr, w, h, palette::kPurple, -1);
    moreGamesIcon(cr, w / 2, h * 0.4, w * 0.36);
  });
  reg.add("rate_us_btn.png", [](cairo_t* cr, double w, double h) {
    roundButton(cr, w, h, palette::kPink, -1);
    glossyStar(cr, w / 2, h * 0.42, w * 0.24, palette::kGold, hex(0xB06000));
    text(cr, "RATE", w / 2, h * 0.74, h * 0.2, palette::kWhite, hex(0x7A0E3A), 4);
  });
  reg.add("pop_btn_video_bubble.png", [](cairo_t* cr, double w, double h) {
    captionButton(cr, w, h, palette::kPurple, "+5 FREE", ic(Icon::Camera));
  });
  // popLayer, popLayer1
  reg.add("level_goal_tips.png", goalCard);
  reg.add("guide_bg.png", guideFrame);
  reg.add("fail_face.png", failFace);
}

}  // namespace assetgen
