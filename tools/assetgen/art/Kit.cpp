/*
 * Draws cartoon characters and props with cairo, and hashes names into the seeds that rngFor uses.
 * A figure is built back to front, so later shapes hide the joints of earlier ones. Nearly all
 * offsets and line widths are fractions of r around (cx, cy), so a figure scales as a whole. The
 * faces share drawEyes, and drawWitch adds its hat through drawWitchHat. The drawing functions
 * save and restore the cairo state; glassOver also needs a path set beforehand, and hexCluster
 * just builds a path for its caller to paint.
 */
#include "art/Kit.h"

#include <cmath>

namespace assetgen {

using namespace paint;

// Mixes in one byte at a time, xor first and then multiply, with the product wrapping at 64 bits.
// The same name gives the same seed on each run, so changing a constant or a name changes the
// random layout of the drawing that uses it.
uint64_t seedOf(const std::string& name) {
  uint64_t h = 1469598103934665603ULL;  // FNV-1a
  // Reading the bytes as unsigned keeps values above 127 from being sign-extended into the upper
  // bits of the hash.
  for (unsigned char c : name) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  return h;
}

// gap is the distance between the two eye centres and r the size of one eye. For a cat of size 100
// the call passes a gap of 62 and r = 17, so the eyes sit 31 to either side of cx.
void drawEyes(cairo_t* cr, double cx, double cy, double gap, double r, bool closed) {
  cairo_save(cr);
  for (int s = -1; s <= 1; s += 2) {
    double ex = cx + s * gap / 2;
    if (closed) {
      cairo_new_path(cr);
      // Angles grow clockwise on screen because y points down, so 30 to 150 degrees is the lower
      // part of the circle and a closed eye curves downward like a smile.
      cairo_arc(cr, ex, cy - 0.2 * r, r * 0.8, rad(30), rad(150));
      setColor(cr, palette::kInk);
      cairo_set_line_width(cr, 0.3 * r);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
      continue;
    }
    // The scale covers just the building of the path. Restoring before the stroke keeps the oval,
    // 0.85 r by 1.1 r, but gives it an outline of even width.
    cairo_save(cr);
    cairo_translate(cr, ex, cy);
    cairo_scale(cr, 0.85, 1.1);
    circle(cr, 0, 0, r);
    cairo_restore(cr);
    fillStroke(cr, palette::kWhite, palette::kInk, 0.16 * r);
    // The pupil offset does not depend on s, so both eyes look the same way, down and to the
    // right. The white highlight goes on last, towards the upper left.
    circle(cr, ex + 0.12 * r, cy + 0.12 * r, 0.58 * r);
    setColor(cr, hex(0x241636));
    cairo_fill(cr);
    circle(cr, ex - 0.08 * r, cy - 0.12 * r, 0.22 * r);
    setColor(cr, palette::kWhite);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// Paints ears, head, stripes, muzzle, eyes, then cheeks and whiskers. The order matters: the head
// covers the feet of the ears, and the face has to lie on top of the head fill. The outline,
// stripes and whiskers take their colour from the fur, so one argument recolours the cat.
void drawCat(cairo_t* cr, double cx, double cy, double r, bool eyesClosed, Rgba fur) {
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  Rgba edge = darken(fur, 0.55);
  // Ears.
  for (int s = -1; s <= 1; s += 2) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx + s * 0.78 * r, cy - 0.28 * r);
    cairo_line_to(cr, cx + s * 0.72 * r, cy - 0.98 * r);
    cairo_line_to(cr, cx + s * 0.22 * r, cy - 0.62 * r);
    cairo_close_path(cr);
    fillStroke(cr, fur, edge, 0.06 * r);
    cairo_new_path(cr);
    cairo_move_to(cr, cx + s * 0.66 * r, cy - 0.4 * r);
    cairo_line_to(cr, cx + s * 0.64 * r, cy - 0.8 * r);
    cairo_line_to(cr, cx + s * 0.36 * r, cy - 0.58 * r);
    cairo_close_path(cr);
    setColor(cr, hex(0xFFA6B8));
    cairo_fill(cr);
  }
  // Head.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // Flattens the circle to an ellipse 0.86 r wide and about 0.74 r high, measured from the centre.
  cairo_scale(cr, 1.0, 0.86);
  circle(cr, 0, 0, 0.86 * r);
  cairo_restore(cr);
  // The path has to survive this fill, because the stroke below outlines the same ellipse without
  // building it again.
  fillVertical(cr, cy - r, cy + r, lighten(fur, 0.35), fur);
  setColor(cr, edge);
  cairo_set_line_width(cr, 0.06 * r);
  cairo_stroke(cr);
  // Stripes.
  for (int i = -1; i <= 1; ++i) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx + i * 0.16 * r, cy - 0.72 * r);
    cairo_line_to(cr, cx + i * 0.12 * r, cy - 0.5 * r);
    setColor(cr, alpha(edge, 0.55));
    cairo_set_line_width(cr, 0.07 * r);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  // Muzzle.
  cairo_save(cr);
  cairo_translate(cr, cx, cy + 0.3 * r);
  cairo_scale(cr, 1.0, 0.7);
  // Two overlapping circles in one path are filled together, giving a single two-lobed muzzle.
  circle(cr, -0.16 * r, 0, 0.24 * r);
  circle(cr, 0.16 * r, 0, 0.24 * r);
  cairo_restore(cr);
  setColor(cr, hex(0xFFF4E6));
  cairo_fill(cr);
  polygon(cr, cx, cy + 0.18 * r, 0.09 * r, 3, 90);
  setColor(cr, hex(0xF06C8A));
  cairo_fill(cr);
  drawEyes(cr, cx, cy - 0.06 * r, 0.62 * r, 0.17 * r, eyesClosed);
  // Cheeks and whiskers.
  for (int s = -1; s <= 1; s += 2) {
    circle(cr, cx + s * 0.52 * r, cy + 0.26 * r, 0.1 * r);
    setColor(cr, alpha(hex(0xFF7A9A), 0.55));
    cairo_fill(cr);
    for (int k = 0; k < 2; ++k) {
      // The two whiskers fan out: the upper one rises from 0.34 r to 0.30 r below the centre, the
      // lower one drops from 0.42 r to 0.44 r. They are stroked with the round cap set for the
      // stripes, which is still in force here.
      cairo_move_to(cr, cx + s * 0.4 * r, cy + (0.34 + 0.08 * k) * r);
      cairo_line_to(cr, cx + s * 0.8 * r, cy + (0.3 + 0.14 * k) * r);
    }
    setColor(cr, alpha(edge, 0.8));
    cairo_set_line_width(cr, 0.025 * r);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// Tentacles come first so that the head hides their roots, and the hat comes last so that it
// covers the top of the head. Passing withHat as false leaves the head bare.
void drawWitch(cairo_t* cr, double cx, double cy, double r, bool eyesClosed, bool withHat) {
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  Rgba skin = hex(0x9C6BE8), edge = hex(0x4A2380);
  // Tentacles.
  for (int i = 0; i < 6; ++i) {
    // Six roots spread from -0.62 r to 0.63 r. Even ones curl to the left and odd ones to the
    // right, so neighbours do not look alike.
    double x = cx + (-0.62 + 0.25 * i) * r;
    cairo_new_path(cr);
    cairo_move_to(cr, x - 0.1 * r, cy + 0.2 * r);
    cairo_curve_to(cr, x - 0.14 * r, cy + 0.6 * r, x + (i % 2 ? 0.2 : -0.2) * r, cy + 0.72 * r,
                   x + (i % 2 ? 0.16 : -0.12) * r, cy + 0.9 * r);
    cairo_curve_to(cr, x + 0.2 * r, cy + 0.7 * r, x + 0.14 * r, cy + 0.5 * r, x + 0.12 * r,
                   cy + 0.2 * r);
    cairo_close_path(cr);
    fillStroke(cr, darken(skin, 0.08), edge, 0.04 * r);
  }
  // Head.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1.0, 0.9);
  circle(cr, 0, 0, 0.66 * r);
  cairo_restore(cr);
  fillVertical(cr, cy - 0.6 * r, cy + 0.6 * r, lighten(skin, 0.3), skin);
  setColor(cr, edge);
  cairo_set_line_width(cr, 0.05 * r);
  cairo_stroke(cr);
  drawEyes(cr, cx, cy + 0.02 * r, 0.46 * r, 0.15 * r, eyesClosed);
  // cairo_arc draws a line from the current point if there is one, so the path is cleared before
  // the mouth.
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy + 0.22 * r, 0.14 * r, rad(20), rad(160));
  setColor(cr, edge);
  cairo_set_line_width(cr, 0.04 * r);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  if (withHat) drawWitchHat(cr, cx, cy, r);
  cairo_restore(cr);
}

// Takes the centre and size of the witch, not of the hat, so the same three values place it on her
// head. The brim lies at cy - 0.5 r and the tip reaches cy - 1.22 r, so the picture needs room
// above the radius r.
void drawWitchHat(cairo_t* cr, double cx, double cy, double r) {
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  Rgba hat = hex(0x3B2A6B);
  cairo_save(cr);
  cairo_translate(cr, cx, cy - 0.5 * r);
  cairo_scale(cr, 1.0, 0.28);
  circle(cr, 0, 0, 0.8 * r);
  cairo_restore(cr);
  fillStroke(cr, hat, hex(0x1E1238), 0.04 * r);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - 0.46 * r, cy - 0.52 * r);
  cairo_curve_to(cr, cx - 0.3 * r, cy - 0.9 * r, cx - 0.1 * r, cy - 1.1 * r, cx + 0.34 * r,
                 cy - 1.22 * r);
  cairo_curve_to(cr, cx + 0.12 * r, cy - 1.0 * r, cx + 0.3 * r, cy - 0.8 * r, cx + 0.46 * r,
                 cy - 0.52 * r);
  cairo_close_path(cr);
  fillStroke(cr, hat, hex(0x1E1238), 0.04 * r);
  // The band ends at cy - 0.52 r, exactly where the cone does, and so hides the seam between cone
  // and brim.
  roundRect(cr, cx - 0.44 * r, cy - 0.66 * r, 0.88 * r, 0.14 * r, 0.05 * r);
  setColor(cr, hex(0xFF8A2A));
  cairo_fill(cr);
  starPath(cr, cx + 0.05 * r, cy - 0.85 * r, 0.1 * r, 0.045 * r, 5, 0);
  setColor(cr, palette::kGold);
  cairo_fill(cr);
  cairo_restore(cr);
}

// wingsUp changes nothing but the wings, so the two variants can be swapped as frames without the
// body moving.
void drawDragon(cairo_t* cr, double cx, double cy, double r, bool wingsUp) {
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  Rgba body = hex(0x4CC95A), edge = hex(0x1F6B2A), belly = hex(0xFFE79A);
  // Wings.
  for (int s = -1; s <= 1; s += 2) {
    cairo_new_path(cr);
    // Height of the wing tip as a fraction of r, negative being up. With r = 100 the tip is 75
    // above the centre when raised and 10 above it when lowered. The control points are offsets
    // from wy, so the outer wing follows the tip.
    double wy = wingsUp ? -0.75 : -0.1;
    cairo_move_to(cr, cx + s * 0.3 * r, cy - 0.1 * r);
    cairo_curve_to(cr, cx + s * 0.7 * r, cy + (wy - 0.2) * r, cx + s * 1.0 * r, cy + (wy - 0.1) * r,
                   cx + s * 0.98 * r, cy + wy * r);
    cairo_curve_to(cr, cx + s * 0.8 * r, cy + (wy + 0.18) * r, cx + s * 0.7 * r,
                   cy + (wy + 0.3) * r, cx + s * 0.34 * r, cy + 0.2 * r);
    cairo_close_path(cr);
    fillStroke(cr, hex(0x9BE86A), edge, 0.05 * r);
  }
  // Body/head.
  circle(cr, cx, cy, 0.56 * r);
  fillVertical(cr, cy - 0.56 * r, cy + 0.56 * r, lighten(body, 0.3), body);
  setColor(cr, edge);
  cairo_set_line_width(cr, 0.05 * r);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, cx, cy + 0.26 * r);
  cairo_scale(cr, 1.0, 0.6);
  circle(cr, 0, 0, 0.34 * r);
  cairo_restore(cr);
  setColor(cr, belly);
  cairo_fill(cr);
  // Horns.
  for (int s = -1; s <= 1; s += 2) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx + s * 0.2 * r, cy - 0.5 * r);
    cairo_line_to(cr, cx + s * 0.36 * r, cy - 0.82 * r);
    cairo_line_to(cr, cx + s * 0.38 * r, cy - 0.44 * r);
    cairo_close_path(cr);
    fillStroke(cr, belly, edge, 0.04 * r);
  }
  drawEyes(cr, cx, cy - 0.12 * r, 0.42 * r, 0.14 * r, false);
  for (int s = -1; s <= 1; s += 2) {
    circle(cr, cx + s * 0.1 * r, cy + 0.16 * r, 0.035 * r);
    setColor(cr, edge);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void drawBat(cairo_t* cr, double cx, double cy, double r, bool wingsOpen) {
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  Rgba body = hex(0x5A3F8C), edge = hex(0x24163E);
  for (int s = -1; s <= 1; s += 2) {
    cairo_new_path(cr);
    // span is how far out the wing tip lies and lift its height, negative being up. Open, the tip
    // is at 1.0 r out and 0.5 r up; folded, it is at 0.62 r out and 0.1 r down. The notch of the
    // lower edge is an offset from the tip and moves with it.
    double span = wingsOpen ? 1.0 : 0.62, lift = wingsOpen ? -0.5 : 0.1;
    cairo_move_to(cr, cx + s * 0.2 * r, cy - 0.1 * r);
    cairo_line_to(cr, cx + s * span * r, cy + lift * r);
    cairo_curve_to(cr, cx + s * (span - 0.1) * r, cy + (lift + 0.3) * r, cx + s * (span - 0.25) * r,
                   cy + (lift + 0.45) * r, cx + s * (span - 0.3) * r, cy + (lift + 0.5) * r);
    cairo_curve_to(cr, cx + s * (span - 0.4) * r, cy + (lift + 0.35) * r, cx + s * 0.5 * r,
                   cy + 0.3 * r, cx + s * 0.2 * r, cy + 0.2 * r);
    cairo_close_path(cr);
    fillStroke(cr, darken(body, 0.1), edge, 0.05 * r);
  }
  for (int s = -1; s <= 1; s += 2) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx + s * 0.12 * r, cy - 0.3 * r);
    cairo_line_to(cr, cx + s * 0.3 * r, cy - 0.62 * r);
    cairo_line_to(cr, cx + s * 0.34 * r, cy - 0.22 * r);
    cairo_close_path(cr);
    fillStroke(cr, body, edge, 0.04 * r);
  }
  circle(cr, cx, cy, 0.36 * r);
  fillVertical(cr, cy - 0.36 * r, cy + 0.36 * r, lighten(body, 0.3), body);
  setColor(cr, edge);
  cairo_set_line_width(cr, 0.05 * r);
  cairo_stroke(cr);
  drawEyes(cr, cx, cy - 0.04 * r, 0.28 * r, 0.1 * r, false);
  for (int s = -1; s <= 1; s += 2) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx + s * 0.05 * r, cy + 0.14 * r);
    cairo_line_to(cr, cx + s * 0.09 * r, cy + 0.24 * r);
    // The fangs are left open, since cairo_fill closes a subpath by itself.
    cairo_line_to(cr, cx + s * 0.13 * r, cy + 0.14 * r);
    setColor(cr, palette::kWhite);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// gearTurn goes to the cog alone, so frames with different values show a gear turning behind a
// body that stays still.
void drawMachine(cairo_t* cr, double cx, double cy, double r, double gearTurn) {
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  Rgba steel = hex(0x8FA3B8), edge = hex(0x2E3B4C);
  cogPath(cr, cx, cy, 0.98 * r, 0.82 * r, 12, gearTurn);
  fillStroke(cr, hex(0xF2A531), darken(hex(0xF2A531), 0.5), 0.05 * r);
  roundRect(cr, cx - 0.66 * r, cy - 0.58 * r, 1.32 * r, 1.16 * r, 0.22 * r);
  fillVertical(cr, cy - 0.6 * r, cy + 0.6 * r, lighten(steel, 0.4), darken(steel, 0.15));
  setColor(cr, edge);
  cairo_set_line_width(cr, 0.06 * r);
  cairo_stroke(cr);
  // Visor with a red eye.
  roundRect(cr, cx - 0.46 * r, cy - 0.3 * r, 0.92 * r, 0.34 * r, 0.12 * r);
  fillStroke(cr, hex(0x1E2633), edge, 0.04 * r);
  // The eye is centred on the visor, which runs from -0.3 r to 0.04 r with its middle at -0.13 r.
  // The glow goes under the small bright disc so that the disc stays crisp.
  glow(cr, cx, cy - 0.13 * r, 0.26 * r, alpha(hex(0xFF3B30), 0.9));
  circle(cr, cx, cy - 0.13 * r, 0.09 * r);
  setColor(cr, hex(0xFFD0C8));
  cairo_fill(cr);
  for (int i = 0; i < 3; ++i) {
    circle(cr, cx + (-0.3 + 0.3 * i) * r, cy + 0.3 * r, 0.07 * r);
    setColor(cr, i == 1 ? hex(0x55E070) : hex(0xFFD23A));
    cairo_fill(cr);
  }
  for (int s = -1; s <= 1; s += 2) {
    circle(cr, cx + s * 0.52 * r, cy - 0.44 * r, 0.05 * r);
    setColor(cr, edge);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void drawRescueCreature(cairo_t* cr, double cx, double cy, double r, bool eyesClosed) {
  cairo_save(cr);
  Rgba body = hex(0xFF9ACB), edge = hex(0x9A2E64);
  for (int s = -1; s <= 1; s += 2) {
    // The ear centres are about 0.88 r from the middle, just outside the head radius of 0.86 r.
    // The head drawn next therefore hides nearly half of each ear.
    circle(cr, cx + s * 0.62 * r, cy - 0.62 * r, 0.24 * r);
    fillStroke(cr, body, edge, 0.06 * r);
  }
  circle(cr, cx, cy, 0.86 * r);
  fillVertical(cr, cy - r, cy + r, lighten(body, 0.4), body);
  setColor(cr, edge);
  cairo_set_line_width(cr, 0.07 * r);
  cairo_stroke(cr);
  drawEyes(cr, cx, cy - 0.08 * r, 0.62 * r, 0.22 * r, eyesClosed);
  cairo_new_path(cr);
  // Half a turn from 0 to pi passes through the bottom, and the fill closes it with a straight
  // line, which makes an open mouth with a flat top.
  cairo_arc(cr, cx, cy + 0.3 * r, 0.16 * r, 0, kPi);
  setColor(cr, hex(0xC0305E));
  cairo_fill(cr);
  for (int s = -1; s <= 1; s += 2) {
    circle(cr, cx + s * 0.56 * r, cy + 0.22 * r, 0.12 * r);
    setColor(cr, alpha(hex(0xFF5A8A), 0.5));
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// The caller sets the path first. The two points are the ends of the gradient line, not a box: the
// glass is densest at the start, clearest halfway, and a little denser again at the end. The last
// stroke uses up the path, so a caller that needs the shape again has to build it again.
void glassOver(cairo_t* cr, double x0, double y0, double x1, double y1) {
  cairo_save(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.85, 0.97, 1, 0.55);
  cairo_pattern_add_color_stop_rgba(p, 0.5, 0.7, 0.9, 1, 0.18);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.55, 0.8, 1, 0.4);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  // The context holds its own reference to the pattern, so it can be released here while still in
  // use as the source.
  cairo_pattern_destroy(p);
  setColor(cr, alpha(hex(0xE8FBFF), 0.95));
  cairo_set_line_width(cr, 5);
  cairo_stroke_preserve(cr);
  // A 2-wide dark line over the 5-wide light one leaves 1.5 units of light rim on both sides.
  // These widths are fixed and do not grow with the shape.
  setColor(cr, alpha(hex(0x3D7FB8), 0.8));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Fuse, cap and ball are painted in that order so that each covers the end of the one before. The
// spark sits at the fuse's end, about one r above the centre.
void drawBomb(cairo_t* cr, double cx, double cy, double r, Rgba body) {
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Fuse.
  cairo_new_path(cr);
  cairo_move_to(cr, cx + 0.45 * r, cy - 0.6 * r);
  cairo_curve_to(cr, cx + 0.6 * r, cy - 0.9 * r, cx + 0.8 * r, cy - 0.8 * r, cx + 0.82 * r,
                 cy - 1.0 * r);
  setColor(cr, hex(0x6B4A2A));
  cairo_set_line_width(cr, 0.1 * r);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_save(cr);
  // The cap's rectangle is centred on the origin, so moving the origin first makes it turn about
  // its own middle.
  cairo_translate(cr, cx + 0.42 * r, cy - 0.58 * r);
  cairo_rotate(cr, rad(40));
  roundRect(cr, -0.16 * r, -0.12 * r, 0.32 * r, 0.24 * r, 0.05 * r);
  cairo_restore(cr);
  fillStroke(cr, hex(0x9AA6B4), hex(0x2A3038), 0.04 * r);
  glossyBall(cr, cx - 0.04 * r, cy + 0.06 * r, 0.78 * r, body);
  twinkle(cr, cx + 0.84 * r, cy - 1.0 * r, 0.2 * r, hex(0xFFE066));
  cairo_restore(cr);
}

// Three nested drops share the base point and shrink to 1.0, 0.72 and 0.44 of the full size,
// painted from the large outer one to the pale core. The sign of flicker picks the side the flame
// leans to, and zero makes it upright.
void drawFlame(cairo_t* cr, double cx, double cy, double w, double h, double flicker) {
  cairo_save(cr);
  for (int layer = 0; layer < 3; ++layer) {
    double s = 1.0 - 0.28 * layer;
    // Inner layers lean further. With w = 40 and flicker = 1 the tips move 6, 12 and 18 units
    // sideways.
    double tip = flicker * w * 0.15 * (layer + 1);
    cairo_new_path(cr);
    cairo_move_to(cr, cx, cy);
    cairo_curve_to(cr, cx - w * 0.55 * s, cy, cx - w * 0.5 * s, cy - h * 0.45 * s, cx + tip,
                   cy - h * s);
    cairo_curve_to(cr, cx + w * 0.5 * s, cy - h * 0.45 * s, cx + w * 0.55 * s, cy, cx, cy);
    cairo_close_path(cr);
    Rgba c = layer == 0 ? hex(0xFF5A1F) : layer == 1 ? hex(0xFFB020) : hex(0xFFF3A0);
    setColor(cr, c);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// Adds the circles to the path without painting. cell is the distance between neighbouring
// centres, and a count other than 7 gives the three-cell shape. With cell = 100 the circles have
// radius 56, so neighbours overlap by 12.
void hexCluster(cairo_t* cr, double cx, double cy, double cell, int cells) {
  // The union of circles of the cells (seven: a centre and its ring; three: a triangle).
  double rr = cell * 0.56;
  if (cells == 7) {
    circle(cr, cx, cy, rr);
    for (int i = 0; i < 6; ++i) {
      double a = rad(60.0 * i);
      circle(cr, cx + cell * std::cos(a), cy + cell * std::sin(a), rr);
    }
  } else {
    for (int i = 0; i < 3; ++i) {
      double a = rad(-90 + 120.0 * i);
      // 0.577 is about 1 / sqrt(3), the distance from the middle of a triangle to its corners when
      // the sides are one cell long. The first circle is at the top.
      circle(cr, cx + cell * 0.577 * std::cos(a), cy + cell * 0.577 * std::sin(a), rr);
    }
  }
  // Overlaps count as inside under this rule. It is set without a save, so it stays in force for
  // the caller's own fill.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

}  // namespace assetgen
