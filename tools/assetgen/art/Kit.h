#pragma once
// Helpers shared by the drawing files: the palette of the interface and the recurring characters.

#include <cairo.h>

#include <string>

#include "art/Art.h"
#include "core/Color.h"
#include "core/Paint.h"
#include "engine/base/Random.h"

namespace assetgen {

namespace palette {
inline constexpr Rgba kInk = hex(0x3A2458);        // outlines of characters and text
inline constexpr Rgba kFrameBlue = hex(0x2C56B0);  // pop-up frame border
inline constexpr Rgba kSkyTop = hex(0x8FDBFF), kSkyBottom = hex(0x3F9BEA);
inline constexpr Rgba kCreamTop = hex(0xFFF8E4), kCreamBottom = hex(0xF8E0AC),
                      kCreamEdge = hex(0xC8893C);
inline constexpr Rgba kGreen = hex(0x5FCB2A), kOrange = hex(0xFF9A1F), kBlue = hex(0x2E9BFF);
inline constexpr Rgba kRed = hex(0xF2443C), kPurple = hex(0xA45BEA), kPink = hex(0xFF5FA8);
inline constexpr Rgba kGold = hex(0xFFC62E), kWhite = Rgba{1, 1, 1, 1};
}  // namespace palette

// A random stream for one drawing.
inline eng::Random rngFor(const std::string& name) {
  return eng::Random(seedOf(name));
}

// Characters, drawn centred on (cx, cy) at radius-like size r.
void drawCat(cairo_t* cr, double cx, double cy, double r, bool eyesClosed, Rgba fur);
void drawWitch(cairo_t* cr, double cx, double cy, double r, bool eyesClosed, bool withHat = true);
void drawWitchHat(cairo_t* cr, double cx, double cy, double r);
void drawDragon(cairo_t* cr, double cx, double cy, double r, bool wingsUp);
void drawBat(cairo_t* cr, double cx, double cy, double r, bool wingsOpen);
void drawMachine(cairo_t* cr, double cx, double cy, double r, double gearTurn);
void drawRescueCreature(cairo_t* cr, double cx, double cy, double r, bool eyesClosed);
void drawEyes(cairo_t* cr, double cx, double cy, double gap, double r, bool closed);
// A glass dome / bubble over a shape path already set (kept).
void glassOver(cairo_t* cr, double x0, double y0, double x1, double y1);
// A bomb with a fuse, centred.
void drawBomb(cairo_t* cr, double cx, double cy, double r, Rgba body);
// A flame drop pointing up, centred at its base.
void drawFlame(cairo_t* cr, double cx, double cy, double w, double h, double flicker);
// A pop-up frame: sky-blue body with a thick border and a light header band.
void drawPopFrame(cairo_t* cr, double w, double h);
// A candy button with a caption and/or an icon (the icon sits left of the caption when both).
void captionButton(cairo_t* cr, double w, double h, Rgba base, const std::string& caption,
                   int iconIndex = -1, double iconScale = 0.55);
// A round candy button with an icon.
void roundButton(cairo_t* cr, double w, double h, Rgba base, int iconIndex, double iconScale = 0.5);
// Ring path of ball cells of the extra-ball shapes (for glass covers and grass bases).
void hexCluster(cairo_t* cr, double cx, double cy, double cell, int cells);

}  // namespace assetgen
