// The "balls2" sheet: cloud and bomb looks, the top star, the vortex flame, multi-cell covers,
// the witch's grass and flashes, the pictures that fly to the target and the target symbols.
#include <array>
#include <cmath>

#include "art/Art.h"
#include "art/Kit.h"

namespace assetgen {

using namespace paint;

namespace {

// Adds n circles to the current path, evenly spaced on a ring of radius r, and paints nothing.
// With n = 9 they sit 40 degrees apart, starting at rot. The caller can add more circles before it
// fills them all together.
void cloudPuffs(cairo_t* cr, double cx, double cy, double r, int n, double puff, double rot) {
  for (int i = 0; i < n; ++i) {
    double a = rad(rot + 360.0 * i / n);
    circle(cr, cx + r * std::cos(a), cy + r * std::sin(a), puff);
  }
}

// The puffs reach from 0.19w to 0.49w from the centre. No middle circle is added here, so the
// shape stays an open ring.
void cloudBack(cairo_t* cr, double w, double h) {
  cloudPuffs(cr, w / 2, h / 2, w * 0.34, 9, w * 0.15, 0);
  fillUnion(cr, alpha(hex(0xDCE8F4), 0.9), alpha(hex(0x9FB4CC), 0.9), 2);
}

void cloudBase(cairo_t* cr, double w, double h) {
  double cx = w / 2, cy = h / 2;
  // Seven puffs of radius 0.2w on a 0.28w ring stop 0.08w short of the centre. The 0.3w circle
  // that follows closes that hole before everything is filled as one outline.
  cloudPuffs(cr, cx, cy + 4, w * 0.28, 7, w * 0.2, 10);
  circle(cr, cx, cy, w * 0.3);
  fillUnion(cr, alpha(hex(0xFFFFFF), 0.96), hex(0x8FA8C4), 2.5);
  circle(cr, cx - 0.12 * w, cy - 0.14 * h, 0.12 * w);
  setColor(cr, Rgba{1, 1, 1, 0.9});
  cairo_fill(cr);
  cairo_save(cr);
  // Shadow ellipse near the bottom: the circle is squashed to 35% of its height by the matrix.
  // Cairo stores path points already transformed, so the shape survives the restore and is filled
  // afterwards.
  cairo_translate(cr, cx, cy + 0.2 * h);
  cairo_scale(cr, 1, 0.35);
  circle(cr, 0, 0, 0.3 * w);
  cairo_restore(cr);
  setColor(cr, alpha(hex(0xB8CCE4), 0.5));
  cairo_fill(cr);
}

// Positions across follow w, but the radii follow h, so a wider box spreads the three puffs apart
// instead of enlarging them.
void cloudSmall(cairo_t* cr, double w, double h) {
  circle(cr, w * 0.32, h * 0.58, h * 0.3);
  circle(cr, w * 0.55, h * 0.42, h * 0.36);
  circle(cr, w * 0.74, h * 0.6, h * 0.26);
  fillUnion(cr, alpha(hex(0xFFFFFF), 0.95), alpha(hex(0x9FB4CC), 0.9), 1.5);
}

// The height is ignored: the body is a square of side w - 16, set in by 8 units. A copy drawn 3
// units lower gives the dark lower edge.
void rectBomb(cairo_t* cr, double w, double) {
  double x = 8, y = 8, s = w - 16;
  roundRect(cr, x, y + 3, s, s, 18);
  setColor(cr, hex(0x5A1A10));
  cairo_fill(cr);
  roundRect(cr, x, y, s, s, 18);
  fillVertical(cr, y, y + s, hex(0xFF7A3A), hex(0xC8301A));
  setColor(cr, hex(0x5A1A10));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // Hazard band.
  cairo_save(cr);
  roundRect(cr, x + 6, y + s * 0.62, s - 12, s * 0.22, 6);
  // The clip trims the slanted stripes to the rounded band, and preserving the path lets the
  // yellow fill use it too. The save and restore around this block matter, because the flame and
  // gloss drawn later reach outside the band.
  cairo_clip_preserve(cr);
  setColor(cr, hex(0xFFD23A));
  cairo_fill(cr);
  // Stripes are 8 units wide at a 16-unit pitch and lean 20 units to the right as they rise, so
  // the loop starts at a negative i to come in from beyond the left edge. They all join one path
  // and are filled once.
  for (int i = -2; i < 8; ++i) {
    cairo_move_to(cr, x + i * 16, y + s);
    cairo_line_to(cr, x + i * 16 + 8, y + s);
    cairo_line_to(cr, x + i * 16 + 28, y + s * 0.5);
    cairo_line_to(cr, x + i * 16 + 20, y + s * 0.5);
    cairo_close_path(cr);
  }
  setColor(cr, hex(0x2A2A2A));
  cairo_fill(cr);
  cairo_restore(cr);
  drawFlame(cr, w / 2, y + s * 0.56, 34, 40, 0.2);
  glossBand(cr, x, y, s, s, 16);
}

void rectBombLight(cairo_t* cr, double w, double h) {
  roundRect(cr, 4, 4, w - 8, h - 8, 20);
  // For a square box the 0.7w radius ends almost exactly at the corners, so the light fades from
  // 0.95 opacity in the middle to about 0.2 there.
  cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w * 0.7);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.8, 0.95);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.7, 0.2, 0.2);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void topStar(cairo_t* cr, double w, double h) {
  glow(cr, w / 2, h / 2, w / 2, alpha(hex(0xFFF1A0), 0.7));
  glossyStar(cr, w / 2, h / 2 + 2, w * 0.42, palette::kGold, hex(0xB86A00));
}

// Builds the cover's path and leaves painting to the caller. Shape 3 is one circle filling the
// box, 4 is one cell above two, 5 is two above one, and any other value is a centre cell with six
// around it. Apart from shape 3 the sizes are fixed design units: neighbouring centres are about
// 104 apart and radius 56 makes them overlap by 8. Shape 6 therefore needs a box about 320 wide
// and 292 high.
void multiCover(cairo_t* cr, double w, double h, int shape) {
  // Cell centres of the shapes, relative to the picture centre.
  double cx = w / 2, cy = h / 2, rr = 56;
  cairo_new_path(cr);
  if (shape == 3) {
    circle(cr, cx, cy, w / 2 - 3);
  } else if (shape == 4) {
    circle(cr, cx, cy - 45, rr);
    circle(cr, cx - 52, cy + 45, rr);
    circle(cr, cx + 52, cy + 45, rr);
  } else if (shape == 5) {
    circle(cr, cx - 52, cy - 45, rr);
    circle(cr, cx + 52, cy - 45, rr);
    circle(cr, cx, cy + 45, rr);
  } else {
    circle(cr, cx, cy, rr);
    for (int i = 0; i < 6; ++i)
      circle(cr, cx + 104 * std::cos(rad(60.0 * i)), cy + 104 * std::sin(rad(60.0 * i)), rr);
  }
  // Winding keeps the overlaps between cells solid, where the even-odd rule would leave holes. The
  // rule is context state, so it stays set after the return.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void glassCover(cairo_t* cr, double w, double h, int shape) {
  // The rim follows the outline of the whole cover, not each cell's circle.
  cairo_push_group(cr);
  multiCover(cr, w, h, shape);
  setColor(cr, alpha(hex(0xE8FBFF), 0.95));
  cairo_set_line_width(cr, 10);
  cairo_stroke_preserve(cr);
  // The stroke outlines each circle, including the arcs inside its neighbours. Erasing the filled
  // shape with an opaque source removes those arcs and the inner half of the line, leaving a rim 5
  // units wide outside the cover. It has to happen in a group, or the erase would cut into
  // whatever is already on the canvas.
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  setColor(cr, Rgba{0, 0, 0, 1});
  cairo_fill(cr);
  cairo_pattern_t* rim = cairo_pop_group(cr);
  // Popping the group restored the operator and line settings and the fill used up the path, so
  // the shape is built again for the tinted pane. The saved rim is painted after it to stay on
  // top.
  multiCover(cr, w, h, shape);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, h);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.85, 0.97, 1, 0.5);
  cairo_pattern_add_color_stop_rgba(p, 0.5, 0.7, 0.9, 1, 0.12);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.55, 0.8, 1, 0.35);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_set_source(cr, rim);
  cairo_paint(cr);
  cairo_pattern_destroy(rim);
  // Reflections.
  double s = std::min(w, h);
  cairo_new_path(cr);
  // With y pointing down, 200 to 250 degrees lies at the upper left. The small dot at 265 degrees
  // continues the same curve after a gap.
  cairo_arc(cr, w * 0.5, h * 0.5, s * 0.38, rad(200), rad(250));
  setColor(cr, Rgba{1, 1, 1, 0.85});
  cairo_set_line_width(cr, s * 0.05);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  circle(cr, w * 0.5 + s * 0.38 * std::cos(rad(265)), h * 0.5 + s * 0.38 * std::sin(rad(265)),
         s * 0.025);
  cairo_fill(cr);
}

// Paints from back to front: leaves, disc, then flowers. The vertical squash of 0.94 is repeated
// in all three so that they stay aligned.
void witchGrass(cairo_t* cr, double w, double h, int colour) {
  double cx = w / 2, cy = h / 2;
  Rgba c = ballColor(colour);
  auto rng = rngFor("grass" + std::to_string(colour));
  // Leafy ring under the seven cells.
  for (int i = 0; i < 28; ++i) {
    // Leaf bases sit at 0.34w, under the 0.38w disc painted next, so just the tips show. Each tip
    // is shortened by up to 10 units from a stream seeded by the colour, which makes the ragged
    // edge repeatable.
    double a = rad(360.0 * i / 28), r0 = 0.34 * w, r1 = 0.49 * w - rng.range(0, 10);
    cairo_new_path(cr);
    cairo_move_to(cr, cx + r0 * std::cos(a - 0.12), cy + r0 * 0.94 * std::sin(a - 0.12));
    cairo_line_to(cr, cx + r1 * std::cos(a), cy + r1 * 0.94 * std::sin(a));
    cairo_line_to(cr, cx + r0 * std::cos(a + 0.12), cy + r0 * 0.94 * std::sin(a + 0.12));
    cairo_close_path(cr);
    fillStroke(cr, i % 2 ? hex(0x4FBF3A) : hex(0x77D94A), hex(0x2A7A22), 1.5);
  }
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1, 0.94);
  circle(cr, 0, 0, 0.38 * w);
  // Restoring before painting keeps the outline an even 3 units. Stroking under the squashed
  // matrix would thin it at the top and bottom.
  cairo_restore(cr);
  fillVertical(cr, cy - 0.4 * h, cy + 0.4 * h, hex(0x8FE05A), hex(0x4AAE30));
  setColor(cr, hex(0x2A7A22));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // Flowers in the witch's colour, so her colour reads even under her body.
  for (int i = 0; i < 8; ++i) {
    // The 22.5 degree offset puts the eight flowers between the main compass directions, and at
    // 0.44w they straddle the leaf tips outside the disc.
    double a = rad(22.5 + 45.0 * i), rr = 0.44 * w;
    double fx = cx + rr * std::cos(a), fy = cy + rr * 0.94 * std::sin(a);
    for (int p = 0; p < 5; ++p)
      circle(cr, fx + 7 * std::cos(rad(72.0 * p)), fy + 7 * std::sin(rad(72.0 * p)), 5.5);
    fillUnion(cr, lighten(c, 0.2), darken(c, 0.45), 1);
    circle(cr, fx, fy, 3.5);
    setColor(cr, hex(0xFFF6A0));
    cairo_fill(cr);
  }
}

void witchGrassCentre(cairo_t* cr, double w, double h, int colour) {
  double cx = w / 2, cy = h / 2;
  Rgba c = ballColor(colour);
  for (int i = 0; i < 8; ++i) {
    double a = rad(45.0 * i);
    cairo_save(cr);
    cairo_translate(cr, cx + 0.26 * w * std::cos(a), cy + 0.26 * w * std::sin(a));
    // Rotating before scaling makes each petal narrow across its own direction, so its long axis
    // points outward. All eight petals collect in one path and are filled together after the loop.
    cairo_rotate(cr, a);
    cairo_scale(cr, 1, 0.55);
    circle(cr, 0, 0, 0.2 * w);
    cairo_restore(cr);
  }
  fillUnion(cr, lighten(c, 0.25), darken(c, 0.45), 2);
  circle(cr, cx, cy, 0.2 * w);
  fillStroke(cr, hex(0xFFE35A), hex(0xB07A10), 2);
  colourMark(cr, cx, cy, 0.22 * w, colour, hex(0xFFE35A));
}

// One step of a five-frame burst, with t running from 0 to 1. The size factor rises quickly and
// then levels off, from about 0.44 at frame 0 to 0.88 at frame 2 and 0.99 at frame 4, while
// opacity falls steadily from 1 to 0.2.
void shineFrame(cairo_t* cr, double w, double h, int frame) {
  double t = frame / 4.0, cx = w / 2, cy = h / 2;
  double grow = 0.3 + 0.7 * std::sin(t * kPi * 0.5 + 0.2);
  double fade = 1.0 - 0.8 * t;
  rays(cr, cx, cy, 0.05 * w, 0.5 * w * grow, 8, 22.5 * frame, alpha(hex(0xFFF4C0), 0.8 * fade),
       0.35);
  // Seeding by frame gives each frame its own scatter of sparkles that repeats on every run.
  // Adding or reordering draws from rng changes the sparkles that follow.
  auto rng = rngFor("shine" + std::to_string(frame));
  for (int i = 0; i < 5; ++i) {
    double a = rng.range(0, 6.28), d = rng.range(0.15, 0.42) * w * grow;
    twinkle(cr, cx + d * std::cos(a), cy + d * std::sin(a), rng.range(8, 18),
            alpha(hex(0xFFE8FF), fade));
  }
  twinkle(cr, cx, cy, 0.16 * w * grow, alpha(palette::kWhite, fade));
}

// The kind changes nothing but the fur colour. Values other than 3, 4 and 5 take the last colour,
// which is how 6 gets its own.
void flyAnimal(cairo_t* cr, double w, double h, int kind) {
  double cx = w / 2, cy = h / 2;
  glow(cr, cx, cy, w / 2, alpha(hex(0xFFF6C0), 0.8));
  Rgba fur = kind == 3   ? hex(0xFFA43A)
             : kind == 4 ? hex(0xA7B0BE)
             : kind == 5 ? hex(0xFFF0D8)
                         : hex(0xE8893A);
  drawCat(cr, cx, cy + 6, w * 0.36, false, fur);
}

// Shared backing for the target symbols. It must be drawn first, since it would cover a symbol
// already painted.
void symbolDisc(cairo_t* cr, double w, double h, Rgba c) {
  circle(cr, w / 2, h / 2, w * 0.46);
  fillVertical(cr, 0, h, lighten(c, 0.5), c);
  setColor(cr, darken(c, 0.5));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  glossBand(cr, w * 0.1, h * 0.06, w * 0.8, h * 0.8, w * 0.35);
}

}  // namespace

// Each name is a lookup key matched exactly, odd spellings included, and adding a name twice
// replaces the earlier drawer. Loop values are captured by value because the drawers are stored
// and run after the loops have ended.
void registerSpecialArt(ArtRegistry& reg) {
  reg.add("ball_cloud_back.png", cloudBack);
  reg.add("ball_cloud_base.png", cloudBase);
  reg.add("ball_cloud_fly.png", cloudSmall);
  reg.add("ball_cloud_front.png", cloudSmall);
  reg.add("rect_bomb_base.png", rectBomb);
  reg.add("rect_bomb_base_light.png", rectBombLight);
  reg.add("rect_bomb_base_light_round.png", [](cairo_t* cr, double w, double h) {
    glow(cr, w / 2, h / 2, w / 2, alpha(hex(0xFFE27A), 0.95));
  });
  for (int i = 0; i < 4; ++i)
    reg.add("rect_bomb_piece_" + std::to_string(i) + ".png", [i](cairo_t* cr, double w, double h) {
      twinkle(cr, w / 2, h / 2, w / 2, i % 2 ? hex(0xFFD23A) : hex(0xFF8A3A));
    });
  reg.add("top_star.png", topStar);
  for (int i = 0; i < 4; ++i)
    reg.add("fireCrackerFire_" + std::to_string(i) + ".png", [i](cairo_t* cr, double w, double h) {
      double flick[4] = {0.0, 0.6, -0.4, 0.3};
      glow(cr, w / 2, h * 0.7, w * 0.5, alpha(hex(0xFFB040), 0.6));
      // Width alternates between 0.80 and 0.86 of the box while height runs 0.84, 0.90, 0.78,
      // 0.84. Together with the separate flick values this makes four differing frames.
      drawFlame(cr, w / 2, h - 4, w * (0.8 + 0.06 * (i % 2)), h * (0.78 + 0.06 * ((i + 1) % 3)),
                flick[i]);
    });
  reg.add("special_ball_26.png", [](cairo_t* cr, double w, double h) {
    multiCover(cr, w, h, 4);
    fillUnion(cr, hex(0x7C8796), hex(0x2E3540), 3);
    // The body's path is built a second time to clip the six shading bars. The restore below lifts
    // that clip before the chimney, which sticks out above the body.
    multiCover(cr, w, h, 4);
    cairo_save(cr);
    cairo_clip(cr);
    for (int i = 0; i < 6; ++i) {
      cairo_rectangle(cr, 0, h * 0.2 + i * 28, w, 8);
    }
    setColor(cr, alpha(hex(0x5E6876), 0.6));
    cairo_fill(cr);
    cairo_restore(cr);
    // A chimney on top and three bombs waiting in the hatch.
    roundRect(cr, w / 2 + 14, 6, 26, 40, 5);
    fillStroke(cr, hex(0x5E6876), hex(0x2E3540), 3);
    for (int i = 0; i < 3; ++i) {
      // Angles of -90, 30 and 150 degrees place one bomb at the top and two below, matching the
      // one-above-two layout of the body.
      double a = rad(-90 + 120.0 * i);
      drawBomb(cr, w / 2 + 58 * std::cos(a), h / 2 + 10 + 58 * std::sin(a), 24, hex(0x3A3F4A));
    }
    circle(cr, w / 2, h / 2 + 10, 22);
    fillStroke(cr, hex(0xFFB22E), hex(0x8A4A0A), 3);
    icon(cr, Icon::Plus, w / 2, h / 2 + 10, 30, palette::kWhite, hex(0x8A4A0A));
  });
  // The number in the name is also the shape passed to multiCover, with 6 reaching its seven-cell
  // branch.
  for (int k = 3; k <= 6; ++k)
    reg.add("special_glass_" + std::to_string(k) + ".png",
            [k](cairo_t* cr, double w, double h) { glassCover(cr, w, h, k); });
  for (int c = 1; c <= 5; ++c) {
    reg.add("special_grass_7_" + std::to_string(c) + ".png",
            [c](cairo_t* cr, double w, double h) { witchGrass(cr, w, h, c); });
    reg.add("special_grass_7_" + std::to_string(c) + "_1.png",
            [c](cairo_t* cr, double w, double h) { witchGrassCentre(cr, w, h, c); });
  }
  for (int i = 0; i < 5; ++i)
    reg.add("witch_shine_" + std::to_string(i) + ".png",
            [i](cairo_t* cr, double w, double h) { shineFrame(cr, w, h, i); });
  reg.add("witch_explode_light.png", [](cairo_t* cr, double w, double h) {
    rays(cr, w / 2, h / 2, 0, w / 2, 12, 0, alpha(hex(0xF4C8FF), 0.9), 0.45);
    glow(cr, w / 2, h / 2, w * 0.3, alpha(palette::kWhite, 0.9));
  });
  reg.add("witch_explode_round.png", [](cairo_t* cr, double w, double h) {
    // The gradient starts at radius 0.2w, so the 0.6 stop lands at 0.2w + 0.6 * 0.3w = 0.38w.
    // Opacity peaks there and falls to zero on both sides, giving a soft ring with a clear middle.
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2, h / 2, w * 0.2, w / 2, h / 2, w / 2);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.6, 0.95, 0.75, 1, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.7, 0.4, 1, 0);
    circle(cr, w / 2, h / 2, w / 2);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  });
  reg.add("fly_animal_one.png", [](cairo_t* cr, double w, double h) { flyAnimal(cr, w, h, 3); });
  reg.add("fly_animal_down.png", [](cairo_t* cr, double w, double h) { flyAnimal(cr, w, h, 4); });
  reg.add("fly_animal_up.png", [](cairo_t* cr, double w, double h) { flyAnimal(cr, w, h, 5); });
  reg.add("fly_animal_six.png", [](cairo_t* cr, double w, double h) { flyAnimal(cr, w, h, 6); });
  reg.add("fly_animal_witch.png", [](cairo_t* cr, double w, double h) {
    glow(cr, w / 2, h / 2, w / 2, alpha(hex(0xF0D0FF), 0.8));
    drawWitch(cr, w / 2, h * 0.6, w * 0.4, true);
  });
  reg.add("target_symbol_star.png", [](cairo_t* cr, double w, double h) {
    symbolDisc(cr, w, h, hex(0x4A7BE0));
    glossyStar(cr, w / 2, h / 2 + 2, w * 0.34, palette::kGold, hex(0xB86A00));
  });
  reg.add("target_symbal_animal.png", [](cairo_t* cr, double w, double h) {
    symbolDisc(cr, w, h, hex(0x63C2F0));
    drawCat(cr, w / 2, h / 2 + 6, w * 0.32, false, hex(0xFFA43A));
  });
  reg.add("target_symbol_root.png", [](cairo_t* cr, double w, double h) {
    symbolDisc(cr, w, h, hex(0xFF8FC4));
    drawRescueCreature(cr, w / 2, h / 2 + 4, w * 0.3, false);
  });
  reg.add("target_symbal_witch.png", [](cairo_t* cr, double w, double h) {
    symbolDisc(cr, w, h, hex(0x8ED86A));
    drawWitch(cr, w / 2, h * 0.6, w * 0.34, false);
  });
  reg.add("target_symbol_machine.png", [](cairo_t* cr, double w, double h) {
    symbolDisc(cr, w, h, hex(0xF2A531));
    drawMachine(cr, w / 2, h / 2, w * 0.32, 0);
  });
}

}  // namespace assetgen
