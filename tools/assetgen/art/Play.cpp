// The "play" and "play2" sheets: the top bar, score bar, launcher, booster buttons and balls, and
// the wide grass and bucket pieces at the bottom of the field.
#include <array>
#include <cmath>

#include "art/Art.h"
#include "art/Kit.h"

namespace assetgen {

using namespace paint;
using paint::Icon;

namespace {

// The y axis points down, so the outline drops to h - 40 at both sides and reaches its lowest
// point, h - 6, in the middle. The two curves mirror each other about w / 2; a control point
// changed in one needs the same change in the other.
void topBar(cairo_t* cr, double w, double h) {
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 0);
  cairo_line_to(cr, w, 0);
  // A gentle dip in the middle; the bar stays above the top row of balls.
  cairo_line_to(cr, w, h - 40);
  cairo_curve_to(cr, w * 0.75, h - 26, w * 0.62, h - 6, w / 2, h - 6);
  cairo_curve_to(cr, w * 0.38, h - 6, w * 0.25, h - 26, 0, h - 40);
  cairo_close_path(cr);
  // fillVertical leaves the path in place, so the two strokes below can outline the same shape
  // without building it again.
  fillVertical(cr, 0, h, hex(0x3E6FD6), hex(0x23449A));
  setColor(cr, hex(0xFFC83A));
  cairo_set_line_width(cr, 10);
  // Keeps the path for the thinner line on top. A 3-wide brown line over a 10-wide gold one leaves
  // 3.5 of gold showing on either side.
  cairo_stroke_preserve(cr);
  setColor(cr, hex(0x8A5A08));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  auto rng = rngFor("topbar");
  for (int i = 0; i < 30; ++i) {
    circle(cr, rng.range(0, w), rng.range(0, h - 50), rng.range(6, 22));
    setColor(cr, Rgba{1, 1, 1, 0.07});
    cairo_fill(cr);
  }
  cairo_rectangle(cr, 0, 0, w, 40);
  fillVertical(cr, 0, 40, Rgba{1, 1, 1, 0.18}, Rgba{1, 1, 1, 0});
  // The fill above keeps its rectangle as the current path; dropping it stops it from joining
  // whatever is drawn next.
  cairo_new_path(cr);
}

void targetBadge(cairo_t* cr, double w, double h) {
  double cx = w / 2, cy = h / 2;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // The scale turns the circle into an ellipse with the proportions of the picture. It is undone
  // before painting, so that gradients and line widths are measured in plain picture units; a line
  // stroked under the scale would differ in thickness between the top and the sides.
  cairo_scale(cr, 1, h / w);
  circle(cr, 0, 4, w / 2 - 4);
  cairo_restore(cr);
  setColor(cr, alpha(hex(0x0E1E4A), 0.5));
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1, h / w);
  circle(cr, 0, 0, w / 2 - 6);
  cairo_restore(cr);
  fillVertical(cr, 0, h, palette::kCreamTop, palette::kCreamBottom);
  setColor(cr, hex(0xFFC83A));
  // The rim lies 6 inside the left and right edges and half of this line is 4.5, so 1.5 stays
  // clear and the line is not cut off.
  cairo_set_line_width(cr, 9);
  cairo_stroke_preserve(cr);
  setColor(cr, hex(0x8A5A08));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // A darker plate for the remaining-count label under the symbol.
  roundRect(cr, cx - 50, cy + 26, 100, 44, 20);  // the label sits 48 below the centre
  setColor(cr, alpha(hex(0x6A4A1A), 0.35));
  cairo_fill(cr);
}

void fireBall(cairo_t* cr, double cx, double cy, double r) {
  glow(cr, cx, cy, r, alpha(hex(0xFFB040), 0.7));
  for (int i = 0; i < 3; ++i) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The three flames are turned by -40, 0 and 40 degrees around the ball's centre, which the
    // translate has made the origin. They come before glossyBall so that the ball lies over them.
    cairo_rotate(cr, rad(-40 + 40 * i));
    drawFlame(cr, 0, -0.3 * r, 0.7 * r, 0.8 * r, 0.3 * (i - 1));
    cairo_restore(cr);
  }
  glossyBall(cr, cx, cy + 0.1 * r, 0.62 * r, hex(0xFF6A1A));
  drawFlame(cr, cx, cy + 0.45 * r, 0.5 * r, 0.6 * r, 0.1);
}

void rainbowBall(cairo_t* cr, double cx, double cy, double r) {
  glow(cr, cx, cy, r, alpha(palette::kWhite, 0.6));
  cairo_save(cr);
  circle(cr, cx, cy, 0.7 * r);
  // The wedges below are cut with the larger radius r and this clip gives them their round edge at
  // 0.7 r. cairo_clip also empties the path, so the first wedge starts clean.
  cairo_clip(cr);
  for (int i = 0; i < 5; ++i) {
    cairo_move_to(cr, cx, cy);
    // Five wedges of 72 degrees make the full circle. The first runs from -90, straight up, to
    // -18, and the last ends at 270, which is straight up again.
    cairo_arc(cr, cx, cy, r, rad(-90 + 72.0 * i), rad(-18 + 72.0 * i));
    cairo_close_path(cr);
    setColor(cr, ballColor(i + 1));
    cairo_fill(cr);
  }
  cairo_restore(cr);
  glossyBall(cr, cx, cy, 0.7 * r, Rgba{1, 1, 1, 0.0});
  glossBand(cr, cx - 0.5 * r, cy - 0.66 * r, r, 0.7 * r, 0.3 * r);
  // The outline waits until the clip is gone, because the clip would cut away the outer half of
  // the line.
  circle(cr, cx, cy, 0.7 * r);
  setColor(cr, hex(0x3A2458));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  twinkle(cr, cx + 0.45 * r, cy - 0.5 * r, 0.22 * r, palette::kWhite);
}

// The button is laid out from the width alone. With w = 120 the radius is 56, the centre is at y =
// 60 and the dark lip, 8 lower, ends at 124, so the picture has to be at least w + 4 high.
void boosterButton(cairo_t* cr, double w, double, Rgba base, int which) {
  double r = w / 2 - 4, cx = w / 2, cy = r + 4;
  circle(cr, cx, cy + 8, r);
  setColor(cr, darken(base, 0.55));
  cairo_fill(cr);
  circle(cr, cx, cy, r);
  fillVertical(cr, cy - r, cy + r, lighten(base, 0.3), darken(base, 0.1));
  setColor(cr, darken(base, 0.55));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  // Socket where the charge fill or the booster picture shows.
  circle(cr, cx, cy, 0.74 * r);
  fillStroke(cr, alpha(hex(0x101830), 0.55), alpha(hex(0x000000), 0.3), 3);
  if (which == 0) {
    cairo_save(cr);
    // The booster is drawn at full strength into a group and then painted once at a quarter
    // opacity. Fading its layers one by one would let the lower ones show through where they
    // overlap.
    cairo_push_group(cr);
    fireBall(cr, cx, cy, 0.6 * r);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.25);
    cairo_restore(cr);
  } else if (which == 1) {
    cairo_save(cr);
    cairo_push_group(cr);
    drawBomb(cr, cx, cy + 4, 0.5 * r, hex(0x3A3F4A));
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.25);
    cairo_restore(cr);
  } else {
    for (int i = 0; i < 5; ++i) {
      // Five dots climb from the lower left, 0.4 r out from the centre on both axes, to the upper
      // right.
      circle(cr, cx - 0.4 * r + i * 0.2 * r, cy + 0.4 * r - i * 0.2 * r, 0.07 * r);
      setColor(cr, palette::kWhite);
      cairo_fill(cr);
    }
  }
  glossBand(cr, cx - 0.85 * r, cy - 0.95 * r, 1.7 * r, 1.4 * r, 0.7 * r);
}

void shooterBase(cairo_t* cr, double w, double h) {
  double cx = w / 2;
  // A stone dais; its centre is the centre of the swap area, the moves plate in the middle.
  cairo_save(cr);
  cairo_translate(cr, cx, h * 0.62);
  cairo_scale(cr, 1, 0.42);
  // The scale also applies to the offset, so dividing by 0.42 makes the shadow sit exactly 8
  // picture units lower.
  circle(cr, 0, 8 / 0.42, w / 2 - 4);
  cairo_restore(cr);
  setColor(cr, alpha(hex(0x1A2A10), 0.4));
  cairo_fill(cr);
  roundRect(cr, 14, h * 0.22, w - 28, h * 0.6, 60);
  fillVertical(cr, h * 0.22, h * 0.82, hex(0xC9D3DE), hex(0x7C8A9A));
  setColor(cr, hex(0x3E4A58));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, h * 0.26);
  cairo_scale(cr, 1, 0.3);
  circle(cr, 0, 0, w / 2 - 18);
  cairo_restore(cr);
  fillVertical(cr, 0, h * 0.4, hex(0xEEF3F8), hex(0xB8C4D0));
  setColor(cr, hex(0x3E4A58));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  roundRect(cr, cx - 62, h * 0.44, 124, 76, 26);
  fillStroke(cr, hex(0x243246), hex(0x101820), 4);
  // The step of 2 visits -1 and 1 and skips 0, which gives one stud on each side of the plate, 46
  // beyond its edges.
  for (int s = -1; s <= 1; s += 2) {
    circle(cr, cx + s * 108, h * 0.56, 10);
    fillStroke(cr, hex(0xFFC83A), hex(0x8A5A08), 2);
  }
}

void aimArrow(cairo_t* cr, double w, double h) {
  double cx = w / 2;
  for (int i = 0; i < 5; ++i) {
    // Dots are placed upwards from the bottom edge, smaller and fainter as they go: the last is at
    // h - 160 with radius 6.6 and opacity 0.58. The arrowhead is placed from the top edge, so a
    // change of height alters the gap between the two.
    double y = h - 24 - i * 34;
    circle(cr, cx, y, 9 - i * 0.6);
    fillStroke(cr, alpha(palette::kWhite, 0.9 - i * 0.08), alpha(hex(0x1A3A70), 0.7), 2);
  }
  cairo_move_to(cr, cx, 4);
  cairo_line_to(cr, cx + w / 2 - 4, 58);
  cairo_line_to(cr, cx, 44);
  cairo_line_to(cr, cx - w / 2 + 4, 58);
  cairo_close_path(cr);
  fillStroke(cr, palette::kWhite, hex(0x1A3A70), 3);
}

void swapArrows(cairo_t* cr, double w, double h) {
  double cx = w / 2, cy = h / 2, r = w / 2 - 12;
  for (int k = 0; k < 2; ++k) {
    // The arcs run from 20 to 150 and from 200 to 330 degrees, which leaves two gaps of 50 degrees
    // for the heads.
    double a0 = rad(180.0 * k + 20), a1 = rad(180.0 * k + 150);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, a0, a1);
    setColor(cr, hex(0x1A3A70));
    cairo_set_line_width(cr, 12);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke_preserve(cr);
    setColor(cr, palette::kWhite);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // With y pointing down the arc is drawn clockwise, so a quarter turn added to its end angle
    // gives the direction of travel. The tip goes 14 ahead that way, and the other two corners,
    // 2.2 radians (about 126 degrees) to either side, fall behind it.
    double ax = cx + r * std::cos(a1), ay = cy + r * std::sin(a1), t = a1 + kPi / 2;
    cairo_move_to(cr, ax + 14 * std::cos(t), ay + 14 * std::sin(t));
    cairo_line_to(cr, ax + 12 * std::cos(t + 2.2), ay + 12 * std::sin(t + 2.2));
    cairo_line_to(cr, ax + 12 * std::cos(t - 2.2), ay + 12 * std::sin(t - 2.2));
    cairo_close_path(cr);
    fillStroke(cr, palette::kWhite, hex(0x1A3A70), 2.5);
  }
}

void grassHill(cairo_t* cr, double w, double h) {
  cairo_new_path(cr);
  cairo_move_to(cr, 0, h * 0.3);
  cairo_curve_to(cr, w * 0.2, h * 0.12, w * 0.35, h * 0.05, w * 0.5, h * 0.06);
  cairo_curve_to(cr, w * 0.65, h * 0.05, w * 0.8, h * 0.12, w, h * 0.3);
  cairo_line_to(cr, w, h);
  cairo_line_to(cr, 0, h);
  cairo_close_path(cr);
  fillVertical(cr, 0, h, hex(0x8EE05A), hex(0x3F9E2E));
  setColor(cr, hex(0x2E7A22));
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  auto rng = rngFor("grass");
  // Blades along the ridge.
  for (int i = 0; i < 160; ++i) {
    double x = rng.range(0, w), t = x / w;
    // This sine follows the curved outline closely without solving it: 0.3 h at the sides and 0.05
    // h in the middle, against 0.3 h and 0.06 h. If the outline changes, this and the flower line
    // below must follow, or blades will float or sink.
    double ridge = h * (0.3 - 0.25 * std::sin(t * kPi)) + 2;
    double bh = rng.range(14, 34);
    cairo_move_to(cr, x - 5, ridge + 6);
    cairo_line_to(cr, x + rng.range(-6, 6), ridge - bh);
    cairo_line_to(cr, x + 5, ridge + 6);
    cairo_close_path(cr);
    setColor(cr, i % 3 ? hex(0x6FCB45) : hex(0x9BE870));
    cairo_fill(cr);
  }
  for (int i = 0; i < 26; ++i) {
    double x = rng.range(30, w - 30), t = x / w;
    // The same curve, set 0.06 h lower, keeps flower centres below the ridge. In the middle of the
    // hill they fall between 0.11 h and 0.51 h.
    double y = h * (0.36 - 0.25 * std::sin(t * kPi)) + rng.range(0, h * 0.4);
    Rgba c = ballColor(1 + i % 5);
    for (int p = 0; p < 5; ++p)
      circle(cr, x + 7 * std::cos(rad(72.0 * p)), y + 7 * std::sin(rad(72.0 * p)), 6);
    // The five petals have gathered in one path by now, so the flower is painted in a single call.
    fillUnion(cr, lighten(c, 0.35), darken(c, 0.3), 1);
    circle(cr, x, y, 4);
    setColor(cr, hex(0xFFF2A0));
    cairo_fill(cr);
  }
}

// Design x of the bucket dividers (each 10 wide); the picture spans x 0..1536 at the bottom.
constexpr std::array<double, 10> kDividers = {220, 420, 430, 640, 650, 870, 880, 1095, 1105, 1305};
// Indexed by bucket, like bucketColour; bucket k lies between kDividers[2 * k] and kDividers[2 * k
// + 1].
constexpr std::array<int, 5> kBonus = {200, 500, 1000, 500, 200};

// k must be 0 to 4, as there is no range check.
Rgba bucketColour(int k) {
  static const Rgba c[5] = {hex(0x4AA8F0), hex(0x62CC3A), hex(0xFFB21E), hex(0x62CC3A),
                            hex(0x4AA8F0)};
  return c[k];
}

void bucketsBack(cairo_t* cr, double w, double h) {
  // Ground on both sides.
  for (auto [x0, x1] : {std::array<double, 2>{0, 215}, {1310, w}}) {
    // The ground stops at 215 and resumes at 1310, the outer faces of the first and last dividers
    // (220 - 5 and 1305 + 5). These positions are not scaled to w.
    cairo_rectangle(cr, x0, h * 0.35, x1 - x0, h * 0.65);
    fillVertical(cr, h * 0.35, h, hex(0x6FCB45), hex(0x3F8E2E));
    cairo_new_path(cr);
  }
  for (int k = 0; k < 5; ++k) {
    // Half a divider's width is taken off at each end to get the open space: bucket 0 runs from
    // 225 to 415.
    double x0 = kDividers[2 * k] + 5, x1 = kDividers[2 * k + 1] - 5;
    roundRect(cr, x0, 24, x1 - x0, h - 20, 18);
    fillVertical(cr, 20, h, darken(bucketColour(k), 0.35), darken(bucketColour(k), 0.6));
    // Without this the first stripe would be added to the bucket's path and the tint would cover
    // the whole bucket.
    cairo_new_path(cr);
    // Back wall stripes.
    for (int i = 0; i < 4; ++i) {
      cairo_rectangle(cr, x0 + 12, 60 + i * 56, x1 - x0 - 24, 20);
      setColor(cr, alpha(bucketColour(k), 0.25));
      cairo_fill(cr);
    }
  }
}

void bucketsFront(cairo_t* cr, double, double h) {
  // Posts at the divider positions (pairs between buckets), from the top of the dividers down.
  for (size_t i = 0; i < kDividers.size(); ++i) {
    // An odd index closes one bucket and the next index opens its neighbour, so they share a post:
    // 420 and 430 give 415 to 435. Index 0 and index 9 have no partner and give single posts, for
    // six posts in all.
    bool pairLeft = i % 2 == 1 && i + 1 < kDividers.size();
    if (i % 2 == 0 && i > 0) continue;  // drawn with its pair
    double x0 = kDividers[i] - 5, x1 = pairLeft ? kDividers[i + 1] + 5 : kDividers[i] + 5;
    roundRect(cr, x0 - 6, 14, x1 - x0 + 12, h - 14, 10);
    fillVertical(cr, 14, h, hex(0xFFE27A), hex(0xD89A1E));
    setColor(cr, hex(0x7A4A08));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    circle(cr, (x0 + x1) / 2, 24, (x1 - x0) / 2 + 9);
    fillStroke(cr, hex(0xFFF2B0), hex(0x7A4A08), 4);
  }
  for (int k = 0; k < 5; ++k) {
    double x0 = kDividers[2 * k] + 5, x1 = kDividers[2 * k + 1] - 5, cx = (x0 + x1) / 2;
    // The posts reach 6 past their dividers, so a front inset by 6 meets them exactly: bucket 0's
    // front runs from 231 to 409, where the next post begins.
    roundRect(cr, x0 + 6, h - 86, x1 - x0 - 12, 80, 20);
    fillVertical(cr, h - 86, h, lighten(bucketColour(k), 0.25), darken(bucketColour(k), 0.1));
    setColor(cr, darken(bucketColour(k), 0.55));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    glossBand(cr, x0 + 6, h - 86, x1 - x0 - 12, 80, 16);
    // The front is 80 high and starts at h - 86, so h - 46 is its middle.
    text(cr, std::to_string(kBonus[k]), cx, h - 46, 52, palette::kWhite,
         darken(bucketColour(k), 0.6), 4, x1 - x0 - 40);
  }
}

}  // namespace

void registerPlayArt(ArtRegistry& reg) {
  reg.add("play_top_bar.png", topBar);
  reg.add("play_target_bg.png", targetBadge);
  reg.add("play_up.png", [](cairo_t* cr, double w, double h) {
    roundRect(cr, 3, 3, w - 6, h - 6, (h - 6) / 2);
    fillStroke(cr, alpha(hex(0x0E1E4A), 0.6), hex(0xFFC83A), 5);
  });
  reg.add("play_progress_bar.png", [](cairo_t* cr, double w, double h) {
    roundRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.45, 0.85, 0.2);
    cairo_pattern_add_color_stop_rgb(p, 1, 1.0, 0.85, 0.15);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern; this gives up the one from the create
    // call, which would otherwise leak.
    cairo_pattern_destroy(p);
    glossBand(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
  });
  reg.add("play_progress_bar_bg.png", [](cairo_t* cr, double w, double h) {
    roundRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
    fillStroke(cr, hex(0x12204A), hex(0xFFC83A), 4);
  });
  reg.add("play_progress_star_gray.png", [](cairo_t* cr, double w, double h) {
    glossyStar(cr, w / 2, h / 2, w * 0.44, hex(0xA8B0BC), hex(0x4A5260));
  });
  reg.add("play_progress_star_green.png", [](cairo_t* cr, double w, double h) {
    glossyStar(cr, w / 2, h / 2, w * 0.44, palette::kGold, hex(0xA05A00));
  });
  reg.add("play_btn_setting.png", [](cairo_t* cr, double w, double h) {
    roundButton(cr, w, h, palette::kBlue, static_cast<int>(Icon::Gear), 0.58);
  });
  reg.add("play_shooter_bg.png", shooterBase);
  reg.add("shoot_arrow.png", aimArrow);
  reg.add("swap_arrow.png", swapArrows);
  reg.add("play_tool_color.png",
          [](cairo_t* cr, double w, double h) { rainbowBall(cr, w / 2, h / 2, w / 2 - 2); });
  reg.add("play_tool_fire.png",
          [](cairo_t* cr, double w, double h) { fireBall(cr, w / 2, h / 2, w / 2 - 2); });
  reg.add("play_tool_bomb.png", [](cairo_t* cr, double w, double h) {
    glow(cr, w / 2, h / 2, w / 2, alpha(hex(0xFFD060), 0.5));
    drawBomb(cr, w / 2 - 6, h / 2 + 10, w * 0.34, hex(0x3A3F4A));
  });
  reg.add("play_tool_aimline.png",
          [](cairo_t* cr, double w, double h) { boosterButton(cr, w, h, palette::kBlue, 2); });
  reg.add("play_tool_empty1.png",
          [](cairo_t* cr, double w, double h) { boosterButton(cr, w, h, palette::kOrange, 0); });
  reg.add("play_tool_empty2.png",
          [](cairo_t* cr, double w, double h) { boosterButton(cr, w, h, palette::kPurple, 1); });
  reg.add("play_tool_fireballs.png",
          [](cairo_t* cr, double w, double h) { fireBall(cr, w / 2, h / 2, w / 2 - 2); });
  reg.add("play_tool_bombs.png", [](cairo_t* cr, double w, double h) {
    drawBomb(cr, w / 2 - 4, h / 2 + 8, w * 0.34, hex(0x3A3F4A));
  });
  for (const char* name : {"play_tool_fireballs_effect.png", "play_tool_bombs_effect.png"}) {
    bool fire = std::string(name).find("fire") != std::string::npos;
    // The flag is captured by value because the function is called after this loop iteration has
    // ended.
    reg.add(name, [fire](cairo_t* cr, double w, double h) {
      cairo_save(cr);
      cairo_translate(cr, w / 2, h);
      // The glow is centred on the bottom edge and stretched so that its radius w / 2 becomes h.
      // For 100 by 300 the factor is 6 and 50 becomes 300, so the upper half fills the picture and
      // the lower half falls outside.
      cairo_scale(cr, 1, h / (w / 2));
      glow(cr, 0, 0, w / 2, alpha(fire ? hex(0xFFA030) : hex(0xC080FF), 0.9));
      cairo_restore(cr);
    });
  }
  reg.add("play_booster_bg.png", [](cairo_t* cr, double w, double h) {
    roundRect(cr, 3, 3, w - 6, h - 6, (h - 6) / 2);
    fillStroke(cr, palette::kGreen, darken(palette::kGreen, 0.5), 3);
    icon(cr, Icon::Plus, w / 2, h / 2, h * 0.6, palette::kWhite, darken(palette::kGreen, 0.5));
  });
  reg.add("play_grass_down_front.png", grassHill);
  reg.add("play_collect_box_back.png", bucketsBack);
  reg.add("play_collect_box_front.png", bucketsFront);
}

}  // namespace assetgen
