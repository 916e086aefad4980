#include "art/Icon.h"

#include "art/Kit.h"

namespace assetgen {
using namespace paint;

void drawGameIcon(cairo_t* cr, double size) {
  const double s = size;
  // A sky-blue tile with a thick frame, like the pop-ups...
  roundRect(cr, 0.03 * s, 0.03 * s, 0.94 * s, 0.94 * s, 0.2 * s);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  fillVertical(cr, 0, s, palette::kSkyTop, palette::kSkyBottom);
  cairo_restore(cr);
  setColor(cr, palette::kFrameBlue);
  cairo_set_line_width(cr, 0.05 * s);
  cairo_stroke(cr);
  // ...holding three touching balls of three colours: the match the game is about. Big
  // enough to read at 16 pixels.
  const double r = 0.19 * s;
  colourBall(cr, 0.31 * s, 0.37 * s, r, 1);
  colourBall(cr, 0.69 * s, 0.37 * s, r, 3);
  colourBall(cr, 0.5 * s, 0.7 * s, r, 2);
}

}  // namespace assetgen
