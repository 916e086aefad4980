// The tutorial armature "guide": one still panel per clip (the clip's animation moves the hand,
// dots and bursts over it) showing the mechanic the clip teaches.
#include <cmath>
#include <string>

#include "art/Art.h"
#include "art/Kit.h"

namespace assetgen {

using namespace paint;

namespace {

// Registers the tutorial panels, hand, dot and burst as drawing functions in the art registry. A
// panel's function wraps the cairo context, the box size and the registry in a Clip, and drawClip
// paints the background and then the scene for its index through Clip's helpers. Scenes reuse
// other registered images by name, looked up when the panel is drawn, so those images may be
// registered later but must be there before drawing. Paint order decides what covers what.
constexpr double kMini = 22;  // ball radius inside a clip
// The launcher and what stands by it sit this far up from the clip's bottom edge, so the
// pointing hand stays inside the clip; the caption runs across the top, where the hand never
// goes.
constexpr double kLift = 40;
// Added to the 44 units above the first row, this puts ball centres at 84 and their tops at 62,
// clear of the caption bar that ends at 46.
constexpr double kCaptionBand = 40;

// Made afresh for each draw; it borrows both pointers and owns nothing. The helpers are const
// because they change only the cairo context, not the Clip.
struct Clip {
  const ArtRegistry* reg;
  cairo_t* cr;
  double w, h;

  // Draws a registered image centred at (cx, cy), `size` units across its larger side.
  void stamp(const std::string& name, double cx, double cy, double size, double iw = 104,
             double ih = 104) const {
    // An unregistered name leaves a gap in the panel and raises no error, so a misspelt name shows
    // only in the picture.
    const DrawFn* fn = reg->find(name);
    if (!fn) return;
    // The larger side decides the scale, which keeps the proportions: the hand's 110 x 130 box at
    // size 110 scales by about 0.85, to 93 x 110.
    double s = size / std::max(iw, ih);
    cairo_save(cr);
    // Moving before scaling keeps the offset in panel units; it is half the scaled size, so the
    // image is centred on (cx, cy).
    cairo_translate(cr, cx - iw * s / 2, cy - ih * s / 2);
    cairo_scale(cr, s, s);
    (*fn)(cr, iw, ih);
    cairo_restore(cr);
  }
  void ball(double cx, double cy, int colour) const { colourBall(cr, cx, cy, kMini, colour); }
  // A hexagonal row of balls; colours from the string ('1'..'5', '.' for none).
  void row(double y, const std::string& colours, bool odd) const {
    double x0 = w / 2 - (colours.size() - 1) * kMini - (odd ? 0 : 0);
    // Any character outside '1' to '5' draws nothing but still uses up its cell, so balls after a
    // gap keep their places.
    for (size_t i = 0; i < colours.size(); ++i)
      if (colours[i] >= '1' && colours[i] <= '5')
        ball(x0 + i * 2 * kMini + (odd ? kMini : 0), y, colours[i] - '0');
  }
  void launcher(int colour) const {
    // The loaded ball's centre, 132 units above the bottom edge. The scenes repeat h - kLift - 92
    // for their aim lines, so a change here must be made there too.
    double cx = w / 2, cy = h - kLift - 92;
    cairo_save(cr);
    cairo_translate(cr, cx, cy + 34);
    cairo_scale(cr, 1, 0.4);
    circle(cr, 0, 0, 52);
    // The path outlives the restore, so the flattened circle is stroked at normal scale and its
    // outline stays equally thick all round.
    cairo_restore(cr);
    fillStroke(cr, hex(0xB8C4D0), hex(0x3E4A58), 3);
    // Drawn after the dish so that the ball overlaps its rim. A colour of 0 leaves the launcher
    // empty.
    if (colour > 0) ball(cx, cy, colour);
  }
  void aim(double x0, double y0, double x1, double y1) const {
    double len = std::hypot(x1 - x0, y1 - y0);
    // Dots start 18 units along and repeat every 22: a line of 100 gets them at 18, 40, 62 and 84.
    // A line of 18 or less gets none, so len is never zero in the divisions.
    for (double t = 18; t < len; t += 22) {
      circle(cr, x0 + (x1 - x0) * t / len, y0 + (y1 - y0) * t / len, 4.5);
      setColor(cr, alpha(palette::kWhite, 0.9));
      cairo_fill(cr);
    }
  }
  void arrow(double x0, double y0, double x1, double y1, Rgba c) const {
    double a = std::atan2(y1 - y0, x1 - x0);
    cairo_move_to(cr, x0, y0);
    // The shaft stops 14 short of the tip and its round cap adds 4. The head is still wider than
    // the shaft there, so it hides the cap and the tip stays sharp.
    cairo_line_to(cr, x1 - 14 * std::cos(a), y1 - 14 * std::sin(a));
    setColor(cr, c);
    cairo_set_line_width(cr, 8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x1 - 22 * std::cos(a - 0.5), y1 - 22 * std::sin(a - 0.5));
    cairo_line_to(cr, x1 - 22 * std::cos(a + 0.5), y1 - 22 * std::sin(a + 0.5));
    cairo_close_path(cr);
    setColor(cr, c);
    cairo_fill(cr);
  }
  // The offsets bring the fingertip, not the image centre, to the given point: it lands at about
  // (x + 12, y), with the rest of the hand below.
  void hand(double x, double y) const { stamp("guide/hand", x + 30, y + 50, 110, 110, 130); }
  void burst(double x, double y, double size) const { stamp("guide/burst", x, y, size, 120, 120); }
  void caption(const std::string& s) const {
    // A radius of 19 is half the bar's height of 38, which makes the ends half circles; the text
    // is placed at 27, the bar's middle.
    roundRect(cr, 20, 8, w - 40, 38, 19);
    setColor(cr, alpha(hex(0x0E1E4A), 0.75));
    cairo_fill(cr);
    text(cr, s, w / 2, 27, 26, palette::kGold, hex(0x5A2A08), 2, w - 70);
  }
};

void background(cairo_t* cr, double w, double h) {
  // The inset of 3 is half the border's width of 6, so the stroke's outer edge meets the box
  // without being cut off.
  roundRect(cr, 3, 3, w - 6, h - 6, 30);
  fillVertical(cr, 0, h, hex(0x4A86D8), hex(0x2A5AA8));
  setColor(cr, hex(0x14306A));
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
}

void drawClip(const Clip& c, int index) {
  cairo_t* cr = c.cr;
  // The step of 38 is the row spacing of touching balls in a hexagonal packing: 44 across times
  // 0.866.
  double w = c.w, h = c.h, top = 44 + kCaptionBand, step = 38;
  background(cr, w, h);
  switch (index) {
    case 0:
      c.row(top, "44552344", false);
      c.row(top + step, "3311.55", true);
      c.launcher(1);
      c.aim(w / 2, h - kLift - 92, w / 2 + 6, top + step + 10);
      c.hand(w / 2 + 20, h - kLift - 100);
      c.caption("MATCH 3 OR MORE OF A COLOUR");
      break;
    case 1:
      c.row(top, "22333322", false);
      c.row(top + step, "....4...", true);
      c.row(top + 2 * step, "...545..", false);
      c.arrow(w / 2 + 30, top + 2 * step + 20, w / 2 + 60, h - kLift - 110, palette::kGold);
      c.arrow(w / 2 - 30, top + 2 * step + 20, w / 2 - 80, h - kLift - 110, palette::kGold);
      c.launcher(4);
      c.caption("LOOSE BALLS DROP FOR BONUS POINTS");
      break;
    case 2:
      c.row(top, "11223344", false);
      c.launcher(2);
      c.ball(w / 2 + 80, h - kLift - 70, 3);
      c.stamp("swap_arrow.png", w / 2 + 80, h - kLift - 70, 70, 140, 140);
      c.hand(w / 2 + 10, h - kLift - 80);
      c.caption("TAP THE LAUNCHER TO SWAP BALLS");
      break;
    case 3:
      c.row(top, "15151515", false);
      // The animal comes first so that the slightly larger glass lies over it.
      c.stamp("cat/body", w / 2, top + 80, 90, 280, 280);
      c.stamp("special_glass_3.png", w / 2, top + 80, 100, 112, 112);
      c.ball(w / 2 - 70, top + 80, 2);
      c.ball(w / 2 + 70, top + 80, 2);
      c.launcher(2);
      c.aim(w / 2, h - kLift - 92, w / 2 - 60, top + 110);
      c.caption("CLEAR AROUND THE GLASS TO FREE ANIMALS");
      break;
    case 4:
      c.row(top + 40, "4325.134", false);
      c.stamp("hengxiaonew/ball", w / 2 + 0 * kMini - 0, top + 40, 44);
      c.stamp("hengxiaonew/arrows", w / 2, top + 40, 44, 104, 52);
      // The beam is far wider than high, so its width sets the scale: on a panel 552 wide it spans
      // 512, half its 1024, and is 40 high.
      c.stamp("hengxiao fenkaixin/beam", w / 2, top + 40, w - 40, 1024, 80);
      c.launcher(5);
      c.caption("LINE CLEARER CLEARS ITS WHOLE ROW");
      break;
    case 5:
      c.row(top, "2233.455", false);
      c.row(top + step, "414.213", true);
      c.stamp("rect_bomb_base.png", w / 2 - 20, top + step, 44);
      c.burst(w / 2 - 20, top + step, 170);
      c.launcher(2);
      c.caption("BOMBS BLAST EVERYTHING AROUND");
      break;
    case 6:
      c.row(top, "55123455", false);
      c.stamp("special_ball_9.png", w / 2, top + step + 30, 64);
      for (int i = 0; i < 3; ++i)
        c.ball(w / 2 - 90 + i * 90, top + step + 130 - (i == 1 ? 30 : 0), i + 1);
      c.arrow(w / 2 - 70, top + step + 110, w / 2 - 28, top + step + 50, palette::kWhite);
      c.launcher(3);
      c.caption("BLACK HOLES SWALLOW THREE SHOTS");
      break;
    case 7:
      c.row(top, "1122.3344", false);
      c.stamp("bingkuai2/block", w / 2 - 70, top + step + 30, 60);
      c.stamp("mutousui2/block_cracked", w / 2 + 70, top + step + 30, 60);
      c.launcher(1);
      c.aim(w / 2, h - kLift - 92, w / 2 - 40, top + step + 60);
      c.caption("SHOTS NEXT TO ICE AND WOOD BREAK THEM");
      break;
    case 8:
      c.stamp("special_grass_7_3.png", w / 2, top + 90, 190, 340, 320);
      c.stamp("octopus1/body", w / 2, top + 80, 150, 260, 260);
      c.launcher(3);
      c.aim(w / 2, h - kLift - 92, w / 2 + 10, top + 160);
      c.caption("HIT THE WITCH WITH HER COLOUR");
      break;
    case 9: {
      double cx = w / 2, cy = top + 110;
      // Six balls on a circle of radius 46 have centres 46 apart, leaving a gap of 2 between balls
      // 44 across. Colours run 1 to 5 and then 1 again.
      for (int i = 0; i < 6; ++i)
        c.ball(cx + 46 * std::cos(rad(60.0 * i)), cy + 46 * std::sin(rad(60.0 * i)), i % 5 + 1);
      c.stamp("jiejiumowu/cage", cx, cy, 50, 136, 136);
      c.stamp("jiejiumowu/creature", cx, cy, 36, 96, 96);
      // Clears any leftover point, which cairo_arc would otherwise join to the arc with a straight
      // line.
      cairo_new_path(cr);
      cairo_arc(cr, cx, cy, 96, rad(-160), rad(-40));
      setColor(cr, palette::kGold);
      cairo_set_line_width(cr, 8);
      cairo_stroke(cr);
      // A short chord carries the arrowhead; its tip, at -38 degrees, lies just past the arc's end
      // at -40.
      c.arrow(cx + 96 * std::cos(rad(-60)), cy + 96 * std::sin(rad(-60)),
              cx + 96 * std::cos(rad(-38)), cy + 96 * std::sin(rad(-38)), palette::kGold);
      c.launcher(2);
      c.caption("HIT OFF-CENTRE TO TURN, FREE THE ROOT");
      break;
    }
    case 10:
      c.row(top, "31415253", false);
      c.stamp("special_ball_19.png", w / 2 - 44, top + step + 40, 44);
      for (int i = 0; i < 4; ++i)
        c.stamp("special_ball_9.png", w / 2 + 20 + i * 44, top + step + 40, 44);
      c.arrow(w / 2 - 10, top + step + 90, w / 2 + 120, top + step + 90, palette::kWhite);
      c.launcher(4);
      c.caption("AT ZERO THE VORTEX TURNS ITS ROW BLACK");
      break;
    case 11: {
      double cx = w / 2, cy = top + 110;
      // The wheel goes under the balls. They reach 68 from the centre and the wheel 75, so its rim
      // shows around them.
      c.stamp("ball_wheel_down.png", cx, cy, 150, 320, 320);
      for (int i = 0; i < 6; ++i)
        c.ball(cx + 46 * std::cos(rad(60.0 * i)), cy + 46 * std::sin(rad(60.0 * i)), i % 5 + 1);
      c.stamp("xuanzhuan2/gear", cx, cy, 46);
      c.stamp("xuanzhuan2/arrow", cx, cy, 130, 90, 90);
      c.launcher(3);
      c.caption("GEAR WHEELS TURN THE BALLS AROUND THEM");
      break;
    }
    case 12:
      c.row(top, "12.345.1", false);
      c.ball(w / 2, top + 100, 1);
      c.stamp("BBSQ/rainbow_ring", w / 2, top + 100, 56, 112, 112);
      c.arrow(w / 2 + 40, top + 100, w / 2 + 110, top + 100, palette::kWhite);
      c.ball(w / 2 + 140, top + 100, 4);
      c.launcher(4);
      c.caption("COLOUR CHANGERS SWITCH EVERY TURN");
      break;
    case 13:
      c.row(top, "2424.242", false);
      c.stamp("wuniqiu3/body", w / 2 - 30, top + step + 30, 44);
      c.stamp("wuniqiu3/body", w / 2 + 20, top + step + 62, 44);
      c.arrow(w / 2 + 20, h - kLift - 140, w / 2 + 20, top + step + 96, palette::kWhite);
      c.launcher(5);
      c.caption("A MISS NEXT TO MUD TURNS INTO MUD");
      break;
    case 14:
      c.row(top, "33.11.33", false);
      c.stamp("double_color_0_1.png", w / 2, top + step + 30, 44);
      c.stamp("double_color_1_3.png", w / 2, top + step + 30, 44);
      c.launcher(3);
      c.aim(w / 2, h - kLift - 92, w / 2 + 10, top + step + 56);
      c.caption("DOUBLE BALLS MATCH EITHER COLOUR");
      break;
    case 15:
      c.row(top, "12345123", false);
      c.row(top + step, "3451234", true);
      // The tool takes the place of the launcher and its ball, at the height where the loaded ball
      // is normally drawn.
      c.stamp("play_tool_fire.png", w / 2, h - kLift - 92, 56, 148, 148);
      c.arrow(w / 2, h - kLift - 130, w / 2, top - 10, hex(0xFF8A1E));
      c.burst(w / 2, top + step, 90);
      c.caption("THE FIRE BALL BURNS STRAIGHT THROUGH");
      break;
    case 16:
      c.row(top, "12345123", false);
      c.row(top + step, "3451234", true);
      c.row(top + 2 * step, "5123451", false);
      c.burst(w / 2, top + step, 220);
      c.stamp("play_tool_bomb.png", w / 2, h - kLift - 92, 56, 148, 148);
      c.caption("THE BOMB BALL CLEARS TWO RINGS");
      break;
    case 17: {
      double cx = w / 2 - 40, cy = top + 100;
      // The ring sits 40 left of the middle to leave room for the arrow, which ends 190 to the
      // right of the ring's centre.
      for (int i = 0; i < 6; ++i)
        c.ball(cx + 46 * std::cos(rad(60.0 * i)), cy + 46 * std::sin(rad(60.0 * i)), i % 5 + 1);
      c.stamp("huimiejiqi/body", cx, cy, 48, 120, 120);
      c.arrow(cx + 70, cy, cx + 190, cy - 30, palette::kGold);
      c.launcher(2);
      c.aim(w / 2, h - kLift - 92, cx + 20, cy + 46);
      c.caption("KNOCK THE MACHINE, BREAK ITS CORE");
      break;
    }
    // Index 18, the last one registered, lands here, as would any index without a case of its own.
    default:
      c.row(top, "1234512", false);
      c.stamp("LD/body", w / 2 - 60, top + 110, 80, 110, 110);
      c.stamp("bianfulong_/body", w / 2 + 90, top + 110, 60, 64, 64);
      c.arrow(w / 2 - 30, top + 80, w / 2 + 20, top + 46, palette::kWhite);
      c.launcher(1);
      c.caption("DRAGONS AND BATS FLY TO NEW CELLS");
      break;
  }
}

}  // namespace

void registerGuideArt(ArtRegistry& reg) {
  // The panel functions keep this pointer, so the registry must outlive them and stay at the same
  // address; a copied registry's panels would still look images up in the first one.
  const ArtRegistry* self = &reg;
  // The count must match the switch in drawClip: cases 0 to 17 plus the default. A higher count
  // would only repeat the default scene.
  for (int i = 0; i < 19; ++i)
    reg.add("guide/clip_" + std::to_string(i), [self, i](cairo_t* cr, double w, double h) {
      drawClip(Clip{self, cr, w, h}, i);
    });
  reg.add("guide/hand", [](cairo_t* cr, double w, double h) {
    // A pointing glove; the finger tip is at the top left.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // This box is the pointing finger. Clip's hand offsets depend on its place, so moving it
    // shifts where every hand points.
    roundRect(cr, w * 0.2, 6, w * 0.22, h * 0.55, w * 0.11);
    roundRect(cr, w * 0.2, h * 0.36, w * 0.66, h * 0.5, w * 0.2);
    roundRect(cr, w * 0.44, h * 0.3, w * 0.18, h * 0.26, w * 0.09);
    roundRect(cr, w * 0.62, h * 0.34, w * 0.18, h * 0.24, w * 0.09);
    fillUnion(cr, palette::kWhite, hex(0x2A2A3A), 3.5);
    // The cuff starts at 0.84 of the height, just above the palm's end at 0.86, and is painted
    // later to cover that edge.
    roundRect(cr, w * 0.26, h * 0.84, w * 0.56, h * 0.14, 6);
    fillStroke(cr, hex(0xFF5A4A), hex(0x2A2A3A), 3);
  });
  reg.add("guide/dot", [](cairo_t* cr, double w, double h) {
    circle(cr, w / 2, h / 2, w / 2 - 2);
    fillStroke(cr, palette::kWhite, hex(0x1A3A70), 2);
  });
  reg.add("guide/burst", [](cairo_t* cr, double w, double h) {
    starPath(cr, w / 2, h / 2, w / 2 - 2, w * 0.28, 10, 0);
    // The partly transparent fill lets the balls under a burst show through.
    fillStroke(cr, alpha(hex(0xFFE27A), 0.85), alpha(hex(0xFF7A1A), 0.9), 3);
    glow(cr, w / 2, h / 2, w * 0.3, palette::kWhite);
  });
}

}  // namespace assetgen
