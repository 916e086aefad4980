#pragma once
// The shared drawing kit of the game's look: glossy balls, candy buttons, framed panels, outlined
// text, stars, coins, glows and small icons. Everything is in design units on a Cairo context.

#include <cairo.h>

#include <string>

#include "core/Color.h"

namespace assetgen::paint {

constexpr double kPi = 3.14159265358979323846;
inline double rad(double deg) {
  return deg * kPi / 180.0;
}

void setColor(cairo_t* cr, Rgba c);
void circle(cairo_t* cr, double cx, double cy, double r);
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void polygon(cairo_t* cr, double cx, double cy, double r, int sides, double rotDeg);
void starPath(cairo_t* cr, double cx, double cy, double rOut, double rIn, int points,
              double rotDeg);
// Fills the current path with a vertical gradient and keeps the path.
void fillVertical(cairo_t* cr, double y0, double y1, Rgba top, Rgba bottom);
// Fills (keeping the path) then strokes it with round joins.
void fillStroke(cairo_t* cr, Rgba fill, Rgba edge, double width);

// Fills the current path (kept as a union of sub-paths) with an outline around the union only.
void fillUnion(cairo_t* cr, Rgba fill, Rgba edge, double width);

// A glossy ball: shaded body, rim shadow, bounce light and a sharp highlight.
void glossyBall(cairo_t* cr, double cx, double cy, double r, Rgba base);
// The colour-blind mark of ball colour 1..5: circle, triangle, square, diamond, star.
void colourMark(cairo_t* cr, double cx, double cy, double size, int colour, Rgba base);
// A plain ball of colour 1..5 filling a ball cell of radius r.
void colourBall(cairo_t* cr, double cx, double cy, double r, int colour);
// A white highlight over the upper part of a rounded shape.
void glossBand(cairo_t* cr, double x, double y, double w, double h, double r);
// A framed panel: dark border, gradient body, inner light edge.
void panel(cairo_t* cr, double x, double y, double w, double h, double r, Rgba top, Rgba bottom,
           Rgba border, double borderW);
// A candy button body with a darker lip below it; the face covers the top (h - lip).
void candyButton(cairo_t* cr, double x, double y, double w, double h, double r, Rgba base);

// Text in the game font centred on (cx, cy); shrunk to maxW when given (> 0).
void text(cairo_t* cr, const std::string& s, double cx, double cy, double size, Rgba fill,
          Rgba outline, double outlineW, double maxW = 0);
// Width of the text at a size (design units).
double textWidth(cairo_t* cr, const std::string& s, double size);

void coin(cairo_t* cr, double cx, double cy, double r);
void glossyStar(cairo_t* cr, double cx, double cy, double r, Rgba fill, Rgba edge);
void rays(cairo_t* cr, double cx, double cy, double r0, double r1, int n, double rotDeg, Rgba c,
          double spread);
void glow(cairo_t* cr, double cx, double cy, double r, Rgba c);
void twinkle(cairo_t* cr, double cx, double cy, double r, Rgba c);
// A title ribbon with folded ends and a caption.
void ribbon(cairo_t* cr, double x, double y, double w, double h, Rgba base,
            const std::string& caption);

// Small icons centred on (cx, cy) within a box of size s.
enum class Icon {
  Cross,
  Play,
  Replay,
  Note,
  Speaker,
  Envelope,
  Gear,
  House,
  Question,
  Check,
  Camera,
  Lock,
  Next,
  Shield,
  Plus
};
void icon(cairo_t* cr, Icon which, double cx, double cy, double s, Rgba fill, Rgba edge);

// A cog wheel outline path.
void cogPath(cairo_t* cr, double cx, double cy, double rOut, double rIn, int teeth, double rotDeg);

}  // namespace assetgen::paint
