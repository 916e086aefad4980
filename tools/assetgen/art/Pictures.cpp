// Picture files: splash, logo, play background, the tiling map picture, pop-up frames and panels.
#include <array>
#include <cmath>
#include <vector>

#include "art/Art.h"
#include "art/Kit.h"
#include "game/ui/MapLayout.h"

namespace assetgen {

using namespace paint;

namespace {

// Position, radius and colour all come from one generator in sequence, so an added or removed draw
// changes the balls that follow it.
void floatingBalls(cairo_t* cr, double w, double h, const std::string& seed, int n, double alphaV) {
  auto rng = rngFor(seed);
  for (int i = 0; i < n; ++i) {
    double x = rng.range(0, w), y = rng.range(0, h), r = rng.range(20, 70);
    // Each ball is painted opaque into its own group and then laid down once with alphaV. Fading
    // the single strokes instead would let the ball's inner layers show through one another.
    cairo_push_group(cr);
    colourBall(cr, x, y, r, 1 + static_cast<int>(rng.below(5)));
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alphaV);
  }
}

// Fills a wavy ridge down to the bottom edge. The two sines add up to at most 65, so the crest
// line stays within 65 of top on either side, and phase makes stacked ridges differ.
void hills(cairo_t* cr, double w, double h, double top, Rgba a, Rgba b, double phase) {
  cairo_new_path(cr);
  cairo_move_to(cr, 0, h);
  for (int i = 0; i <= 64; ++i) {
    double x = w * i / 64.0;
    double y = top + 40 * std::sin(x / w * 6.28 * 1.5 + phase) +
               25 * std::sin(x / w * 6.28 * 3.1 + phase * 2);
    cairo_line_to(cr, x, y);
  }
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  fillVertical(cr, top - 60, h, a, b);
  // fillVertical leaves the outline as the current path; without this the next shape drawn would
  // be joined to the hill.
  cairo_new_path(cr);
}

void splash(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, 0, 0, w, h);
  fillVertical(cr, 0, h, hex(0x5EC8FF), hex(0xCFF3FF));
  cairo_new_path(cr);
  rays(cr, w / 2, h * 0.3, 60, h, 18, 0, alpha(palette::kWhite, 0.25), 0.5);
  auto rng = rngFor("splashclouds");
  for (int i = 0; i < 7; ++i) {
    double x = rng.range(0, w), y = rng.range(h * 0.05, h * 0.5), s = rng.range(50, 110);
    circle(cr, x, y, s);
    circle(cr, x + s, y + s * 0.2, s * 0.8);
    circle(cr, x - s, y + s * 0.25, s * 0.7);
    // The three circles form one path painted in one call. Filled one at a time, the partly clear
    // white would build up where they overlap.
    fillUnion(cr, alpha(palette::kWhite, 0.85), alpha(hex(0xB8DDF4), 0.8), 3);
  }
  // Passing 0.7 h as the height keeps the ball centres above the far ridge's mean line. The hills
  // come afterwards and cover whatever hangs lower.
  floatingBalls(cr, w, h * 0.7, "splashballs", 16, 0.85);
  hills(cr, w, h, h * 0.7, hex(0x9BE870), hex(0x4AAE30), 0.3);
  hills(cr, w, h, h * 0.8, hex(0x6FCB45), hex(0x2E8A22), 2.0);
}

void playBackground(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, 0, 0, w, h);
  fillVertical(cr, 0, h, hex(0x3C7FD8), hex(0x9EDCFF));
  cairo_new_path(cr);
  auto rng = rngFor("playbg");
  for (int i = 0; i < 40; ++i) {
    circle(cr, rng.range(0, w), rng.range(0, h), rng.range(10, 90));
    setColor(cr, Rgba{1, 1, 1, rng.range(0.03, 0.09)});
    cairo_fill(cr);
  }
  // The rays' centre is 200 above the top edge, so the point where they meet stays out of the
  // picture.
  rays(cr, w / 2, -200, 100, h * 1.2, 14, 0, alpha(palette::kWhite, 0.08), 0.5);
  hills(cr, w, h, h * 0.82, hex(0x7BD65A), hex(0x3F9E2E), 1.0);
}

void logo(cairo_t* cr, double w, double h) {
  const std::string name = "Lumarids";
  double size = h * 0.56;
  double total = textWidth(cr, name, size);
  double x = w / 2 - total / 2;
  // A bright badge behind the letters.
  roundRect(cr, 20, h * 0.2, w - 40, h * 0.62, h * 0.3);
  fillStroke(cr, hex(0x2C56B0), hex(0x14306A), 12);
  glossBand(cr, 26, h * 0.2 + 6, w - 52, h * 0.62, h * 0.28);
  for (size_t i = 0; i < name.size(); ++i) {
    std::string ch(1, name[i]);
    double cw = textWidth(cr, ch, size);
    // Letters alternate around the middle line: even ones sit 0.03 h lower, odd ones as much
    // higher.
    double bob = (i % 2 ? -1 : 1) * h * 0.03;
    // Colours cycle through 1 to 5, so the sixth letter has the first one's colour again. text()
    // is given the letter's centre, hence x + cw / 2.
    text(cr, ch, x + cw / 2, h * 0.5 + bob, size,
         lighten(ballColor(static_cast<int>(i % 5) + 1), 0.15), hex(0x2A1A48), size * 0.07);
    x += cw;
  }
  colourBall(cr, w * 0.08, h * 0.2, 46, 1);
  colourBall(cr, w * 0.93, h * 0.78, 40, 4);
  colourBall(cr, w * 0.86, h * 0.16, 30, 2);
  twinkle(cr, w * 0.16, h * 0.86, 26, palette::kWhite);
}

// The 18 level spots of one map picture, measured from its bottom-left corner: the same
// table the map places its buttons by.
const auto& kSpots = game::MapLayout::kSpots;

// Point k of the endless path in picture coordinates (y down); k wraps into the pictures above
// and below, so the path leaves the top edge exactly where it enters at the bottom.
std::array<double, 2> spot(int k, double h) {
  int n = static_cast<int>(kSpots.size());
  // Integer division rounds toward zero, so negative k needs its own form to round down. With 18
  // spots, k = -1 gives tile -1 and i = 17, a point one picture lower; k = 18 gives tile 1 and i =
  // 0, a point above the top edge.
  int tile = (k >= 0 ? k / n : -((-k + n - 1) / n));
  int i = k - tile * n;
  return {kSpots[i].x, h - kSpots[i].y - tile * h};
}

// The road from spot `first` (-1: from below the picture) up past its top.
void mapPath(cairo_t* cr, double h, int first) {
  // Leaves the finished road as the current path for the caller to stroke. The last segment, k =
  // n, runs from the first to the second spot of the picture above, so the road's end lies beyond
  // the top edge. Each segment also reads one spot before and one after it for its tangents, even
  // where the road itself starts later.
  int n = static_cast<int>(kSpots.size());
  cairo_new_path(cr);
  for (int k = first; k <= n; ++k) {
    auto p0 = spot(k - 1, h), p1 = spot(k, h), p2 = spot(k + 1, h), p3 = spot(k + 2, h);
    // One move is enough: each later segment begins at p1, which is where the one before it ended.
    if (k == first) cairo_move_to(cr, p1[0], p1[1]);
    // Catmull-Rom segment p1 -> p2 as a cubic.
    cairo_curve_to(cr, p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6,
                   p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6, p2[0], p2[1]);
  }
}

// Layers go down as ground, light patches, stream, road and then decorations. firstSpot changes
// just the road: the random draws use one seed, and nearRoad tests the whole loop of spots in both
// cases. The two pictures therefore agree outside the road and can be stacked on each other.
void mapPictureFrom(cairo_t* cr, double w, double h, int firstSpot) {
  // Uniform ground down the picture (only across it varies), so copies stack without a seam.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.36, 0.70, 0.26);
  cairo_pattern_add_color_stop_rgb(g, 0.5, 0.50, 0.82, 0.33);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.36, 0.70, 0.26);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  auto rng = rngFor("map");
  // Every decoration is drawn at its place and one picture up and down: the copies fill in
  // whatever the edges cut off.
  auto periodic = [&](auto&& draw) {
    // For example, a patch at y = 10 reaching 60 up loses 50 units at the top edge; the copy moved
    // down by h shows exactly those 50 at the bottom.
    for (int t = -1; t <= 1; ++t) {
      cairo_save(cr);
      cairo_translate(cr, 0, t * h);
      draw();
      cairo_restore(cr);
    }
  };
  for (int i = 0; i < 40; ++i) {
    // The random values are taken before periodic() because its callback runs three times and has
    // to paint the same shape each time.
    double x = rng.range(0, w), y = rng.range(0, h), rx = rng.range(60, 180),
           ry = rx * rng.range(0.4, 0.7);
    periodic([&] {
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_scale(cr, 1, ry / rx);
      circle(cr, 0, 0, rx);
      // Restoring before the fill is fine, as cairo keeps the path already transformed. The circle
      // stays an ellipse while the scale is dropped for what follows.
      cairo_restore(cr);
      setColor(cr, Rgba{0.75, 0.95, 0.5, 0.18});
      cairo_fill(cr);
    });
  }
  // A winding stream on the left edge.
  periodic([&] {
    cairo_new_path(cr);
    for (int i = 0; i <= 40; ++i) {
      // Two whole waves fit in the height, so the stream has the same x, 120, and the same slope
      // at both edges and continues across stacked copies. A fraction of a wave would leave a step
      // at the seam.
      double y = h * i / 40.0, x = 120 + 60 * std::sin(y / h * 6.28318 * 2);
      if (i == 0)
        cairo_move_to(cr, x, y);
      else
        cairo_line_to(cr, x, y);
    }
    setColor(cr, hex(0x2E7FC8));
    cairo_set_line_width(cr, 110);
    // The path is kept for a second, narrower stroke; 110 under 80 leaves a darker bank 15 wide on
    // each side.
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0x6FC6F4));
    cairo_set_line_width(cr, 80);
    cairo_stroke(cr);
  });
  // The road through the level spots.
  mapPath(cr, h, firstSpot);
  // The caps matter in the first picture, where the road starts inside the frame and gets a
  // rounded end.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  setColor(cr, hex(0x9A6A32));
  // The brown below the 96-wide sand leaves an edge of 11 on both sides.
  cairo_set_line_width(cr, 118);
  cairo_stroke_preserve(cr);
  setColor(cr, hex(0xF4D58E));
  cairo_set_line_width(cr, 96);
  cairo_stroke_preserve(cr);
  // Round caps lengthen each dash by half the line width at both ends: with width 12, 26 on and 40
  // off look like 38 on and 28 off.
  double dashes[] = {26, 40};
  cairo_set_dash(cr, dashes, 2, 0);
  setColor(cr, alpha(palette::kWhite, 0.6));
  cairo_set_line_width(cr, 12);
  cairo_stroke(cr);
  // The dash pattern stays in the context until it is cleared, and the outlines of the trees and
  // bushes below would come out dashed.
  cairo_set_dash(cr, nullptr, 0, 0);
  // Trees, bushes and flowers away from the road.
  auto nearRoad = [&](double x, double y) {
    // Measures the distance to the straight lines between neighbouring spots, not to the curve
    // itself. The road is 59 wide on each side of its middle, so the 150 limit leaves about 91 for
    // the decoration and for the curve's bulge. Two neighbouring spots at the same place would
    // make the division below 0 / 0.
    for (int k = -1; k <= 18; ++k) {
      auto a = spot(k, h), b = spot(k + 1, h);
      double dx = b[0] - a[0], dy = b[1] - a[1],
             t = ((x - a[0]) * dx + (y - a[1]) * dy) / (dx * dx + dy * dy);
      // Clamping t makes the nearest point stay on the segment, not on the endless line through
      // it.
      t = std::max(0.0, std::min(1.0, t));
      if (std::hypot(x - a[0] - t * dx, y - a[1] - t * dy) < 150) return true;
    }
    return false;
  };
  for (int i = 0; i < 70; ++i) {
    // All four random values are taken before the road test, so a rejected place uses up as many
    // as an accepted one and a changed road does not reshuffle the rest.
    double x = rng.range(230, w - 40), y = rng.range(0, h), s = rng.range(40, 85);
    int kind = static_cast<int>(rng.below(3));
    // The copies one picture up and down are tested too, since periodic() paints them as well and
    // one that reaches over an edge could cover the road there.
    if (nearRoad(x, y) || nearRoad(x, y - h) || nearRoad(x, y + h)) continue;
    periodic([&] {
      // Kind 0 is a tree, painted as flattened shadow, trunk, crown and highlight, so that the
      // crown hides the top of the trunk.
      if (kind == 0) {
        cairo_save(cr);
        cairo_translate(cr, x, y + s * 0.9);
        cairo_scale(cr, 1, 0.35);
        circle(cr, 0, 0, s * 0.8);
        cairo_restore(cr);
        setColor(cr, Rgba{0, 0.15, 0, 0.25});
        cairo_fill(cr);
        cairo_rectangle(cr, x - s * 0.12, y + s * 0.2, s * 0.24, s * 0.7);
        fillStroke(cr, hex(0x8A5A2A), hex(0x4A2A0E), 3);
        circle(cr, x, y - s * 0.1, s * 0.62);
        circle(cr, x - s * 0.42, y + s * 0.18, s * 0.42);
        circle(cr, x + s * 0.42, y + s * 0.18, s * 0.42);
        fillUnion(cr, hex(0x3FA83A), hex(0x1E5E1A), 3);
        circle(cr, x - s * 0.2, y - s * 0.3, s * 0.2);
        setColor(cr, Rgba{1, 1, 1, 0.22});
        cairo_fill(cr);
      } else if (kind == 1) {
        // Kind 1 is a flower of fixed size: five petals 72 degrees apart around a centre disc. s
        // has no effect on it.
        for (int p = 0; p < 5; ++p)
          circle(cr, x + 12 * std::cos(rad(72.0 * p)), y + 12 * std::sin(rad(72.0 * p)), 10);
        // The colour comes from the position, so no further random value is used. x is at least
        // 230, so fmod gives 0 up to just under 5 and the index is 1 to 5.
        Rgba c = ballColor(1 + static_cast<int>(std::fmod(x, 5.0)));
        fillUnion(cr, lighten(c, 0.35), darken(c, 0.35), 1.5);
        circle(cr, x, y, 7);
        setColor(cr, hex(0xFFF2A0));
        cairo_fill(cr);
      } else {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 1, 0.7);
        circle(cr, 0, 0, s * 0.45);
        // The scale is undone before the outline is stroked; otherwise the line would be thinner
        // at the top and bottom than at the sides.
        cairo_restore(cr);
        fillStroke(cr, hex(0xA8B0B8), hex(0x5A626C), 3);
      }
    });
  }
}

void innerPanel(cairo_t* cr, double w, double h) {
  panel(cr, 2, 2, w - 4, h - 4, 44, palette::kCreamTop, palette::kCreamBottom, palette::kCreamEdge,
        8);
}

void storePanel(cairo_t* cr, double w, double h) {
  innerPanel(cr, w, h);
  // Two soft rows behind the music and sound switches. The panel sits at 0.47 of the 1300-high
  // settings frame and the rows at 0.815 and 0.705 of it; y grows downward here.
  const double frameH = 1300, top = 0.47 * frameH + h / 2;
  // The rows come out at h / 2 - 448.5 and h / 2 - 305.5, both above the panel's middle. They are
  // 143 apart and 108 high, which leaves 35 between them. Moving the panel or the switches in the
  // settings frame means changing these fractions too.
  for (double y : {top - 0.815 * frameH, top - 0.705 * frameH}) {
    roundRect(cr, 40, y - 54, w - 80, 108, 40);
    setColor(cr, alpha(hex(0xE8C48A), 0.45));
    cairo_fill(cr);
  }
}

void catPhoto(cairo_t* cr, double w, double h) {
  // The mascot peeking over the bottom edge with its paws up.
  drawCat(cr, w / 2, h * 0.56, h * 0.42, false, hex(0xFFA43A));
  // s is -1 for the left paw and 1 for the right. Both are painted after the cat, so they lie over
  // it.
  for (int s = -1; s <= 1; s += 2) {
    cairo_save(cr);
    cairo_translate(cr, w / 2 + s * h * 0.42, h * 0.9);
    cairo_scale(cr, 1, 0.7);
    circle(cr, 0, 0, h * 0.12);
    cairo_restore(cr);
    fillStroke(cr, hex(0xFFC07A), hex(0x8A4A14), 3);
  }
  twinkle(cr, w * 0.16, h * 0.22, 18, palette::kGold);
  twinkle(cr, w * 0.86, h * 0.3, 14, palette::kGold);
}

}  // namespace

void registerPictureArt(ArtRegistry& reg) {
  reg.add("Splash_bg.jpg", splash);
  reg.add("start_logo.png", logo);
  reg.add("splash_progress_bg.png", [](cairo_t* cr, double w, double h) {
    roundRect(cr, 3, 3, w - 6, h - 6, (h - 6) / 2);
    fillStroke(cr, alpha(hex(0x12204A), 0.85), palette::kWhite, 5);
  });
  reg.add("splash_progress.png", [](cairo_t* cr, double w, double h) {
    roundRect(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, w, 0);
    // Five stops at 0, 0.25, 0.5, 0.75 and 1 spread the ball colours evenly from left to right.
    for (int i = 0; i < 5; ++i) {
      Rgba c = ballColor(i + 1);
      cairo_pattern_add_color_stop_rgb(p, i / 4.0, c.r, c.g, c.b);
    }
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so this one can be released here.
    cairo_pattern_destroy(p);
    glossBand(cr, 2, 2, w - 4, h - 4, (h - 4) / 2);
  });
  reg.add("game_bg_0.jpg", playBackground);
  // Starting at -1 puts the road's beginning below the picture, so it already crosses the bottom
  // edge.
  reg.add("map.png", [](cairo_t* cr, double w, double h) { mapPictureFrom(cr, w, h, -1); });
  // The first copy: level 1 (spot 3) is where the road begins.
  reg.add("map_first.png", [](cairo_t* cr, double w, double h) { mapPictureFrom(cr, w, h, 3); });
  reg.add("ad_banner.png", [](cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    fillVertical(cr, 0, h, hex(0x23449A), hex(0x14285C));
    // The filled rectangle is still the current path; without this the gold strip's fill would
    // cover the whole banner.
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, w, 6);
    setColor(cr, palette::kGold);
    cairo_fill(cr);
  });
  reg.add("setting_bg.png", drawPopFrame);
  reg.add("pop_small_bg.png", drawPopFrame);
  reg.add("common_inner_bg_2.png", innerPanel);
  reg.add("common_store_bg_2.png", storePanel);
  reg.add("cat_photo.png", catPhoto);
}

}  // namespace assetgen
