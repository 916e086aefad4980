// The "balls" sheet: plain balls, the one-cell special kinds, double-colour halves, guide dots,
// the ice shell, the wheel floor plate and the small free-booster ball.
#include <cmath>

#include "art/Art.h"
#include "art/Kit.h"

namespace assetgen {

using namespace paint;

namespace {

// Draws the ball sheet's images with cairo calls and ties each drawing to an image name.
// registerBallArt hands the registry functions that take a context, a width and a height; images
// that come in parts or colours go through small lambdas that fix the extra argument. Most
// drawings start from the canvas centre and measure outward in kR. They paint from back to front,
// so the order of calls is the stacking order. The cairo context is the shared state: path,
// colour, line width and cap carry over from step to step unless a save and restore encloses them.
constexpr double kR = 50;  // ball radius inside its 104 cell, leaving room for the outline

void blackHole(cairo_t* cr, double w, double h) {
  double cx = w / 2, cy = h / 2;
  glossyBall(cr, cx, cy, kR, hex(0x2A1F4E));
  cairo_save(cr);
  // Four spiral arms start a quarter turn apart. The save above keeps the line width and round cap
  // they set from reaching the caller.
  for (int arm = 0; arm < 4; ++arm) {
    cairo_new_path(cr);
    for (int i = 0; i <= 40; ++i) {
      // As t runs from 0 to 1 the angle gains 4.2 radians, about 240 degrees, while the radius
      // falls from 0.86 to 0.06 of kR, that is from 43 to 3 units. The 41 points are close enough
      // for straight segments to read as a curve.
      double t = i / 40.0, a = rad(arm * 90.0) + t * 4.2, rr = kR * (0.86 - 0.8 * t);
      double x = cx + rr * std::cos(a), y = cy + rr * std::sin(a);
      if (i == 0)
        cairo_move_to(cr, x, y);
      else
        cairo_line_to(cr, x, y);
    }
    // arm % 2 is 0 or 1, so mix gets only its two end weights and the arms alternate between the
    // two colours.
    setColor(cr, alpha(mix(hex(0xB57BFF), hex(0x5FE0FF), arm % 2), 0.85));
    cairo_set_line_width(cr, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  glow(cr, cx, cy, 0.5 * kR, hex(0x050010, 1.0));
  // The black disc is 10 units in radius and the arms end 3 units from the centre, so it covers
  // the place where they crowd together. It has to be filled after them.
  circle(cr, cx, cy, 0.2 * kR);
  setColor(cr, hex(0x000000));
  cairo_fill(cr);
  cairo_restore(cr);
  // The gloss goes on last so that it lies over the spiral and the hole as well as the ball.
  glossBand(cr, cx - 0.6 * kR, cy - 0.85 * kR, 1.2 * kR, 0.9 * kR, 0.4 * kR);
}

void blocker(cairo_t* cr, double w, double h) {
  double cx = w / 2, cy = h / 2;
  glossyBall(cr, cx, cy, kR, hex(0x8C939E));
  auto rng = rngFor("blocker");
  for (int i = 0; i < 6; ++i) {
    // Each pit takes its angle, distance and size from the generator in that order, so an added or
    // reordered draw changes the pits after it. The farthest pit reaches 0.7 * 50 + 10 = 45 units
    // from the centre, inside the ball's 50.
    double a = rng.range(0, 6.28), d = rng.range(0.2, 0.7) * kR, s = rng.range(5, 10);
    circle(cr, cx + d * std::cos(a), cy + d * std::sin(a), s);
    setColor(cr, alpha(hex(0x5E6570), 0.6));
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  // The crack is an open zigzag in fixed units, so it does not follow kR if that changes.
  cairo_move_to(cr, cx - 18, cy - 26);
  cairo_line_to(cr, cx - 4, cy - 8);
  cairo_line_to(cr, cx - 14, cy + 6);
  cairo_line_to(cr, cx + 2, cy + 26);
  setColor(cr, hex(0x4A505A));
  cairo_set_line_width(cr, 3.5);
  cairo_stroke(cr);
}

void vortex(cairo_t* cr, double w, double h) {
  double cx = w / 2, cy = h / 2;
  // A red cracker with a ring of gold dots; the count label sits at its centre-left.
  glossyBall(cr, cx, cy, kR, hex(0xE23A2E));
  for (int i = 0; i < 10; ++i) {
    double a = rad(36.0 * i);
    // The dots sit 39 units out with a radius of 4, so their inner edge is at 35. The label disc
    // below, 23 units in radius and shifted 10 to the left, ends 33 units from the centre and just
    // clears the dot at 180 degrees.
    circle(cr, cx + 0.78 * kR * std::cos(a), cy + 0.78 * kR * std::sin(a), 4);
    setColor(cr, hex(0xFFD447));
    cairo_fill(cr);
  }
  circle(cr, cx - 0.2 * kR, cy, 0.46 * kR);
  fillStroke(cr, hex(0xFFF1C4), hex(0x8C1F18), 3);
  // Fuse stub where the flame sits (0.75 w, 0.4 h).
  cairo_move_to(cr, cx + 0.3 * kR, cy - 0.5 * kR);
  // The start of the fuse is measured in kR but its end in fractions of the canvas, so the end
  // moves with the canvas size and the start keeps its distance from the centre.
  cairo_line_to(cr, 0.75 * w, 0.4 * h + 6);
  setColor(cr, hex(0x5A3A20));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
}

void shotBreaker(cairo_t* cr, double w, double h) {
  double cx = w / 2, cy = h / 2;
  // The star's notches lie at 0.72 of kR and the ball drawn over it has a radius of 0.7, so the
  // ball hides the middle and leaves the ten points showing as teeth.
  starPath(cr, cx, cy, kR, 0.72 * kR, 10, 0);
  fillStroke(cr, hex(0xB8C2CE), hex(0x39424E), 3);
  glossyBall(cr, cx, cy, 0.7 * kR, hex(0x7D8896));
  icon(cr, Icon::Cross, cx, cy, 0.8 * kR, hex(0xFF5A4A), hex(0x7A1A12));
}

void areaCreator(cairo_t* cr, double w, double h) {
  double cx = w / 2, cy = h / 2;
  glossyBall(cr, cx, cy, kR, hex(0xF4F4F8));
  for (int i = 0; i < 5; ++i) {
    double a = rad(-90 + 72.0 * i);
    // The dots start at the top, because -90 degrees points up where y grows downward. Their
    // centres are about 29.4 units apart (2 * 25 * sin 36) and each is 28 wide, so neighbours stay
    // just separate.
    circle(cr, cx + 0.5 * kR * std::cos(a), cy + 0.5 * kR * std::sin(a), 0.28 * kR);
    Rgba c = ballColor(i + 1);
    fillStroke(cr, c, darken(c, 0.4), 2);
  }
  // This disc has a radius of 13, while the dots reach in to 25 - 14 = 11, so it must follow them
  // to cover their inner edges.
  circle(cr, cx, cy, 0.26 * kR);
  fillStroke(cr, palette::kWhite, hex(0x606070), 2.5);
  glossBand(cr, cx - 0.6 * kR, cy - 0.85 * kR, 1.2 * kR, 0.9 * kR, 0.4 * kR);
}

// Takes a centre and radius instead of a canvas size because it draws both a whole ball at kR and
// the 7-unit flakes of snowCreator. Its proportions, line width included, are fractions of r: the
// arms are 4 units thick at kR and 0.56 on a flake.
void snowBall(cairo_t* cr, double cx, double cy, double r) {
  glossyBall(cr, cx, cy, r, hex(0xE6F4FF));
  for (int i = 0; i < 6; ++i) {
    double a = rad(60.0 * i + 15);
    // Going back to the centre starts a new subpath for each arm, so the six arms share one path
    // and one stroke, and their translucent colour does not build up where they meet.
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + 0.55 * r * std::cos(a), cy + 0.55 * r * std::sin(a));
  }
  setColor(cr, alpha(hex(0x7FB8E8), 0.9));
  cairo_set_line_width(cr, 0.08 * r);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  circle(cr, cx, cy, 0.12 * r);
  setColor(cr, hex(0x7FB8E8));
  cairo_fill(cr);
}

void snowCreator(cairo_t* cr, double w, double h) {
  double cx = w / 2, cy = h / 2;
  glossyBall(cr, cx, cy, kR, hex(0x8CC8F2));
  // A little snow cloud with falling flakes.
  for (auto [dx, dy, r] : {std::array<double, 3>{-16, -4, 16}, {0, -14, 20}, {18, -4, 15}}) {
    // The three circles are left unfilled in one path so that fillUnion can paint them as a single
    // cloud.
    circle(cr, cx + dx, cy + dy, r);
  }
  fillUnion(cr, palette::kWhite, hex(0x5B8DB8), 2.5);
  // The middle flake hangs 6 units lower than the two beside it, at 28 below the centre instead of
  // 22.
  for (int i = -1; i <= 1; ++i) snowBall(cr, cx + i * 16, cy + 22 + (i == 0 ? 6 : 0), 7);
}

void dragonEgg(cairo_t* cr, double w, double h, bool marked) {
  double cx = w / 2, cy = h / 2;
  glossyBall(cr, cx, cy, kR, hex(0x63D26E));
  // Scales.
  for (int row = 0; row < 3; ++row)
    for (int i = -2; i <= 2; ++i) {
      // Since 14 - 26 is -12, the three rows lie 12 above, on and 12 below the centre. Scales are
      // 16 apart, and the middle row is shifted by 8 to sit between its neighbours.
      double x = cx + i * 16 + (row % 2) * 8, y = cy + 14 + row * 12 - 26;
      if (std::hypot(x - cx, y - cy) > 0.8 * kR) continue;
      cairo_new_path(cr);
      // With y growing downward, the sweep from 0 to pi is the lower half of the circle, so each
      // scale bulges down. The new path matters because cairo_arc would otherwise draw a line from
      // any current point to the start of the arc.
      cairo_arc(cr, x, y, 7, 0, kPi);
      setColor(cr, alpha(hex(0x2F8A3A), 0.5));
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
    }
  drawEyes(cr, cx, cy - 4, 30, 8, !marked);
  // s is -1 and then 1, which mirrors one triangle into two horns. Their tips, 52 above the
  // centre, touch the top edge of a 104 cell.
  for (int s = -1; s <= 1; s += 2) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx + s * 14, cy - 36);
    cairo_line_to(cr, cx + s * 24, cy - 52);
    cairo_line_to(cr, cx + s * 28, cy - 30);
    cairo_close_path(cr);
    fillStroke(cr, hex(0xFFE79A), hex(0x1F6B2A), 2);
  }
  if (marked) {
    // A scar and a plaster: the dragon has been knocked out once.
    cairo_save(cr);
    // With the origin moved and turned, the plaster can be given as a plain box centred on zero,
    // -16 to 16 by -6 to 6. The restore undoes the tilt for later drawing.
    cairo_translate(cr, cx + 20, cy + 20);
    cairo_rotate(cr, rad(-30));
    roundRect(cr, -16, -6, 32, 12, 5);
    fillStroke(cr, hex(0xF7D2A8), hex(0x9A6A3A), 1.5);
    cairo_restore(cr);
  }
}

// Draws one layer per call, chosen by part: 0 is the core, 1 the ring, 2 the glow, and any other
// value the shadow, which registerBallArt asks for as 3.
void colourBomb(cairo_t* cr, double w, double h, int part) {
  double cx = w / 2, cy = h / 2;
  switch (part) {
    case 0: {  // core: a dark orb with a rainbow star
      glossyBall(cr, cx, cy, 0.78 * kR, hex(0x2B2540));
      for (int i = 0; i < 5; ++i) {
        double a = rad(-90 + 72.0 * i);
        cairo_move_to(cr, cx, cy);
        // Each wedge spans 0.3 radians either side of its axis, about 34 degrees out of the 72
        // between axes, so the dark orb shows between the colours. The white disc afterwards
        // covers the point where they meet.
        cairo_line_to(cr, cx + 0.66 * kR * std::cos(a - 0.3), cy + 0.66 * kR * std::sin(a - 0.3));
        cairo_line_to(cr, cx + 0.66 * kR * std::cos(a + 0.3), cy + 0.66 * kR * std::sin(a + 0.3));
        cairo_close_path(cr);
        setColor(cr, ballColor(i + 1));
        cairo_fill(cr);
      }
      circle(cr, cx, cy, 0.2 * kR);
      setColor(cr, palette::kWhite);
      cairo_fill(cr);
      glossBand(cr, cx - 0.5 * kR, cy - 0.7 * kR, kR, 0.7 * kR, 0.3 * kR);
      break;
    }
    case 1: {  // rainbow ring of dots
      for (int i = 0; i < 15; ++i) {
        double a = rad(24.0 * i);
        circle(cr, cx + 0.88 * kR * std::cos(a), cy + 0.88 * kR * std::sin(a), 7);
        // Fifteen dots hold the five colours exactly three times (i = 4 gives 5, i = 5 gives 1
        // again), so the colour order runs on unbroken where the ring closes.
        Rgba c = ballColor(i % 5 + 1);
        fillStroke(cr, lighten(c, 0.2), darken(c, 0.4), 1.5);
      }
      break;
    }
    case 2:
      glow(cr, cx, cy, kR, alpha(hex(0xFFF4B0), 0.85));
      break;
    default: {
      circle(cr, cx, cy + 2, 0.96 * kR);
      setColor(cr, alpha(hex(0x1A1030), 0.45));
      cairo_fill(cr);
      break;
    }
  }
}

void doubleHalf(cairo_t* cr, double w, double h, int index, int colour) {
  cairo_save(cr);
  // Index 0 is the left half, 1 the right; a light seam runs down the middle.
  cairo_rectangle(cr, index == 0 ? 0 : w / 2, 0, w / 2, h);
  cairo_clip(cr);
  Rgba c = ballColor(colour);
  glossyBall(cr, w / 2, h / 2, kR, c);
  colourMark(cr, index == 0 ? w / 2 - 0.46 * kR : w / 2 + 0.46 * kR, h / 2, 0.36 * kR, colour, c);
  cairo_restore(cr);
  // The seam comes after the restore because the clip would cut away half of its 3-unit width.
  cairo_move_to(cr, w / 2, h / 2 - kR + 3);
  cairo_line_to(cr, w / 2, h / 2 + kR - 3);
  setColor(cr, Rgba{1, 1, 1, 0.85});
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

void iceShell(cairo_t* cr, double w, double h) {
  // The margin of 2 units is half the 4-unit outline, which keeps the stroke on the canvas.
  double cx = w / 2, cy = h / 2, r = 0.5 * w - 2;
  // Corners of an octagon are 45 degrees apart, so a turn of 22.5 gives it flat sides at the top,
  // bottom, left and right.
  polygon(cr, cx, cy, r, 8, 22.5);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, h);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.88, 0.97, 1, 0.75);
  cairo_pattern_add_color_stop_rgba(p, 0.5, 0.62, 0.86, 1, 0.35);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.5, 0.78, 1, 0.6);
  cairo_set_source(cr, p);
  // The fill keeps the path for the outline that follows. The context holds its own reference to
  // the pattern, so ours can be dropped straight afterwards.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  setColor(cr, hex(0xEFFCFF));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  cairo_move_to(cr, cx - 0.55 * r, cy - 0.2 * r);
  cairo_line_to(cr, cx - 0.2 * r, cy - 0.55 * r);
  cairo_move_to(cr, cx - 0.5 * r, cy + 0.1 * r);
  cairo_line_to(cr, cx + 0.1 * r, cy - 0.5 * r);
  setColor(cr, Rgba{1, 1, 1, 0.85});
  cairo_set_line_width(cr, 5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

void wheelPlate(cairo_t* cr, double w, double h) {
  double cx = w / 2, cy = h / 2, r = w / 2 - 4;
  // A round iron plate under the wheel and its ring; six spokes show each 60 deg step.
  cogPath(cr, cx, cy, r, r - 14, 24, 0);
  fillStroke(cr, hex(0x8A7060), hex(0x3E2E24), 4);
  // The stroke below reuses this circle, so fillVertical has to leave the path in place.
  circle(cr, cx, cy, r - 22);
  fillVertical(cr, cy - r, cy + r, hex(0xCDB79E), hex(0x9C8168));
  setColor(cr, hex(0x5E4636));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  for (int i = 0; i < 6; ++i) {
    // The spokes stand at 30, 90, 150 degrees and so on, halfway between the multiples of 60 at
    // which the guide clips place their balls. Lines and end circles collect in one path for a
    // single translucent stroke.
    double a = rad(60.0 * i + 30);
    cairo_move_to(cr, cx + 60 * std::cos(a), cy + 60 * std::sin(a));
    cairo_line_to(cr, cx + (r - 30) * std::cos(a), cy + (r - 30) * std::sin(a));
    circle(cr, cx + (r - 34) * std::cos(a), cy + (r - 34) * std::sin(a), 6);
  }
  setColor(cr, alpha(hex(0x5E4636), 0.8));
  cairo_set_line_width(cr, 8);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  // Curved arrows between the spokes.
  for (int i = 0; i < 6; ++i) {
    // An arc from 42 to 78 degrees leaves 12 degrees free on each side between the spokes at 30
    // and 90.
    double a0 = rad(60.0 * i + 42), a1 = rad(60.0 * i + 78), rr = r - 44;
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, rr, a0, a1);
    setColor(cr, alpha(hex(0xFFF2D0), 0.7));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
  }
}

void freeOrbSmall(cairo_t* cr, double w, double h, int part) {
  double cx = w / 2, cy = h / 2;
  if (part == 0) {
    glossyBall(cr, cx, cy, kR, hex(0x29C4E8));
    glow(cr, cx, cy, 0.7 * kR, alpha(hex(0xB8F6FF), 0.9));
    starPath(cr, cx, cy, 0.4 * kR, 0.18 * kR, 4, 45);
    setColor(cr, palette::kWhite);
    cairo_fill(cr);
  } else if (part == 1) {
    for (int i = 0; i < 3; ++i) {
      cairo_new_path(cr);
      // Three arcs of 80 degrees leave gaps of 40, which the round caps narrow slightly.
      cairo_arc(cr, cx, cy, 0.92 * kR, rad(120.0 * i), rad(120.0 * i + 80));
      setColor(cr, hex(0xFFE45C));
      cairo_set_line_width(cr, 6);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
    }
  } else {
    glossBand(cr, cx - 0.7 * kR, cy - 0.9 * kR, 1.4 * kR, kR, 0.5 * kR);
  }
}

}  // namespace

// Loop variables are captured by value because the stored functions run after the loops have
// ended. A drawing with the plain context, width and height signature is passed directly.
void registerBallArt(ArtRegistry& reg) {
  for (int c = 1; c <= 5; ++c)
    reg.add("base_ball_" + std::to_string(c) + ".png",
            [c](cairo_t* cr, double w, double h) { colourBall(cr, w / 2, h / 2, kR, c); });
  reg.add("empty_sprite.png", [](cairo_t*, double, double) {});
  reg.add("special_ball_9.png", blackHole);
  reg.add("special_ball_10.png", blocker);
  reg.add("special_ball_19.png", vortex);
  reg.add("special_ball_23.png", shotBreaker);
  reg.add("special_ball_25.png", areaCreator);
  reg.add("special_ball_29.png",
          [](cairo_t* cr, double w, double h) { snowBall(cr, w / 2, h / 2, kR); });
  reg.add("special_ball_30.png", snowCreator);
  reg.add("special_ball_18_0.png",
          [](cairo_t* cr, double w, double h) { dragonEgg(cr, w, h, false); });
  reg.add("special_ball_18_1.png",
          [](cairo_t* cr, double w, double h) { dragonEgg(cr, w, h, true); });
  reg.add("special_ball_20.png", [](cairo_t* cr, double w, double h) { colourBomb(cr, w, h, 0); });
  for (int i = 1; i <= 3; ++i)
    reg.add("special_ball_20_" + std::to_string(i) + ".png",
            [i](cairo_t* cr, double w, double h) { colourBomb(cr, w, h, i); });
  for (int i = 0; i < 2; ++i)
    for (int c = 1; c <= 5; ++c)
      reg.add("double_color_" + std::to_string(i) + "_" + std::to_string(c) + ".png",
              [i, c](cairo_t* cr, double w, double h) { doubleHalf(cr, w, h, i, c); });
  reg.add("base_buff_3.png", iceShell);
  for (int c = 0; c <= 5; ++c)
    reg.add("guide_ball_" + std::to_string(c) + ".png", [c](cairo_t* cr, double w, double h) {
      // Index 0 is the white dot and is handled here, so ballColor is asked only for 1 to 5. Dot
      // and glow scale with the canvas width, not kR.
      Rgba col = c == 0 ? hex(0xFFFFFF) : lighten(ballColor(c), 0.15);
      glow(cr, w / 2, h / 2, w / 2, alpha(col, 0.5));
      glossyBall(cr, w / 2, h / 2, w * 0.3, col);
    });
  reg.add("ball_wheel_down.png", wheelPlate);
  reg.add("free_booster_progress_small.png",
          [](cairo_t* cr, double w, double h) { freeOrbSmall(cr, w, h, 0); });
  reg.add("free_booster_round_small.png",
          [](cairo_t* cr, double w, double h) { freeOrbSmall(cr, w, h, 1); });
  reg.add("free_booster_glass_small.png",
          [](cairo_t* cr, double w, double h) { freeOrbSmall(cr, w, h, 2); });
}

}  // namespace assetgen
