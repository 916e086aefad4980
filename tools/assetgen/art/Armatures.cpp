// Part images of the skeletal armatures ("<name>0.png" with "<name>0.plist"); each part is
// registered as "<armature>/<part>". The tutorial armature "guide" is in Guide.cpp.
#include <array>
#include <cmath>
#include <string>

#include "art/Art.h"
#include "art/Kit.h"

namespace assetgen {

using namespace paint;

namespace {

// Draws the separate pictures that skeletal armatures are put together from, using cairo and
// shared paint helpers. registerArmatureArt() hands each picture to the registry as a drawing
// function, which receives a cairo context and the canvas size; the helpers above it draw the
// larger or repeated shapes. Much of the code relies on cairo's current path: shapes are added to
// it, then filled and stroked, and a call that clears it too early loses the outline. Sizes mix
// fractions of the canvas with fixed pixels such as this ball radius, so a changed canvas size
// does not scale every detail.
constexpr double kR = 50;

// The key is the armature, a slash and the part name. The function is taken by value and moved on,
// so the registry owns what the lambda captured.
void part(ArtRegistry& reg, const std::string& armature, const std::string& name, DrawFn fn) {
  reg.add(armature + "/" + name, std::move(fn));
}

// The darker disc has a radius of 0.62 * 50 = 31 and forms a backing in the middle of the ball.
// The text is a part of its own, drawn by movesLabel().
void movesBall(cairo_t* cr, double w, double h, bool plus) {
  Rgba c = plus ? hex(0x3CC83A) : hex(0xE8403A);
  glossyBall(cr, w / 2, h / 2, kR, c);
  circle(cr, w / 2, h / 2, 0.62 * kR);
  setColor(cr, alpha(darken(c, 0.4), 0.35));
  cairo_fill(cr);
}

// The dark colours follow the same plus flag as movesBall(), green for "+3" and red for "-3", so
// both parts of an armature have to be given the same flag.
void movesLabel(cairo_t* cr, double w, double h, bool plus) {
  text(cr, plus ? "+3" : "-3", w / 2, h / 2, h * 0.9, palette::kWhite,
       plus ? hex(0x1E6A18) : hex(0x7A1410), 4, w - 4);
}

// The direction changes the colour alone; the shape is the same both ways, and turnArrow() shows
// which way it goes.
void gear(cairo_t* cr, double w, double h, bool clockwise) {
  Rgba c = clockwise ? hex(0xF2A531) : hex(0x5AB0F0);
  cogPath(cr, w / 2, h / 2, kR, kR * 0.78, 10, 0);
  fillStroke(cr, c, darken(c, 0.5), 3);
  circle(cr, w / 2, h / 2, kR * 0.56);
  // The stroke below adds no path of its own, so it outlines this circle and depends on the path
  // surviving the fill.
  fillVertical(cr, 0, h, lighten(c, 0.35), darken(c, 0.1));
  setColor(cr, darken(c, 0.5));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // Six studs, 60 degrees apart, on a circle of 0.36 * 50 = 18 pixels.
  for (int i = 0; i < 6; ++i) {
    double a = rad(60.0 * i);
    circle(cr, w / 2 + 0.36 * kR * std::cos(a), h / 2 + 0.36 * kR * std::sin(a), 5);
    setColor(cr, darken(c, 0.45));
    cairo_fill(cr);
  }
}

// The arc is the same for both directions, from -150 to 60 degrees. Only the end that carries the
// arrowhead changes.
void turnArrow(cairo_t* cr, double w, double h, bool clockwise) {
  double cx = w / 2, cy = h / 2, r = w * 0.38;
  // cairo_arc() joins the current point to the start of the arc with a line, so an old path has to
  // be dropped first.
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, rad(-150), rad(60));
  setColor(cr, hex(0x1A3A70));
  cairo_set_line_width(cr, 10);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // The path is kept for a second, thinner stroke: 10 pixels of blue under 5 of white leave a
  // border of 2.5 on each side.
  cairo_stroke_preserve(cr);
  setColor(cr, palette::kWhite);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  // Cairo's y axis points down, so growing angles turn clockwise on screen. Adding 90 degrees at
  // the 60 degree end, or taking 90 off at the -150 degree end, gives the direction of travel
  // there.
  double a = clockwise ? rad(60) : rad(-150), t = a + (clockwise ? kPi / 2 : -kPi / 2);
  double ax = cx + r * std::cos(a), ay = cy + r * std::sin(a);
  // The tip lies 13 pixels ahead along t. The other two corners lie 11 pixels out at 2.2 radians,
  // about 126 degrees, to either side, which puts them behind the arc's end.
  cairo_move_to(cr, ax + 13 * std::cos(t), ay + 13 * std::sin(t));
  cairo_line_to(cr, ax + 11 * std::cos(t + 2.2), ay + 11 * std::sin(t + 2.2));
  cairo_line_to(cr, ax + 11 * std::cos(t - 2.2), ay + 11 * std::sin(t - 2.2));
  cairo_close_path(cr);
  fillStroke(cr, palette::kWhite, hex(0x1A3A70), 2.5);
}

void iceBlock(cairo_t* cr, double w, double h) {
  roundRect(cr, 4, 4, w - 8, h - 8, 18);
  // The gradient runs from corner to corner, so the block gets darker towards the lower right.
  cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, h);
  cairo_pattern_add_color_stop_rgba(p, 0, 0.9, 0.98, 1, 1);
  cairo_pattern_add_color_stop_rgba(p, 0.55, 0.62, 0.86, 0.98, 1);
  cairo_pattern_add_color_stop_rgba(p, 1, 0.42, 0.72, 0.95, 1);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  // The context holds its own reference to the source pattern, so this one can be released as soon
  // as the fill is done.
  cairo_pattern_destroy(p);
  setColor(cr, hex(0x3D7FB8));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  // Facets.
  cairo_move_to(cr, 14, h * 0.35);
  cairo_line_to(cr, w * 0.45, h * 0.5);
  cairo_line_to(cr, w - 14, h * 0.3);
  // A second subpath starts at the bend of the first, so a single stroke draws all the facet
  // lines.
  cairo_move_to(cr, w * 0.45, h * 0.5);
  cairo_line_to(cr, w * 0.52, h - 12);
  setColor(cr, alpha(palette::kWhite, 0.7));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  glossBand(cr, 8, 8, w - 16, h - 16, 14);
}

// The crack is added on top of an otherwise identical block, so the cracked picture can take the
// place of the whole one without a shift.
void woodBlock(cairo_t* cr, double w, double h, bool cracked) {
  roundRect(cr, 4, 4, w - 8, h - 8, 16);
  fillVertical(cr, 0, h, hex(0xD89A5A), hex(0xA2622E));
  setColor(cr, hex(0x5A3010));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // Grain and rings.
  for (int i = 0; i < 5; ++i) {
    // The lines start at fixed heights of 18, 35, 52, 69 and 86 pixels and do not follow h. All
    // five go into one path, so the translucent stroke is applied once.
    cairo_move_to(cr, 12, 18 + i * 17);
    cairo_curve_to(cr, w * 0.35, 12 + i * 17, w * 0.6, 26 + i * 17, w - 12, 18 + i * 17);
  }
  setColor(cr, alpha(hex(0x7A4218), 0.6));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  cairo_save(cr);
  cairo_translate(cr, w * 0.66, h * 0.62);
  // The squeeze applies while the ring paths are built and is undone before the stroke. The rings
  // become ellipses, but their line keeps an even width.
  cairo_scale(cr, 1, 0.7);
  for (int k = 1; k <= 3; ++k) circle(cr, 0, 0, 5.0 * k);
  cairo_restore(cr);
  setColor(cr, alpha(hex(0x6A3614), 0.7));
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // The first element names its type so that the list's type can be deduced; the plain brace pairs
  // after it then convert to it.
  for (auto [x, y] :
       {std::array<double, 2>{14, 14}, {w - 14, 14}, {14, h - 14}, {w - 14, h - 14}}) {
    circle(cr, x, y, 4);
    fillStroke(cr, hex(0xB8C0CA), hex(0x4A525C), 1.5);
  }
  if (cracked) {
    cairo_move_to(cr, w * 0.3, 6);
    cairo_line_to(cr, w * 0.42, h * 0.3);
    cairo_line_to(cr, w * 0.34, h * 0.46);
    cairo_line_to(cr, w * 0.55, h * 0.66);
    cairo_line_to(cr, w * 0.48, h - 6);
    // The side crack starts at a corner of the main one, so the two look joined.
    cairo_move_to(cr, w * 0.42, h * 0.3);
    cairo_line_to(cr, w * 0.7, h * 0.22);
    setColor(cr, hex(0x2A1404));
    cairo_set_line_width(cr, 5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    // The wide dark stroke is followed by a thin pale one on the same path, which leaves a light
    // line in the middle of the crack.
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xF0C080));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
  }
}

void honeycomb(cairo_t* cr, double w, double h) {
  double cx = w / 2, cy = h / 2;
  for (int i = -1; i <= 7; ++i) {
    // The index -1 gives the cell in the centre, and 0 to 5 give the six around it at a distance
    // of 32. Hexagons with a corner radius of 19 would just touch at about 32.9, so the outlines
    // overlap slightly.
    double a = rad(60.0 * i), d = i < 0 ? 0 : 32;
    if (i >= 6) continue;
    polygon(cr, cx + d * std::cos(a), cy + d * std::sin(a), 19, 6, 30);
    fillStroke(cr, alpha(hex(0xFFC02A), 0.88), hex(0x9A5A08), 3.5);
    // The smaller cell is moved up and to the left, which makes it read as a highlight.
    polygon(cr, cx + d * std::cos(a) - 2, cy + d * std::sin(a) - 3, 9, 6, 30);
    setColor(cr, alpha(hex(0xFFF0A0), 0.7));
    cairo_fill(cr);
  }
}

// Any shape other than 0 and 4 takes the last branch. The armature cat passes 0, cat_down passes 4
// and cat_up passes 5.
void catShape(cairo_t* cr, double w, double h, int shape, Rgba fur) {
  // shape 0: one-cell/seven-cell cat; 4: point up (head over two paws); 5: point down.
  Rgba edge = darken(fur, 0.55);
  if (shape == 0) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h * 0.72);
    // A circle under an uneven scale gives the oval body. The scale is undone before fillStroke(),
    // or the outline would be thinner at the top and bottom.
    cairo_scale(cr, 1, 0.6);
    circle(cr, 0, 0, w * 0.34);
    cairo_restore(cr);
    fillStroke(cr, fur, edge, 5);
    drawCat(cr, w / 2, h * 0.42, w * 0.4, false, fur);
    // The paws come after the head here and lie over it where they meet; in the next branch the
    // head comes last and lies over the paws.
    for (int s = -1; s <= 1; s += 2) {
      circle(cr, w / 2 + s * w * 0.16, h * 0.9, w * 0.08);
      fillStroke(cr, lighten(fur, 0.3), edge, 3);
    }
  } else if (shape == 4) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h * 0.72);
    cairo_scale(cr, 1, 0.55);
    circle(cr, 0, 0, w * 0.44);
    cairo_restore(cr);
    fillStroke(cr, fur, edge, 4);
    for (int s = -1; s <= 1; s += 2) {
      circle(cr, w / 2 + s * w * 0.26, h * 0.86, w * 0.1);
      fillStroke(cr, lighten(fur, 0.3), edge, 3);
    }
    drawCat(cr, w / 2, h * 0.36, w * 0.3, false, fur);
  } else {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h * 0.62);
    cairo_scale(cr, 1, 0.8);
    // This body is far narrower than in shape 4, 0.2 against 0.44 of the width, and stands on one
    // centred foot, so the figure tapers downwards.
    circle(cr, 0, 0, w * 0.2);
    cairo_restore(cr);
    fillStroke(cr, fur, edge, 4);
    circle(cr, w / 2, h * 0.88, w * 0.08);
    fillStroke(cr, lighten(fur, 0.3), edge, 3);
    drawCat(cr, w / 2, h * 0.34, w * 0.4, false, fur);
  }
}

// Draws nothing but two lids, to be laid over a body's eyes. The caller picks the lid colour to
// suit the body, such as 0xFFC07A for the fur 0xFFA43A.
void eyesClosedPart(cairo_t* cr, double w, double h, Rgba lid) {
  for (int s = -1; s <= 1; s += 2) {
    cairo_save(cr);
    cairo_translate(cr, w / 2 + s * w * 0.26, h / 2);
    cairo_scale(cr, 1, 0.6);
    circle(cr, 0, 0, w * 0.2);
    cairo_restore(cr);
    setColor(cr, lid);
    cairo_fill(cr);
    cairo_new_path(cr);
    // With y pointing down, 30 to 150 degrees is the lower part of the circle, so the closed eye
    // curves downwards.
    cairo_arc(cr, w / 2 + s * w * 0.26, h * 0.35, w * 0.14, rad(30), rad(150));
    setColor(cr, palette::kInk);
    // The lower limit applies to canvases less than about 17 pixels high, where 0.12 * h would
    // fall below 2.
    cairo_set_line_width(cr, std::max(2.0, h * 0.12));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
}

}  // namespace

// The lambdas capture loop values such as side, plus and i by value, since the loops are over by
// the time the registry uses them. The armature names are lookup keys, so their spaces and
// trailing underscores have to stay exactly as they are.
void registerArmatureArt(ArtRegistry& reg) {
  const std::string split = "hengxiao fenkaixin";
  part(reg, split, "beam", [](cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.8, 0.3, 0);
    // The opacity rises from 0 at the top edge to 1 in the middle and falls back to 0 at the
    // bottom. Nothing changes along x, so the beam can be stretched lengthwise.
    cairo_pattern_add_color_stop_rgba(p, 0.4, 1, 0.95, 0.6, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 0.95, 0.6, 0.9);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.8, 0.3, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  });
  // The ball is centred on an edge of the canvas, at x = w for the left half and x = 0 for the
  // right. Set side by side, the two pictures make one whole ball.
  for (int side = 0; side < 2; ++side)
    part(reg, split, side == 0 ? "half_left" : "half_right",
         [side](cairo_t* cr, double w, double h) {
           cairo_save(cr);
           cairo_rectangle(cr, 0, 0, w, h);
           cairo_clip(cr);
           glossyBall(cr, side == 0 ? w : 0, h / 2, kR, hex(0xFF8A1E));
           cairo_restore(cr);
         });
  // The rays come first, so that the white glow covers the point where they meet.
  part(reg, split, "flare", [](cairo_t* cr, double w, double h) {
    rays(cr, w / 2, h / 2, 0, w / 2, 8, 0, alpha(hex(0xFFF2A0), 0.95), 0.3);
    glow(cr, w / 2, h / 2, w * 0.3, palette::kWhite);
  });

  const std::string rescue = "jiejiumowu";
  part(reg, rescue, "cage", [](cairo_t* cr, double w, double h) {
    circle(cr, w / 2, h / 2, w / 2 - 6);
    glassOver(cr, 0, 0, w, h);
    // Five bars at -44, -22, 0, 22 and 44 pixels from the middle. The rim is stroked after them
    // and lies on top where they meet.
    for (int i = -2; i <= 2; ++i) {
      cairo_move_to(cr, w / 2 + i * 22, 14);
      cairo_line_to(cr, w / 2 + i * 22, h - 14);
    }
    setColor(cr, alpha(hex(0xFFD23A), 0.85));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    circle(cr, w / 2, h / 2, w / 2 - 6);
    setColor(cr, hex(0xC88A10));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
  });
  part(reg, rescue, "creature", [](cairo_t* cr, double w, double h) {
    drawRescueCreature(cr, w / 2, h / 2, w * 0.44, false);
  });
  part(reg, rescue, "eyes_closed",
       [](cairo_t* cr, double w, double h) { eyesClosedPart(cr, w, h, hex(0xFFB0D4)); });
  part(reg, rescue, "sparkle",
       [](cairo_t* cr, double w, double h) { twinkle(cr, w / 2, h / 2, w / 2, palette::kWhite); });

  const std::string machine = "huimiejiqi";
  part(reg, machine, "body",
       [](cairo_t* cr, double w, double h) { drawMachine(cr, w / 2, h / 2, w * 0.46, 0); });
  part(reg, machine, "gear", [](cairo_t* cr, double w, double h) {
    cogPath(cr, w / 2, h / 2, w / 2 - 2, w * 0.36, 8, 0);
    // This circle joins the cog in one path, and the even-odd rule turns it into a hole, so
    // whatever is behind the gear shows through its hub.
    circle(cr, w / 2, h / 2, w * 0.14);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillStroke(cr, hex(0xC8D2DC), hex(0x3E4A58), 2.5);
  });
  part(reg, machine, "light",
       [](cairo_t* cr, double w, double h) { glow(cr, w / 2, h / 2, w / 2, hex(0xFF5A4A)); });
  part(reg, machine, "spark",
       [](cairo_t* cr, double w, double h) { twinkle(cr, w / 2, h / 2, w / 2, hex(0xFFE27A)); });
  // The crack is a picture of its own on an empty canvas, to be laid over the machine's body; the
  // wooden block has its crack painted in.
  part(reg, machine, "crack", [](cairo_t* cr, double w, double h) {
    cairo_move_to(cr, w * 0.2, h * 0.1);
    cairo_line_to(cr, w * 0.45, h * 0.42);
    cairo_line_to(cr, w * 0.36, h * 0.58);
    cairo_line_to(cr, w * 0.62, h * 0.9);
    cairo_move_to(cr, w * 0.45, h * 0.42);
    cairo_line_to(cr, w * 0.84, h * 0.3);
    setColor(cr, hex(0x1A1E24));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
  });

  const std::string line = "hengxiaonew";
  part(reg, line, "ball", [](cairo_t* cr, double w, double h) {
    glossyBall(cr, w / 2, h / 2, kR, hex(0xFF8A1E));
    // The corner radius is half the band's height of 18, which gives it fully rounded ends.
    roundRect(cr, 8, h / 2 - 9, w - 16, 18, 9);
    setColor(cr, alpha(hex(0xFFF2B0), 0.9));
    cairo_fill(cr);
  });
  part(reg, line, "arrows", [](cairo_t* cr, double w, double h) {
    for (int s = -1; s <= 1; s += 2) {
      // The factor s mirrors one outline into two arrows. With w = 100 the tips lie at 96 and 4
      // and the bases at 60 and 40, and both shafts end at the middle.
      double tip = w / 2 + s * (w / 2 - 4), base = w / 2 + s * 10;
      cairo_move_to(cr, tip, h / 2);
      cairo_line_to(cr, base, 4);
      cairo_line_to(cr, base, h / 2 - 9);
      cairo_line_to(cr, w / 2, h / 2 - 9);
      cairo_line_to(cr, w / 2, h / 2 + 9);
      cairo_line_to(cr, base, h / 2 + 9);
      cairo_line_to(cr, base, h - 4);
      cairo_close_path(cr);
      fillStroke(cr, palette::kWhite, hex(0x8A3A08), 3);
    }
  });
  part(reg, line, "glow", [](cairo_t* cr, double w, double h) {
    glow(cr, w / 2, h / 2, w / 2, alpha(hex(0xFFD060), 0.8));
  });

  const std::string three = "sanyanguai_";
  part(reg, three, "body", [](cairo_t* cr, double w, double h) {
    glossyBall(cr, w / 2, h / 2, kR, hex(0x6A4ADB));
    for (int s = -1; s <= 1; s += 2) {
      cairo_move_to(cr, w / 2 + s * 20, 12);
      cairo_line_to(cr, w / 2 + s * 30, -2);
      cairo_line_to(cr, w / 2 + s * 36, 18);
      cairo_close_path(cr);
      fillStroke(cr, hex(0xFFE79A), hex(0x2A1A60), 2);
    }
    // Three sockets: two below, one on the forehead.
    for (auto [x, y] :
         {std::array<double, 2>{w / 2, h * 0.3}, {w * 0.32, h * 0.5}, {w * 0.68, h * 0.5}}) {
      // The sockets stay empty here; the eyes come from the separate parts eye_open and
      // eye_closed.
      circle(cr, x, y, 14);
      setColor(cr, hex(0x2A1A60));
      cairo_fill(cr);
    }
  });
  part(reg, three, "eye_open", [](cairo_t* cr, double w, double h) {
    circle(cr, w / 2, h / 2, w / 2 - 2);
    fillStroke(cr, hex(0xFFF46A), hex(0x2A1A60), 2);
    circle(cr, w / 2 + 2, h / 2 + 2, w * 0.2);
    setColor(cr, hex(0x120A2A));
    cairo_fill(cr);
  });
  part(reg, three, "eye_closed", [](cairo_t* cr, double w, double) {
    cairo_new_path(cr);
    // The centre lies on the top edge of the canvas, so the curve hangs down from it. It reaches
    // 0.42 * w, and a canvas lower than that plus half the line width would cut it off.
    cairo_arc(cr, w / 2, 0, w * 0.42, rad(30), rad(150));
    setColor(cr, hex(0xC8B8FF));
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  });
  part(reg, three, "mouth", [](cairo_t* cr, double w, double) {
    cairo_new_path(cr);
    // Built like the closed eye, but the sweep from 20 to 160 degrees gives a wider curve.
    cairo_arc(cr, w / 2, 0, w * 0.4, rad(20), rad(160));
    setColor(cr, hex(0x2A1A60));
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  });
  part(reg, three, "mouth_open", [](cairo_t* cr, double w, double h) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // Squeezes a circle into an ellipse that fits the canvas. With w = 40 and h = 20 the half axes
    // are 17 and 8.5. The scale is undone before the outline is drawn, so the line stays even.
    cairo_scale(cr, 1, h / w);
    circle(cr, 0, 0, w / 2 - 3);
    cairo_restore(cr);
    fillStroke(cr, hex(0x8A1A3A), hex(0x2A1A60), 3);
  });

  // One loop registers both armatures with the same three parts. The second name alone ends in an
  // underscore.
  for (int sign = 0; sign < 2; ++sign) {
    bool plus = sign == 0;
    std::string name = plus ? "jia3qiu" : "jian3qiu_";
    part(reg, name, "ball", [plus](cairo_t* cr, double w, double h) { movesBall(cr, w, h, plus); });
    part(reg, name, "label",
         [plus](cairo_t* cr, double w, double h) { movesLabel(cr, w, h, plus); });
    part(reg, name, "shine", [](cairo_t* cr, double w, double h) {
      twinkle(cr, w / 2, h / 2, w / 2, palette::kWhite);
    });
  }

  const std::string mud = "wuniqiu3";
  part(reg, mud, "body", [](cairo_t* cr, double w, double h) {
    // The body, the drip and the splash all take their base colour from ballColor(6), so a change
    // there keeps them matched.
    Rgba m = ballColor(6);
    glossyBall(cr, w / 2, h / 2, kR, m);
    for (int i = 0; i < 4; ++i) {
      // The four spots sit at 0.25, 0.42, 0.59 and 0.76 of the width, with radii alternating
      // between 7 and 10 so that they look uneven.
      circle(cr, w * (0.25 + 0.17 * i), h * (0.72 + 0.04 * (i % 2)), 7 + i % 2 * 3);
      setColor(cr, alpha(darken(m, 0.35), 0.7));
      cairo_fill(cr);
    }
    cairo_new_path(cr);
    // From 200 to 340 degrees the arc runs over the top of its circle, which bends the mouth into
    // a frown.
    cairo_arc(cr, w / 2, h * 0.62, 12, rad(200), rad(340));
    setColor(cr, hex(0x2A1608));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
  });
  part(reg, mud, "eyes", [](cairo_t* cr, double w, double h) {
    drawEyes(cr, w / 2, h / 2, w * 0.5, h * 0.4, false);
  });
  part(reg, mud, "drip", [](cairo_t* cr, double w, double h) {
    cairo_move_to(cr, w / 2, 2);
    cairo_curve_to(cr, w, h * 0.6, w * 0.8, h - 2, w / 2, h - 2);
    cairo_curve_to(cr, w * 0.2, h - 2, 0, h * 0.6, w / 2, 2);
    fillStroke(cr, ballColor(6), darken(ballColor(6), 0.5), 2);
  });
  part(reg, mud, "splash", [](cairo_t* cr, double w, double h) {
    auto rng = rngFor("mudsplash");
    // Each round draws two random numbers, first the distance and then the radius. An extra draw
    // or a changed order would alter the blobs that follow.
    for (int i = 0; i < 10; ++i) {
      double a = rad(36.0 * i), d = w * rng.range(0.3, 0.44);
      circle(cr, w / 2 + d * std::cos(a), h / 2 + d * std::sin(a), rng.range(6, 12));
    }
    // The ten blobs form one path and are filled once, so the translucent colour does not build up
    // where they overlap.
    setColor(cr, alpha(ballColor(6), 0.9));
    cairo_fill(cr);
  });

  // Both gears share their code. The flag cw picks the name, the gear's colour and the end that
  // carries the arrowhead, while the hub is the same for both.
  for (int dir = 0; dir < 2; ++dir) {
    bool cw = dir == 0;
    std::string name = cw ? "xuanzhuan2" : "xuanzhuanni";
    part(reg, name, "gear", [cw](cairo_t* cr, double w, double h) { gear(cr, w, h, cw); });
    part(reg, name, "hub", [](cairo_t* cr, double w, double h) {
      glossyBall(cr, w / 2, h / 2, w / 2 - 2, hex(0xC8D2DC));
    });
    part(reg, name, "arrow", [cw](cairo_t* cr, double w, double h) { turnArrow(cr, w, h, cw); });
  }

  part(reg, "BBSQ2", "flash",
       [](cairo_t* cr, double w, double h) { glow(cr, w / 2, h / 2, w / 2, palette::kWhite); });
  part(reg, "BBSQ2", "ring", [](cairo_t* cr, double w, double h) {
    circle(cr, w / 2, h / 2, w / 2 - 6);
    setColor(cr, alpha(palette::kWhite, 0.9));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
  });
  part(reg, "BBSQ", "rainbow_ring", [](cairo_t* cr, double w, double h) {
    for (int i = 0; i < 5; ++i) {
      cairo_new_path(cr);
      // Each arc covers 60 of its 72 degrees, which leaves gaps of 12 degrees that the round line
      // ends partly fill. The colour numbers start at 1, hence i + 1.
      cairo_arc(cr, w / 2, h / 2, w / 2 - 6, rad(72.0 * i), rad(72.0 * i + 60));
      setColor(cr, ballColor(i + 1));
      cairo_set_line_width(cr, 8);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
    }
  });
  part(reg, "BBSQ", "sparkle",
       [](cairo_t* cr, double w, double h) { twinkle(cr, w / 2, h / 2, w / 2, palette::kWhite); });

  const std::string area = "bianseqiu";
  part(reg, area, "ball",
       [](cairo_t* cr, double w, double h) { glossyBall(cr, w / 2, h / 2, kR, hex(0xF4F4F8)); });
  part(reg, area, "swirl", [](cairo_t* cr, double w, double h) {
    for (int i = 0; i < 5; ++i) {
      cairo_new_path(cr);
      for (int k = 0; k <= 24; ++k) {
        // Each arm runs outwards from a radius of 5 to 42.5 while it turns 2.6 radians, about 149
        // degrees. Halfway, at k = 12, t is 0.5 and the radius is 50 * 0.475 = 23.75.
        double t = k / 24.0, a = rad(72.0 * i) + t * 2.6, r = kR * (0.1 + 0.75 * t);
        double x = w / 2 + r * std::cos(a), y = h / 2 + r * std::sin(a);
        if (k == 0)
          cairo_move_to(cr, x, y);
        else
          cairo_line_to(cr, x, y);
      }
      setColor(cr, ballColor(i + 1));
      cairo_set_line_width(cr, 9);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
    }
    // The gloss comes after the arms, so it lies over all five of them.
    glossBand(cr, w / 2 - 0.6 * kR, h / 2 - 0.85 * kR, 1.2 * kR, 0.9 * kR, 0.4 * kR);
  });
  part(reg, area, "drop", [](cairo_t* cr, double w, double h) {
    glossyBall(cr, w / 2, h / 2, w / 2 - 2, hex(0xFF5FA8));
  });

  const std::string ice = "bingkuai2";
  part(reg, ice, "block", iceBlock);
  part(reg, ice, "glint", [](cairo_t* cr, double w, double h) {
    // A slanted strip: the top edge runs from 0.3 * w to w and the bottom edge from 0 to 0.7 * w.
    cairo_move_to(cr, w * 0.3, 0);
    cairo_line_to(cr, w, 0);
    cairo_line_to(cr, w * 0.7, h);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    setColor(cr, alpha(palette::kWhite, 0.7));
    cairo_fill(cr);
  });
  for (int i = 0; i < 3; ++i)
    part(reg, ice, "shard_" + std::to_string(i), [i](cairo_t* cr, double w, double h) {
      // The index shifts two of the three corners, so the shards differ: the left one goes from
      // 0.2 to 0.4 of the height, the lower one from 0.5 to 0.7 of the width.
      cairo_move_to(cr, w * 0.1, h * (0.2 + 0.1 * i));
      cairo_line_to(cr, w * 0.9, h * 0.1);
      cairo_line_to(cr, w * (0.5 + 0.1 * i), h * 0.9);
      cairo_close_path(cr);
      fillStroke(cr, hex(0xCFF2FF), hex(0x3D7FB8), 2);
    });

  const std::string wood = "mutousui2";
  part(reg, wood, "block", [](cairo_t* cr, double w, double h) { woodBlock(cr, w, h, false); });
  part(reg, wood, "block_cracked",
       [](cairo_t* cr, double w, double h) { woodBlock(cr, w, h, true); });
  for (int i = 0; i < 3; ++i)
    part(reg, wood, "splinter_" + std::to_string(i), [i](cairo_t* cr, double w, double h) {
      cairo_move_to(cr, 2, h * 0.5);
      // The index moves this one corner down by a pixel per splinter, so the three shapes are
      // nearly alike.
      cairo_line_to(cr, w * 0.3, 2 + i);
      cairo_line_to(cr, w - 2, h * 0.4);
      cairo_line_to(cr, w * 0.6, h - 2);
      cairo_close_path(cr);
      fillStroke(cr, hex(0xD89A5A), hex(0x5A3010), 2);
    });

  const std::string comb = "xinwanfa";
  part(reg, comb, "comb", honeycomb);
  // The index goes into the name alone; the three pieces are the same picture.
  for (int i = 0; i < 3; ++i)
    part(reg, comb, "piece_" + std::to_string(i), [](cairo_t* cr, double w, double h) {
      polygon(cr, w / 2, h / 2, w / 2 - 4, 6, 30);
      fillStroke(cr, hex(0xFFC02A), hex(0x9A5A08), 3);
    });
  part(reg, comb, "drop", [](cairo_t* cr, double w, double h) {
    cairo_move_to(cr, w / 2, 1);
    cairo_curve_to(cr, w, h * 0.6, w * 0.8, h - 1, w / 2, h - 1);
    cairo_curve_to(cr, w * 0.2, h - 1, 0, h * 0.6, w / 2, 1);
    fillStroke(cr, hex(0xFFB21E), hex(0x9A5A08), 1.5);
  });

  const std::string rainbow = "wu se";
  part(reg, rainbow, "burst", [](cairo_t* cr, double w, double h) {
    for (int i = 0; i < 10; ++i) {
      // The five colours come round twice in ten steps of 36 degrees, so rays opposite each other
      // share a colour.
      Rgba c = ballColor(i % 5 + 1);
      rays(cr, w / 2, h / 2, 10, w / 2, 1, 36.0 * i, alpha(c, 0.9), 0.3);
    }
    glow(cr, w / 2, h / 2, w * 0.25, palette::kWhite);
  });
  part(reg, rainbow, "ring", [](cairo_t* cr, double w, double h) {
    for (int i = 0; i < 5; ++i) {
      circle(cr, w / 2, h / 2, w / 2 - 6 - i * 7);
      setColor(cr, alpha(ballColor(i + 1), 0.8));
      cairo_set_line_width(cr, 6);
      cairo_stroke(cr);
    }
  });
  part(reg, rainbow, "star", [](cairo_t* cr, double w, double h) {
    glossyStar(cr, w / 2, h / 2, w / 2 - 2, palette::kWhite, hex(0xA0A0C0));
  });

  part(reg, "cat", "body",
       [](cairo_t* cr, double w, double h) { catShape(cr, w, h, 0, hex(0xFFA43A)); });
  part(reg, "cat", "eyes_closed",
       [](cairo_t* cr, double w, double h) { eyesClosedPart(cr, w, h, hex(0xFFC07A)); });
  part(reg, "cat", "tail", [](cairo_t* cr, double w, double h) {
    cairo_move_to(cr, w * 0.2, h - 6);
    cairo_curve_to(cr, w * 0.9, h * 0.8, w * 0.1, h * 0.3, w * 0.7, 10);
    setColor(cr, hex(0x8A4A14));
    cairo_set_line_width(cr, 24);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The same curve is stroked twice, 24 wide in the dark colour and 16 wide in the fur colour,
    // which leaves an edge of 4 pixels on each side.
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xFFA43A));
    cairo_set_line_width(cr, 16);
    cairo_stroke(cr);
  });
  part(reg, "cat_down", "body",
       [](cairo_t* cr, double w, double h) { catShape(cr, w, h, 4, hex(0xA7B0BE)); });
  part(reg, "cat_down", "eyes_closed",
       [](cairo_t* cr, double w, double h) { eyesClosedPart(cr, w, h, hex(0xC4CAD4)); });
  part(reg, "cat_up", "body",
       [](cairo_t* cr, double w, double h) { catShape(cr, w, h, 5, hex(0xFFF0D8)); });
  part(reg, "cat_up", "eyes_closed",
       [](cairo_t* cr, double w, double h) { eyesClosedPart(cr, w, h, hex(0xFFF6EA)); });

  part(reg, "octopus1", "body", [](cairo_t* cr, double w, double h) {
    drawWitch(cr, w / 2, h * 0.48, w * 0.46, false, false);
  });
  part(reg, "octopus1", "hat", [](cairo_t* cr, double w, double h) {
    drawWitchHat(cr, w / 2, h * 0.78 + 60, 120);
  });  // brim at 0.78 h, body size
  part(reg, "octopus1", "eyes_closed",
       [](cairo_t* cr, double w, double h) { eyesClosedPart(cr, w, h, hex(0xB48AF0)); });
  part(reg, "BSL_shou", "hand", [](cairo_t* cr, double w, double h) {
    circle(cr, w / 2, h / 2, w * 0.32);
    // The three fingers, at 0.3, 0.5 and 0.7 of the width, are added to the palm's path before
    // fillUnion() paints all four circles in one call.
    for (int i = 0; i < 3; ++i) circle(cr, w * (0.3 + 0.2 * i), h * 0.24, w * 0.1);
    fillUnion(cr, hex(0x9C6BE8), hex(0x4A2380), 3);
  });
  part(reg, "BSL_shou", "wand", [](cairo_t* cr, double w, double h) {
    roundRect(cr, w / 2 - 6, 4, 12, h - 8, 6);
    fillStroke(cr, hex(0x6A3A18), hex(0x2A1408), 2.5);
  });
  part(reg, "BSL_shou", "wand_star", [](cairo_t* cr, double w, double h) {
    glow(cr, w / 2, h / 2, w / 2, alpha(hex(0xFFF2A0), 0.8));
    glossyStar(cr, w / 2, h / 2, w * 0.36, palette::kGold, hex(0xA05A00));
  });

  part(reg, "LD", "body",
       [](cairo_t* cr, double w, double h) { drawDragon(cr, w / 2, h / 2, w * 0.5, false); });
  // Both poses start at the same root at the left edge and share the control points of the lower
  // curve. The upper edge and the wing tip move, so the joint stays in place when the pictures are
  // swapped.
  for (int up = 0; up < 2; ++up)
    part(reg, "LD", up ? "wing_up" : "wing_down", [up](cairo_t* cr, double w, double h) {
      cairo_move_to(cr, 4, h * 0.6);
      cairo_curve_to(cr, w * 0.4, up ? 0 : h * 0.2, w * 0.8, up ? 2 : h * 0.3, w - 4,
                     up ? 4 : h * 0.5);
      cairo_curve_to(cr, w * 0.7, h * 0.7, w * 0.4, h * 0.8, 4, h * 0.6);
      fillStroke(cr, hex(0x9BE86A), hex(0x1F6B2A), 3);
    });
  part(reg, "LD", "tail", [](cairo_t* cr, double w, double h) {
    cairo_move_to(cr, 2, h * 0.4);
    cairo_curve_to(cr, w * 0.5, h * 0.2, w * 0.7, h * 0.8, w - 12, h * 0.5);
    setColor(cr, hex(0x1F6B2A));
    cairo_set_line_width(cr, 14);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Keeping the path allows the narrower light stroke on top, with 3 pixels of the dark colour
    // left on each side.
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0x4CC95A));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    polygon(cr, w - 10, h * 0.5, 9, 3, 0);
    fillStroke(cr, hex(0xFFE79A), hex(0x1F6B2A), 2);
  });

  part(reg, "bianfulong_", "body",
       [](cairo_t* cr, double w, double h) { drawBat(cr, w / 2, h / 2, w * 0.6, false); });
  for (int s = 0; s < 2; ++s)
    part(reg, "bianfulong_", s == 0 ? "wing_left" : "wing_right",
         [s](cairo_t* cr, double w, double h) {
           cairo_save(cr);
           if (s == 1) {
             // The left wing is the shape that is written out. Moving by w and then scaling x by
             // -1 maps x to w - x, so the root at w - 4 lands at 4 for the right wing. Here the
             // outline is drawn before the restore, which is harmless because a mirror image does
             // not change the line width.
             cairo_translate(cr, w, 0);
             cairo_scale(cr, -1, 1);
           }
           cairo_move_to(cr, w - 4, h * 0.4);
           cairo_line_to(cr, 4, 4);
           cairo_curve_to(cr, w * 0.2, h * 0.5, w * 0.3, h * 0.6, w * 0.2, h - 4);
           cairo_curve_to(cr, w * 0.5, h * 0.7, w * 0.7, h * 0.7, w - 4, h * 0.6);
           cairo_close_path(cr);
           fillStroke(cr, hex(0x4E3680), hex(0x24163E), 2.5);
           cairo_restore(cr);
         });
  part(reg, "bianfulong_", "eyes_closed",
       [](cairo_t* cr, double w, double h) { eyesClosedPart(cr, w, h, hex(0x5A3F8C)); });

  const std::string orb = "shou ji neng liang qiu";
  part(reg, orb, "glow", [](cairo_t* cr, double w, double h) {
    glow(cr, w / 2, h / 2, w / 2, alpha(hex(0x9FF4FF), 0.9));
  });
  part(reg, orb, "shine", [](cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    // A soft vertical streak: the opacity goes from 0 at the left edge to 0.85 in the middle and
    // back to 0 at the right.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0.85);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  });
  part(reg, orb, "spark",
       [](cairo_t* cr, double w, double h) { twinkle(cr, w / 2, h / 2, w / 2, palette::kWhite); });

  part(reg, "gold", "coin",
       [](cairo_t* cr, double w, double h) { coin(cr, w / 2, h / 2, w / 2 - 3); });
  part(reg, "gold", "coin_edge", [](cairo_t* cr, double w, double h) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    // Scales a circle of radius h / 2 - 3 sideways so that its half width becomes w / 2 - 2. With
    // w = 20 and h = 60 the factor is 8 / 27, and the ellipse is 8 by 27. The height has to be
    // above 6, or the radius and the divisor reach zero.
    cairo_scale(cr, (w / 2 - 2) / (h / 2 - 3), 1);
    circle(cr, 0, 0, h / 2 - 3);
    cairo_restore(cr);
    fillVertical(cr, 0, h, hex(0xFFE27A), hex(0xC9780A));
    setColor(cr, hex(0x8A5208));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  });
  part(reg, "gold", "sparkle",
       [](cairo_t* cr, double w, double h) { twinkle(cr, w / 2, h / 2, w / 2, palette::kWhite); });
}

}  // namespace assetgen
