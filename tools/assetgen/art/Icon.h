#pragma once
// The game's icon for desktops and launchers (not a game resource).

#include <cairo.h>

namespace assetgen {

// Paints the icon into a square of `size` units whose top-left corner is the origin.
void drawGameIcon(cairo_t* cr, double size);

}  // namespace assetgen
