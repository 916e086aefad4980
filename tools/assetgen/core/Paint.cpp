/*
 * Draws the shapes, balls, buttons, captions and icons of the pictures with Cairo. The path
 * builders (circle, roundRect, polygon, starPath, cogPath) only append to the current path, and
 * the fill helpers or the larger drawings then paint it. A path left over from earlier drawing
 * would therefore be painted along with the next shape. Larger drawings stack layers from back to
 * front, size them as fractions of the given radius or box, and mostly wrap their work in
 * cairo_save and cairo_restore. Text depends on the face from gameFont() and is skipped when there
 * is none.
 */
#include "core/Paint.h"

#include <algorithm>
#include <cmath>

#include "core/Font.h"

namespace assetgen {

Rgba ballColor(int colour) {
  switch (colour) {
    case 1:
      return hex(0xEE3340);  // red
    case 2:
      return hex(0xFFC21C);  // yellow
    case 3:
      return hex(0x35C23A);  // green
    case 4:
      return hex(0x2F86F0);  // blue
    case 5:
      return hex(0xA54CE2);  // purple
    case 6:
      return hex(0x8A5A33);  // mud
    default:
      // 0 and numbers outside 1 to 6 end here, so an unknown colour still gives a drawable grey.
      return hex(0x9AA3AE);
  }
}

namespace paint {

void setColor(cairo_t* cr, Rgba c) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
  // Without a new sub-path, cairo_arc would draw a line from the current point to the start of the
  // circle.
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_close_path(cr);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // A radius above half the shorter side would make the corner arcs overlap. A 100 x 20 box with r
  // = 30 gets 10 and becomes a pill.
  r = std::min(r, std::min(w, h) / 2);
  cairo_new_sub_path(cr);
  // The corners run clockwise from the top right; cairo_arc joins each one to the last with a
  // straight line, which forms the sides.
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void polygon(cairo_t* cr, double cx, double cy, double r, int sides, double rotDeg) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < sides; ++i) {
    // Angles grow clockwise because y points down. Three sides at -90 degrees put corners at -90,
    // 30 and 150, a triangle pointing up.
    double a = rad(rotDeg) + 2 * kPi * i / sides;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double rOut, double rIn, int points,
              double rotDeg) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    // Corners alternate between the two radii at half steps: 5 points give 10 corners, 36 degrees
    // apart. The -90 makes the first tip point up when rotDeg is 0.
    double a = rad(rotDeg - 90) + kPi * i / points;
    double r = (i % 2 == 0) ? rOut : rIn;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

// The gradient runs from y0 to y1 in user space, whatever the height of the path, and the end
// colours continue beyond. The path is kept, so the caller can stroke it next or has to clear it.
void fillVertical(cairo_t* cr, double y0, double y1, Rgba top, Rgba bottom) {
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
}

// The stroke is centred on the path and lies over the fill: a width of 4 covers 2 units inside and
// 2 outside. The path is used up afterwards.
void fillStroke(cairo_t* cr, Rgba fill, Rgba edge, double width) {
  setColor(cr, fill);
  cairo_fill_preserve(cr);
  setColor(cr, edge);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// Paints overlapping sub-paths as one shape. The outline is stroked first at double width, then
// the fill hides its inner half and the lines where parts cross, leaving `width` visible outside.
void fillUnion(cairo_t* cr, Rgba fill, Rgba edge, double width) {
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // See-through shapes are drawn opaque into a group and faded as a whole, so the inner halves
  // of the outline never show through the fill.
  bool fade = fill.a < 1 || edge.a < 1;
  if (fade) cairo_push_group(cr);
  setColor(cr, alpha(edge, fade ? 1 : edge.a));
  cairo_set_line_width(cr, width * 2);
  cairo_stroke_preserve(cr);
  setColor(cr, alpha(fill, fade ? 1 : fill.a));
  cairo_fill(cr);
  if (fade) {
    cairo_pop_group_to_source(cr);
    // The fill's alpha fades the whole group, outline included: at 0.5 both come out half
    // transparent.
    cairo_paint_with_alpha(cr, fill.a);
  }
}

// Adds the stops to any gradient pattern; glossyBall uses it for a linear one too.
static void radialStops(cairo_pattern_t* p, std::initializer_list<std::pair<double, Rgba>> stops) {
  for (const auto& [o, c] : stops) cairo_pattern_add_color_stop_rgba(p, o, c.r, c.g, c.b, c.a);
}

void glossyBall(cairo_t* cr, double cx, double cy, double r, Rgba base) {
  cairo_save(cr);
  // Body: lit from the upper left.
  cairo_pattern_t* body =
      cairo_pattern_create_radial(cx - 0.35 * r, cy - 0.42 * r, 0.05 * r, cx, cy, 1.02 * r);
  // The inner circle sits up and to the left but wholly inside the outer one, so the gradient
  // covers the entire ball. The light centre turns into the base colour at 0.45 and darkens
  // towards the lower right.
  radialStops(body, {{0, lighten(base, 0.55)}, {0.45, base}, {1, darken(base, 0.42)}});
  circle(cr, cx, cy, r);
  cairo_set_source(cr, body);
  // The path stays for the rim shadow, which fills the same circle.
  cairo_fill_preserve(cr);
  // This gives up only the local reference; the context keeps the pattern while it is the source.
  cairo_pattern_destroy(body);
  // Rim shadow.
  cairo_pattern_t* rim = cairo_pattern_create_radial(cx, cy - 0.1 * r, 0.62 * r, cx, cy, r);
  // Both stops share one colour and differ in alpha, so the shadow fades in without a change of
  // tint.
  radialStops(rim, {{0, alpha(darken(base, 0.6), 0)}, {1, alpha(darken(base, 0.6), 0.55)}});
  cairo_set_source(cr, rim);
  cairo_fill(cr);
  cairo_pattern_destroy(rim);
  // Bounce light at the bottom.
  cairo_save(cr);
  cairo_translate(cr, cx + 0.08 * r, cy + 0.66 * r);
  // A unit circle under this scale becomes a flat ellipse, and the round gradient is squashed with
  // it. The source must be set before the restore, because Cairo fixes a pattern to the transform
  // in force at that moment.
  cairo_scale(cr, 0.58 * r, 0.2 * r);
  cairo_pattern_t* bounce = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  radialStops(bounce, {{0, alpha(lighten(base, 0.6), 0.55)}, {1, alpha(lighten(base, 0.6), 0)}});
  circle(cr, 0, 0, 1);
  cairo_set_source(cr, bounce);
  cairo_fill(cr);
  cairo_pattern_destroy(bounce);
  cairo_restore(cr);
  // Highlight.
  cairo_save(cr);
  cairo_translate(cr, cx - 0.3 * r, cy - 0.48 * r);
  cairo_rotate(cr, rad(-28));
  // The scale comes after the rotation, so the ellipse is stretched along its own tilted axes and
  // not skewed.
  cairo_scale(cr, 0.44 * r, 0.25 * r);
  cairo_pattern_t* hi = cairo_pattern_create_linear(0, -1, 0, 1);
  radialStops(hi, {{0, Rgba{1, 1, 1, 0.95}}, {1, Rgba{1, 1, 1, 0.08}}});
  circle(cr, 0, 0, 1);
  cairo_set_source(cr, hi);
  cairo_fill(cr);
  cairo_pattern_destroy(hi);
  cairo_restore(cr);
  circle(cr, cx - 0.62 * r, cy - 0.08 * r, 0.07 * r);
  setColor(cr, Rgba{1, 1, 1, 0.7});
  cairo_fill(cr);
  // Outline.
  circle(cr, cx, cy, r - 0.02 * r);
  setColor(cr, alpha(darken(base, 0.62), 0.9));
  // The outline has a floor for small balls: r = 20 would give 1.0 and gets 1.5, while r = 60
  // gives 3.
  cairo_set_line_width(cr, std::max(1.5, 0.05 * r));
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Gives each of the colours 1 to 5 its own shape, so balls can be told apart without seeing the
// hue. Other numbers add no path, and the fills and strokes in colourMark then draw nothing.
static void markPath(cairo_t* cr, double cx, double cy, double s, int colour) {
  switch (colour) {
    case 1:
      circle(cr, cx, cy, 0.5 * s);
      break;
    case 2:
      // A triangle reaches 0.62 above its centre but only 0.31 below it, so it is moved down to
      // look centred.
      polygon(cr, cx, cy + 0.08 * s, 0.62 * s, 3, -90);
      break;
    case 3:
      roundRect(cr, cx - 0.42 * s, cy - 0.42 * s, 0.84 * s, 0.84 * s, 0.1 * s);
      break;
    case 4:
      polygon(cr, cx, cy, 0.6 * s, 4, -90);
      break;
    case 5:
      starPath(cr, cx, cy + 0.04 * s, 0.64 * s, 0.27 * s, 5, 0);
      break;
    default:
      break;
  }
}

void colourMark(cairo_t* cr, double cx, double cy, double size, int colour, Rgba base) {
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Carved look: a dark edge below, a light face on top.
  markPath(cr, cx, cy + 0.06 * size, size, colour);
  setColor(cr, alpha(darken(base, 0.55), 0.55));
  cairo_fill(cr);
  // The fill used up the path, so the mark is built again, this time without the downward shift.
  markPath(cr, cx, cy, size, colour);
  setColor(cr, alpha(lighten(base, 0.72), 0.92));
  cairo_fill_preserve(cr);
  setColor(cr, alpha(darken(base, 0.35), 0.6));
  cairo_set_line_width(cr, std::max(1.0, 0.05 * size));
  cairo_stroke(cr);
  cairo_restore(cr);
}

void colourBall(cairo_t* cr, double cx, double cy, double r, int colour) {
  Rgba c = ballColor(colour);
  glossyBall(cr, cx, cy, r, c);
  // For r = 50 the mark has size 31 and sits 2 units below the ball's centre.
  colourMark(cr, cx, cy + 0.04 * r, 0.62 * r, colour, c);
}

// Lays a white sheen over the upper part of a box, from 0.08 to 0.5 of its height, fading from top
// to bottom. The caller paints the body first.
void glossBand(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_save(cr);
  roundRect(cr, x + 0.06 * w, y + 0.08 * h, 0.88 * w, 0.42 * h, r * 0.7);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + 0.5 * h);
  cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.6);
  cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0.05);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

void panel(cairo_t* cr, double x, double y, double w, double h, double r, Rgba top, Rgba bottom,
           Rgba border, double bw) {
  cairo_save(cr);
  // Insetting by half the border keeps the stroke inside the w x h box: with bw = 8 the path runs
  // at 4 and the border covers 0 to 8.
  roundRect(cr, x + bw / 2, y + bw / 2, w - bw, h - bw, r);
  fillVertical(cr, y, y + h, top, bottom);
  setColor(cr, border);
  cairo_set_line_width(cr, bw);
  cairo_stroke(cr);
  // A thin light line follows the border's inner edge. With bw = 8 it is centred 8.8 units in, and
  // its radius shrinks by bw to keep the corners roughly parallel.
  roundRect(cr, x + bw * 1.1, y + bw * 1.1, w - bw * 2.2, h - bw * 2.2, std::max(1.0, r - bw));
  setColor(cr, Rgba{1, 1, 1, 0.45});
  cairo_set_line_width(cr, std::max(1.0, bw * 0.35));
  cairo_stroke(cr);
  cairo_restore(cr);
}

void candyButton(cairo_t* cr, double x, double y, double w, double h, double r, Rgba base) {
  cairo_save(cr);
  // For h = 100 the lip is 12 and the edge 4.5. The face with its outline ends at 88, and the dark
  // shape behind it shows below that down to 97.75.
  double lip = 0.12 * h, edge = std::max(2.0, 0.045 * h);
  Rgba dark = darken(base, 0.45);
  roundRect(cr, x + edge / 2, y + lip + edge / 2, w - edge, h - lip - edge, r);
  setColor(cr, dark);
  cairo_fill(cr);
  roundRect(cr, x + edge / 2, y + edge / 2, w - edge, h - lip - edge, r);
  fillVertical(cr, y, y + h - lip, lighten(base, 0.3), darken(base, 0.08));
  setColor(cr, dark);
  cairo_set_line_width(cr, edge);
  cairo_stroke(cr);
  glossBand(cr, x + edge, y + edge, w - 2 * edge, h - lip - 2 * edge, r);
  cairo_restore(cr);
}

// Returns the advance, which includes the spacing around the glyphs, whereas text() fits and
// centres by the ink box. The result is 0 when no font is loaded.
double textWidth(cairo_t* cr, const std::string& s, double size) {
  if (!gameFont()) return 0;
  cairo_save(cr);
  cairo_set_font_face(cr, gameFont());
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, s.c_str(), &ext);
  cairo_restore(cr);
  return ext.x_advance;
}

void text(cairo_t* cr, const std::string& s, double cx, double cy, double size, Rgba fill,
          Rgba outline, double outlineW, double maxW) {
  if (!gameFont() || s.empty()) return;
  cairo_save(cr);
  cairo_set_font_face(cr, gameFont());
  cairo_font_options_t* fo = cairo_font_options_create();
  // Hinting is off so that glyph shapes and metrics scale evenly with the size, which the
  // shrinking below relies on.
  cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, fo);
  cairo_font_options_destroy(fo);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, s.c_str(), &ext);
  if (maxW > 0 && ext.width > maxW) {
    // Text 200 wide with maxW = 150 shrinks to 0.75 of its size, and so does the outline. Both
    // factors need the old width, so measuring again comes last. The outline itself is not counted
    // in the width.
    size *= maxW / ext.width;
    outlineW *= maxW / ext.width;
    cairo_set_font_size(cr, size);
    cairo_text_extents(cr, s.c_str(), &ext);
  }
  // Centres the ink, not the advance box. With cx = 100, width 40 and bearing 2, x is 78 and the
  // ink spans 80 to 120.
  double x = cx - ext.width / 2 - ext.x_bearing;
  double y = cy - ext.height / 2 - ext.y_bearing;
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, s.c_str());
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (outlineW > 0) {
    // A soft drop below the outline gives the text some depth.
    cairo_save(cr);
    cairo_translate(cr, 0, outlineW * 0.6);
    setColor(cr, alpha(darken(outline, 0.3), outline.a * 0.8));
    cairo_set_line_width(cr, outlineW * 2);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_restore(cr);
    // The fill has used up the glyph path, and cairo_restore does not bring a path back, so it is
    // built again.
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, s.c_str());
    setColor(cr, outline);
    // Double width, because the fill that follows covers the inner half.
    cairo_set_line_width(cr, outlineW * 2);
    cairo_stroke_preserve(cr);
  }
  // The gradient spans from the top of the ink to the baseline, lightest at the top.
  fillVertical(cr, y + ext.y_bearing, y, lighten(fill, 0.25), fill);
  // fillVertical keeps the path and cairo_restore does not drop it, so without this the glyphs
  // would join the caller's next shape.
  cairo_new_path(cr);
  cairo_restore(cr);
}

void coin(cairo_t* cr, double cx, double cy, double r) {
  cairo_save(cr);
  Rgba gold = hex(0xFFC12B), deep = hex(0xC9780A);
  // This darker disc shows as the coin's thickness. For r = 50 it reaches 53 below the centre,
  // while the face with its outline ends at 48. The coin therefore extends slightly beyond r at
  // the bottom.
  circle(cr, cx, cy + 0.08 * r, r * 0.98);
  setColor(cr, deep);
  cairo_fill(cr);
  cairo_pattern_t* p = cairo_pattern_create_radial(cx - 0.3 * r, cy - 0.35 * r, 0.1 * r, cx, cy, r);
  radialStops(p, {{0, hex(0xFFF2A8)}, {0.55, gold}, {1, hex(0xE59A12)}});
  circle(cr, cx, cy, r * 0.92);
  cairo_set_source(cr, p);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(p);
  setColor(cr, deep);
  cairo_set_line_width(cr, 0.08 * r);
  cairo_stroke(cr);
  circle(cr, cx, cy, r * 0.66);
  setColor(cr, alpha(deep, 0.6));
  cairo_set_line_width(cr, 0.06 * r);
  cairo_stroke(cr);
  starPath(cr, cx, cy + 0.03 * r, 0.42 * r, 0.18 * r, 5, 0);
  setColor(cr, hex(0xFFF6C8));
  cairo_fill_preserve(cr);
  setColor(cr, deep);
  cairo_set_line_width(cr, 0.04 * r);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void glossyStar(cairo_t* cr, double cx, double cy, double r, Rgba fill, Rgba edge) {
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  starPath(cr, cx, cy + 0.06 * r, r, 0.48 * r, 5, 0);
  setColor(cr, alpha(darken(edge, 0.3), 0.6));
  cairo_fill(cr);
  // At 0.94 r the tips leave room for half the outline, which adds 0.045 r, so the star stays
  // close to the given radius.
  starPath(cr, cx, cy, r * 0.94, 0.46 * r, 5, 0);
  fillVertical(cr, cy - r, cy + r, lighten(fill, 0.45), darken(fill, 0.1));
  setColor(cr, edge);
  cairo_set_line_width(cr, std::max(1.5, 0.09 * r));
  cairo_stroke(cr);
  // Facet highlight on the upper arms.
  starPath(cr, cx - 0.05 * r, cy - 0.1 * r, r * 0.55, 0.25 * r, 5, 0);
  setColor(cr, Rgba{1, 1, 1, 0.35});
  cairo_fill(cr);
  cairo_restore(cr);
}

void rays(cairo_t* cr, double cx, double cy, double r0, double r1, int n, double rotDeg, Rgba c,
          double spread) {
  cairo_save(cr);
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  for (int i = 0; i < n; ++i) {
    // `spread` is the share of each ray's slot that is filled at the outer edge. With n = 12 and
    // spread 0.5, h is 7.5 degrees, so each ray covers 15 of its 30 degrees; 1 makes neighbours
    // touch.
    double a = rad(rotDeg) + 2 * kPi * i / n, h = kPi / n * spread;
    cairo_move_to(cr, cx + r0 * std::cos(a), cy + r0 * std::sin(a));
    cairo_line_to(cr, cx + r1 * std::cos(a - h), cy + r1 * std::sin(a - h));
    cairo_line_to(cr, cx + r1 * std::cos(a + h), cy + r1 * std::sin(a + h));
    cairo_close_path(cr);
  }
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

// Unlike most drawings here it does not save the context, so the gradient is still the source
// afterwards and the caller must set its own colour.
void glow(cairo_t* cr, double cx, double cy, double r, Rgba c) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(p, 0, c.r, c.g, c.b, c.a);
  // A linear fade would still have 0.55 of the alpha here; 0.45 makes the light fall off faster
  // near the centre.
  cairo_pattern_add_color_stop_rgba(p, 0.45, c.r, c.g, c.b, c.a * 0.45);
  cairo_pattern_add_color_stop_rgba(p, 1, c.r, c.g, c.b, 0);
  circle(cr, cx, cy, r);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
}

void twinkle(cairo_t* cr, double cx, double cy, double r, Rgba c) {
  glow(cr, cx, cy, r * 0.6, alpha(c, c.a * 0.6));
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, cx, cy - r);
  // Both control points coincide close to the centre, which pulls each side inwards and leaves
  // four thin, pointed arms.
  cairo_curve_to(cr, cx + 0.1 * r, cy - 0.1 * r, cx + 0.1 * r, cy - 0.1 * r, cx + r, cy);
  cairo_curve_to(cr, cx + 0.1 * r, cy + 0.1 * r, cx + 0.1 * r, cy + 0.1 * r, cx, cy + r);
  cairo_curve_to(cr, cx - 0.1 * r, cy + 0.1 * r, cx - 0.1 * r, cy + 0.1 * r, cx - r, cy);
  cairo_curve_to(cr, cx - 0.1 * r, cy - 0.1 * r, cx - 0.1 * r, cy - 0.1 * r, cx, cy - r);
  cairo_close_path(cr);
  setColor(cr, c);
  cairo_fill(cr);
  circle(cr, cx, cy, 0.15 * r);
  setColor(cr, Rgba{1, 1, 1, c.a});
  cairo_fill(cr);
  cairo_restore(cr);
}

void ribbon(cairo_t* cr, double x, double y, double w, double h, Rgba base,
            const std::string& caption) {
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  Rgba dark = darken(base, 0.45);
  double tail = 0.12 * w, bh = 0.72 * h, by = y + 0.1 * h;
  // Folded tails.
  for (int side = 0; side < 2; ++side) {
    // `dir` mirrors the right tail, so one set of offsets serves both sides. The tails reach 0.06
    // w under the banner, which is drawn later and hides their inner ends.
    double sx = side == 0 ? x : x + w, dir = side == 0 ? 1 : -1;
    cairo_new_path(cr);
    cairo_move_to(cr, sx + dir * 0.02 * w, by + 0.25 * h);
    cairo_line_to(cr, sx + dir * (tail + 0.06 * w), by + 0.25 * h);
    cairo_line_to(cr, sx + dir * (tail + 0.06 * w), by + bh + 0.16 * h);
    cairo_line_to(cr, sx + dir * 0.02 * w, by + bh + 0.16 * h);
    // This point lies further in than the outer corners and cuts the notch into the tail's end.
    cairo_line_to(cr, sx + dir * 0.07 * w, by + 0.5 * h + 0.1 * h);
    cairo_close_path(cr);
    fillStroke(cr, darken(base, 0.2), dark, std::max(2.0, 0.03 * h));
  }
  roundRect(cr, x + tail, by, w - 2 * tail, bh, 0.18 * h);
  fillVertical(cr, by, by + bh, lighten(base, 0.25), darken(base, 0.05));
  setColor(cr, dark);
  cairo_set_line_width(cr, std::max(2.0, 0.04 * h));
  cairo_stroke(cr);
  glossBand(cr, x + tail, by, w - 2 * tail, bh, 0.18 * h);
  // The caption may take 0.68 of the ribbon's width, so at w = 500 a text wider than 340 is
  // shrunk.
  text(cr, caption, x + w / 2, by + bh * 0.5, bh * 0.62, Rgba{1, 1, 1, 1}, dark, bh * 0.06,
       w - 2 * tail - 0.08 * w);
  cairo_restore(cr);
}

void cogPath(cairo_t* cr, double cx, double cy, double rOut, double rIn, int teeth, double rotDeg) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < teeth; ++i) {
    double a = rad(rotDeg) + 2 * kPi * i / teeth, step = 2 * kPi / teeth;
    // With 8 teeth a step is 45 degrees. Around the tooth's middle the points lie at -22.5 and
    // -11.7 on the inner radius, at -7.2 and 7.2 on the outer, and at 11.7 on the inner again,
    // which gives sloped flanks.
    double a0 = a - step * 0.5, a1 = a - step * 0.22, a2 = a + step * 0.22;
    cairo_line_to(cr, cx + rIn * std::cos(a0), cy + rIn * std::sin(a0));
    cairo_line_to(cr, cx + rIn * std::cos(a1 - step * 0.04), cy + rIn * std::sin(a1 - step * 0.04));
    cairo_line_to(cr, cx + rOut * std::cos(a1 + step * 0.06),
                  cy + rOut * std::sin(a1 + step * 0.06));
    cairo_line_to(cr, cx + rOut * std::cos(a2 - step * 0.06),
                  cy + rOut * std::sin(a2 - step * 0.06));
    cairo_line_to(cr, cx + rIn * std::cos(a2 + step * 0.04), cy + rIn * std::sin(a2 + step * 0.04));
  }
  cairo_close_path(cr);
}

// Draws one icon centred on (cx, cy), with `s` as its nominal box size. Line style, fill rule and
// transform set by a case end with the final restore.
void icon(cairo_t* cr, Icon which, double cx, double cy, double s, Rgba fill, Rgba edge) {
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  double ew = std::max(1.5, 0.07 * s);
  // Uses up the path, so a case that draws more has to start a new one.
  auto finish = [&]() { fillStroke(cr, fill, edge, ew); };
  cairo_new_path(cr);
  switch (which) {
    case Icon::Cross: {
      cairo_translate(cr, cx, cy);
      cairo_rotate(cr, rad(45));
      roundRect(cr, -0.42 * s, -0.12 * s, 0.84 * s, 0.24 * s, 0.1 * s);
      roundRect(cr, -0.12 * s, -0.42 * s, 0.24 * s, 0.84 * s, 0.1 * s);
      // Both bars run the same way round, so the winding rule fills their overlap; even-odd would
      // leave a hole in the middle.
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      setColor(cr, edge);
      cairo_set_line_width(cr, ew * 2);
      cairo_stroke_preserve(cr);
      setColor(cr, fill);
      cairo_fill(cr);
      break;
    }
    case Icon::Plus:
      roundRect(cr, cx - 0.4 * s, cy - 0.12 * s, 0.8 * s, 0.24 * s, 0.08 * s);
      roundRect(cr, cx - 0.12 * s, cy - 0.4 * s, 0.24 * s, 0.8 * s, 0.08 * s);
      // Stroking before filling hides the lines where the bars cross, which finish() would leave
      // visible.
      setColor(cr, edge);
      cairo_set_line_width(cr, ew * 2);
      cairo_stroke_preserve(cr);
      setColor(cr, fill);
      cairo_fill(cr);
      break;
    case Icon::Play:
      cairo_move_to(cr, cx - 0.28 * s, cy - 0.38 * s);
      cairo_line_to(cr, cx + 0.4 * s, cy);
      cairo_line_to(cr, cx - 0.28 * s, cy + 0.38 * s);
      cairo_close_path(cr);
      finish();
      break;
    case Icon::Next:
      cairo_move_to(cr, cx - 0.42 * s, cy - 0.14 * s);
      cairo_line_to(cr, cx, cy - 0.14 * s);
      cairo_line_to(cr, cx, cy - 0.4 * s);
      cairo_line_to(cr, cx + 0.44 * s, cy);
      cairo_line_to(cr, cx, cy + 0.4 * s);
      cairo_line_to(cr, cx, cy + 0.14 * s);
      cairo_line_to(cr, cx - 0.42 * s, cy + 0.14 * s);
      cairo_close_path(cr);
      finish();
      break;
    case Icon::Replay: {
      // The outer arc runs 280 degrees clockwise and the inner one goes back, closing a band with
      // its gap at the top.
      cairo_arc(cr, cx, cy, 0.34 * s, rad(-50), rad(230));
      cairo_arc_negative(cr, cx, cy, 0.18 * s, rad(230), rad(-50));
      cairo_close_path(cr);
      double a = rad(-50);
      // 0.26 is halfway between the radii 0.34 and 0.18, so the arrowhead sits on the middle of
      // the band's end.
      double px = cx + 0.26 * s * std::cos(a), py = cy + 0.26 * s * std::sin(a);
      cairo_move_to(cr, px - 0.2 * s, py - 0.16 * s);
      cairo_line_to(cr, px + 0.22 * s, py - 0.2 * s);
      cairo_line_to(cr, px + 0.12 * s, py + 0.22 * s);
      cairo_close_path(cr);
      finish();
      break;
    }
    case Icon::Note:
      circle(cr, cx - 0.18 * s, cy + 0.26 * s, 0.15 * s);
      circle(cr, cx + 0.26 * s, cy + 0.18 * s, 0.15 * s);
      cairo_move_to(cr, cx - 0.06 * s, cy + 0.26 * s);
      cairo_line_to(cr, cx - 0.06 * s, cy - 0.34 * s);
      cairo_line_to(cr, cx + 0.38 * s, cy - 0.42 * s);
      cairo_line_to(cr, cx + 0.38 * s, cy + 0.18 * s);
      cairo_line_to(cr, cx + 0.3 * s, cy + 0.18 * s);
      cairo_line_to(cr, cx + 0.3 * s, cy - 0.22 * s);
      cairo_line_to(cr, cx + 0.02 * s, cy - 0.16 * s);
      cairo_line_to(cr, cx + 0.02 * s, cy + 0.26 * s);
      cairo_close_path(cr);
      // The heads overlap the stems, and all three parts run clockwise, so the winding rule keeps
      // the overlaps filled.
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      finish();
      break;
    case Icon::Speaker:
      cairo_move_to(cr, cx - 0.42 * s, cy - 0.14 * s);
      cairo_line_to(cr, cx - 0.2 * s, cy - 0.14 * s);
      cairo_line_to(cr, cx + 0.06 * s, cy - 0.38 * s);
      cairo_line_to(cr, cx + 0.06 * s, cy + 0.38 * s);
      cairo_line_to(cr, cx - 0.2 * s, cy + 0.14 * s);
      cairo_line_to(cr, cx - 0.42 * s, cy + 0.14 * s);
      cairo_close_path(cr);
      finish();
      cairo_set_line_width(cr, 0.08 * s);
      setColor(cr, fill);
      // The preceding stroke emptied the path, so each wave starts clear of the speaker's body.
      cairo_arc(cr, cx + 0.08 * s, cy, 0.2 * s, rad(-45), rad(45));
      cairo_stroke(cr);
      cairo_arc(cr, cx + 0.08 * s, cy, 0.36 * s, rad(-45), rad(45));
      cairo_stroke(cr);
      break;
    case Icon::Envelope:
      roundRect(cr, cx - 0.44 * s, cy - 0.3 * s, 0.88 * s, 0.6 * s, 0.06 * s);
      finish();
      cairo_move_to(cr, cx - 0.4 * s, cy - 0.24 * s);
      cairo_line_to(cr, cx, cy + 0.06 * s);
      cairo_line_to(cr, cx + 0.4 * s, cy - 0.24 * s);
      setColor(cr, edge);
      cairo_set_line_width(cr, ew);
      cairo_stroke(cr);
      break;
    case Icon::Gear:
      cogPath(cr, cx, cy, 0.44 * s, 0.32 * s, 8, 0);
      circle(cr, cx, cy, 0.14 * s);
      // The centre lies inside two outlines, an even number, so it stays open as a hole; the
      // winding rule would fill it.
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      finish();
      break;
    case Icon::House:
      cairo_move_to(cr, cx, cy - 0.42 * s);
      cairo_line_to(cr, cx + 0.44 * s, cy - 0.02 * s);
      cairo_line_to(cr, cx + 0.3 * s, cy - 0.02 * s);
      cairo_line_to(cr, cx + 0.3 * s, cy + 0.38 * s);
      cairo_line_to(cr, cx + 0.08 * s, cy + 0.38 * s);
      cairo_line_to(cr, cx + 0.08 * s, cy + 0.12 * s);
      cairo_line_to(cr, cx - 0.08 * s, cy + 0.12 * s);
      cairo_line_to(cr, cx - 0.08 * s, cy + 0.38 * s);
      cairo_line_to(cr, cx - 0.3 * s, cy + 0.38 * s);
      cairo_line_to(cr, cx - 0.3 * s, cy - 0.02 * s);
      cairo_line_to(cr, cx - 0.44 * s, cy - 0.02 * s);
      cairo_close_path(cr);
      finish();
      break;
    case Icon::Question:
      // The mark is a glyph of the game font, so nothing is drawn unless a font is loaded.
      text(cr, "?", cx, cy, s * 0.95, fill, edge, ew * 0.9);
      break;
    case Icon::Check:
      cairo_move_to(cr, cx - 0.4 * s, cy);
      cairo_line_to(cr, cx - 0.12 * s, cy + 0.28 * s);
      cairo_line_to(cr, cx + 0.42 * s, cy - 0.32 * s);
      setColor(cr, edge);
      // Two strokes on one path make the outline: at s = 100 the widths 30 and 17 leave 6.5 of the
      // edge colour on each side.
      cairo_set_line_width(cr, 0.3 * s);
      cairo_stroke_preserve(cr);
      setColor(cr, fill);
      cairo_set_line_width(cr, 0.17 * s);
      cairo_stroke(cr);
      break;
    case Icon::Camera:
      // Body and lens are 0.04 s apart. At s = 100 each outline reaches 3.5 into that gap of 4, so
      // they close it.
      roundRect(cr, cx - 0.44 * s, cy - 0.26 * s, 0.6 * s, 0.52 * s, 0.1 * s);
      cairo_move_to(cr, cx + 0.2 * s, cy - 0.06 * s);
      cairo_line_to(cr, cx + 0.44 * s, cy - 0.24 * s);
      cairo_line_to(cr, cx + 0.44 * s, cy + 0.24 * s);
      cairo_line_to(cr, cx + 0.2 * s, cy + 0.06 * s);
      cairo_close_path(cr);
      finish();
      break;
    case Icon::Lock:
      // cairo_arc raises an end angle that is below the start by a full turn, so this runs from
      // 180 to 360 degrees, the upper half. The body drawn later covers the lower ends.
      cairo_arc(cr, cx, cy - 0.1 * s, 0.22 * s, kPi, 0);
      setColor(cr, edge);
      cairo_set_line_width(cr, 0.16 * s);
      cairo_stroke_preserve(cr);
      setColor(cr, fill);
      cairo_set_line_width(cr, 0.08 * s);
      cairo_stroke(cr);
      roundRect(cr, cx - 0.32 * s, cy - 0.1 * s, 0.64 * s, 0.5 * s, 0.08 * s);
      finish();
      circle(cr, cx, cy + 0.12 * s, 0.07 * s);
      setColor(cr, edge);
      cairo_fill(cr);
      break;
    case Icon::Shield:
      cairo_move_to(cr, cx, cy - 0.44 * s);
      cairo_curve_to(cr, cx + 0.2 * s, cy - 0.34 * s, cx + 0.3 * s, cy - 0.34 * s, cx + 0.38 * s,
                     cy - 0.34 * s);
      cairo_curve_to(cr, cx + 0.38 * s, cy + 0.1 * s, cx + 0.2 * s, cy + 0.32 * s, cx,
                     cy + 0.44 * s);
      cairo_curve_to(cr, cx - 0.2 * s, cy + 0.32 * s, cx - 0.38 * s, cy + 0.1 * s, cx - 0.38 * s,
                     cy - 0.34 * s);
      cairo_curve_to(cr, cx - 0.3 * s, cy - 0.34 * s, cx - 0.2 * s, cy - 0.34 * s, cx,
                     cy - 0.44 * s);
      cairo_close_path(cr);
      finish();
      break;
  }
  cairo_restore(cr);
}

}  // namespace paint
}  // namespace assetgen
