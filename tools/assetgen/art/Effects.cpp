// The "ballEffect" and "ballEffect2" sheets (explosions, splats, smoke, glows, fireballs) and the
// particle textures of the shared "effect" folder.
#include <cmath>

#include "art/Art.h"
#include "art/Kit.h"

namespace assetgen {

using namespace paint;

namespace {

// Paints the frames of short effect animations, the layers of glow effects and the white particle
// textures, one image per call. Frame functions turn the frame number into a time t from 0 to 1
// and derive spread, size and fade from it, so no state passes between frames. Scattered pieces
// come from a generator requested by name, and the order of draws from it decides each piece's
// place. registerEffectArt gives every frame or layer its own image name, and its loop limits must
// agree with the divisors and array sizes used in the functions above it.
void fireBurst(cairo_t* cr, double w, double h, int frame) {
  // Frames 1..6: a flash that swells into flame tongues and fades to smoke.
  double t = (frame - 1) / 5.0, cx = w / 2, cy = h / 2;
  // The square root makes the burst grow fast and then settle: the radius is 0.18 of the width at
  // frame 1, about 0.31 at frame 2 and 0.48 at frame 6. Opacity falls evenly from 1 to 0.15.
  double r = w * (0.18 + 0.3 * std::sqrt(t)), fade = 1 - t * 0.85;
  // The frame number is part of the key, so each frame asks for its own smoke layout.
  auto rng = rngFor("fire" + std::to_string(frame));
  // Frames 4 to 6 pass this test, with t at 0.6, 0.8 and 1. The smoke is painted first so the
  // flames lie over it.
  if (t > 0.5) {
    for (int i = 0; i < 7; ++i) {
      double a = rng.range(0, 6.28), d = rng.range(0.2, 0.5) * r;
      circle(cr, cx + d * std::cos(a), cy + d * std::sin(a), r * rng.range(0.35, 0.5));
    }
    // The seven circles are filled together, so their translucent overlaps do not turn darker.
    setColor(cr, alpha(hex(0x6A5A58), 0.5 * fade));
    cairo_fill(cr);
  }
  starPath(cr, cx, cy, r * 1.25, r * 0.72, 9, frame * 13.0);
  setColor(cr, alpha(hex(0xFF4A1A), 0.9 * fade));
  cairo_fill(cr);
  // Nine points are 40 degrees apart, so the extra 20 puts the inner star's points between those
  // of the outer one. Both turn 13 degrees per frame.
  starPath(cr, cx, cy, r * 1.0, r * 0.62, 9, frame * 13.0 + 20);
  setColor(cr, alpha(hex(0xFFA21E), 0.95 * fade));
  cairo_fill(cr);
  glow(cr, cx, cy, r * 0.9, alpha(hex(0xFFF6B0), fade));
}

void mudSplat(cairo_t* cr, double w, double h, int frame) {
  double t = frame / 6.0, cx = w / 2, cy = h / 2;
  // The key leaves out the frame, unlike the one in fireBurst. A blob keeps its direction and
  // speed from frame to frame only while every frame makes the same draws in the same order.
  auto rng = rngFor("mud");
  // Full opacity lasts through frame 4, then drops to 0.65 at frame 5 and 0.3 at frame 6.
  double fade = frame < 5 ? 1.0 : 1.0 - (frame - 4) * 0.35;
  Rgba mud = ballColor(6);
  for (int i = 0; i < 10; ++i) {
    double a = rng.range(0, 6.28), sp = rng.range(0.5, 1.0);
    // A blob starts 0.08 of the width from the centre and the fastest can reach 0.44, while its
    // base size shrinks from 0.09 to 0.05.
    double d = w * (0.08 + 0.36 * t * sp), r = w * (0.09 - 0.04 * t) * rng.range(0.7, 1.3);
    // The t * t term pulls blobs down like a fall, by 20 units at the last frame but only 5 at the
    // middle one.
    circle(cr, cx + d * std::cos(a), cy + d * std::sin(a) + t * t * 20, r);
    setColor(cr, alpha(i % 3 ? mud : lighten(mud, 0.25), fade));
    cairo_fill(cr);
  }
  // The unbroken lump in the middle lasts for frames 0 to 2, shrinking from 0.3 to 0.22 to 0.14 of
  // the width.
  if (frame < 3) {
    circle(cr, cx, cy, w * (0.3 - 0.08 * frame));
    fillStroke(cr, alpha(mud, fade), alpha(darken(mud, 0.4), fade), 2);
  }
}

void smokePuff(cairo_t* cr, double w, double h, int frame) {
  double t = frame / 5.0, cx = w / 2, cy = h / 2;
  auto rng = rngFor("smoke");
  double fade = 1 - t * 0.8;
  for (int i = 0; i < 8; ++i) {
    // The jitter of 0.3 radians is about 17 degrees, less than half the 45 between puffs, so
    // neighbours never swap places.
    double a = rad(45.0 * i) + rng.range(-0.3, 0.3), d = w * (0.1 + 0.25 * t);
    circle(cr, cx + d * std::cos(a), cy + d * std::sin(a),
           w * (0.16 + 0.06 * t) * rng.range(0.8, 1.2));
  }
  // The centre circle joins the eight others in the same path, and fillUnion then paints one
  // cloud. A fill inside the loop would break it into separate discs.
  circle(cr, cx, cy, w * (0.18 + 0.08 * t));
  fillUnion(cr, alpha(hex(0xF4F6FA), 0.95 * fade), alpha(hex(0xB0BACB), 0.9 * fade), 2);
  if (frame < 2) twinkle(cr, cx, cy, w * 0.3, alpha(palette::kWhite, 0.9));
}

void glassBurst(cairo_t* cr, double w, double h, int frame) {
  double t = frame / 9.0, cx = w / 2, cy = h / 2;
  auto rng = rngFor("glass");
  // Opacity reaches 0 at frame 9, so the shards and sparks have faded out completely by the last
  // image.
  double fade = 1 - t;
  if (frame < 3) glow(cr, cx, cy, w * (0.3 + 0.1 * frame), alpha(hex(0xDFF8FF), 0.9));
  for (int i = 0; i < 12; ++i) {
    double a = rng.range(0, 6.28), d = w * (0.1 + 0.38 * t) * rng.range(0.7, 1.0);
    double s = w * 0.07 * rng.range(0.6, 1.3);
    cairo_save(cr);
    // Moving the origin to the shard first lets it spin about its own middle. It flies outward
    // along a, sinks by up to 18 units and turns 4 radians over the animation.
    cairo_translate(cr, cx + d * std::cos(a), cy + d * std::sin(a) + t * t * 18);
    cairo_rotate(cr, a + t * 4);
    cairo_move_to(cr, -s, -s * 0.4);
    cairo_line_to(cr, s * 0.8, -s * 0.7);
    cairo_line_to(cr, s * 0.3, s * 0.8);
    cairo_close_path(cr);
    fillStroke(cr, alpha(hex(0xCFF2FF), 0.85 * fade), alpha(hex(0x5FA8D8), fade), 1.5);
    cairo_restore(cr);
  }
  // The sparks use the same generator after the shards have taken their draws, so a change to the
  // shard loop also moves the sparks. They all start at the centre, since d is 0 at frame 0.
  for (int i = 0; i < 3; ++i) {
    double a = rng.range(0, 6.28), d = w * 0.3 * t;
    twinkle(cr, cx + d * std::cos(a), cy + d * std::sin(a), w * 0.09, alpha(palette::kWhite, fade));
  }
}

void toolBombLayer(cairo_t* cr, double w, double h, int layer) {
  double cx = w / 2, cy = h / 2;
  switch (layer) {
    case 0:  // star blades
      starPath(cr, cx, cy, w * 0.48, w * 0.12, 4, 0);
      // Declared without an initialiser because this case has no braces of its own: C++ does not
      // allow a jump to a later case to skip an initialised variable in the same scope.
      cairo_pattern_t* p;
      p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, w * 0.48);
      cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.85, 1);
      cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.6, 0.1, 0.2);
      cairo_set_source(cr, p);
      cairo_fill(cr);
      cairo_pattern_destroy(p);
      break;
    case 1: {  // fire ring
      // The gradient begins at 0.2 of the width, fully transparent, and cairo extends that first
      // colour inward, which leaves the middle open. The strongest stop falls at 0.2 + 0.55 * 0.3,
      // about 0.365 of the width.
      cairo_pattern_t* q = cairo_pattern_create_radial(cx, cy, w * 0.2, cx, cy, w * 0.5);
      cairo_pattern_add_color_stop_rgba(q, 0, 1, 0.9, 0.4, 0);
      cairo_pattern_add_color_stop_rgba(q, 0.55, 1, 0.55, 0.1, 0.95);
      cairo_pattern_add_color_stop_rgba(q, 0.8, 1, 0.25, 0.05, 0.6);
      cairo_pattern_add_color_stop_rgba(q, 1, 1, 0.2, 0, 0);
      circle(cr, cx, cy, w * 0.5);
      cairo_set_source(cr, q);
      cairo_fill(cr);
      cairo_pattern_destroy(q);
      break;
    }
    case 2: {  // shock ring
      circle(cr, cx, cy, w * 0.4);
      setColor(cr, alpha(hex(0xFFF4D0), 0.9));
      cairo_set_line_width(cr, w * 0.06);
      cairo_stroke(cr);
      // The first band covers 0.37 to 0.43 of the width and this one 0.445 to 0.475, so a thin gap
      // separates them and both stay inside the canvas edge at 0.5.
      circle(cr, cx, cy, w * 0.46);
      setColor(cr, alpha(hex(0xFFB040), 0.6));
      cairo_set_line_width(cr, w * 0.03);
      cairo_stroke(cr);
      break;
    }
    default:
      glow(cr, cx, cy, w * 0.5, alpha(palette::kWhite, 0.95));
      break;
  }
}

// Each layer is a separate image. Layers 4 and 6 hold the same four-pointed star, white at 45
// degrees and gold at 0, so together they form eight points. Layer 5 puts its sparkles on the
// radius of the ring in layer 2.
void selectGlow(cairo_t* cr, double w, double h, int layer) {
  double cx = w / 2, cy = h / 2;
  Rgba gold = hex(0xFFD84A), cyan = hex(0x7FF0FF);
  switch (layer) {
    case 0:
      glow(cr, cx, cy, w * 0.5, alpha(gold, 0.8));
      break;
    case 1:
      rays(cr, cx, cy, w * 0.2, w * 0.5, 12, 0, alpha(gold, 0.8), 0.4);
      break;
    case 2:
      circle(cr, cx, cy, w * 0.36);
      setColor(cr, alpha(cyan, 0.9));
      cairo_set_line_width(cr, 6);
      cairo_stroke(cr);
      break;
    case 3:
      glow(cr, cx, cy, w * 0.4, alpha(palette::kWhite, 0.9));
      break;
    case 4:
      starPath(cr, cx, cy, w * 0.46, w * 0.1, 4, 45);
      setColor(cr, alpha(palette::kWhite, 0.85));
      cairo_fill(cr);
      break;
    case 5:
      for (int i = 0; i < 6; ++i)
        twinkle(cr, cx + w * 0.36 * std::cos(rad(60.0 * i)),
                cy + w * 0.36 * std::sin(rad(60.0 * i)), 14, gold);
      break;
    case 6:
      starPath(cr, cx, cy, w * 0.46, w * 0.1, 4, 0);
      setColor(cr, alpha(gold, 0.85));
      cairo_fill(cr);
      break;
    case 7:
      circle(cr, cx, cy, w * 0.3);
      setColor(cr, alpha(gold, 0.9));
      cairo_set_line_width(cr, 4);
      cairo_stroke(cr);
      break;
    default:
      glow(cr, cx, cy, w * 0.3, alpha(cyan, 0.8));
      break;
  }
}

void dragonFireball(cairo_t* cr, double w, double h, int frame) {
  // Points up: the tail trails downward.
  double flick[5] = {0, 0.5, -0.3, 0.4, -0.5};
  glow(cr, w / 2, h * 0.3, w * 0.5, alpha(hex(0xFFB040), 0.7));
  cairo_save(cr);
  cairo_translate(cr, w / 2, h * 0.3);
  // The half turn flips the flame so that its tail points down. Local -0.2 * w therefore lies
  // below the origin on the image.
  cairo_rotate(cr, kPi);
  // frame indexes flick without a check and must stay within 0 to 4, which the registration loop
  // guarantees.
  drawFlame(cr, 0, -w * 0.2, w * 0.9, h * 0.72, flick[frame]);
  cairo_restore(cr);
  // The ball is painted last and covers the root of the flame.
  glossyBall(cr, w / 2, h * 0.28, w * 0.3, hex(0xFF7A1A));
}

// Picks a shape by name, and any name other than star, spark or shard gives the soft dot. The
// shapes are plain white, varying only in opacity.
void particleTex(cairo_t* cr, double w, double h, const std::string& kind) {
  double cx = w / 2, cy = h / 2;
  if (kind == "star") {
    starPath(cr, cx, cy, w * 0.48, w * 0.22, 5, 0);
    setColor(cr, palette::kWhite);
    cairo_fill(cr);
  } else if (kind == "spark") {
    twinkle(cr, cx, cy, w * 0.48, palette::kWhite);
  } else if (kind == "shard") {
    cairo_move_to(cr, w * 0.1, h * 0.3);
    cairo_line_to(cr, w * 0.85, h * 0.12);
    cairo_line_to(cr, w * 0.6, h * 0.9);
    cairo_close_path(cr);
    setColor(cr, palette::kWhite);
    cairo_fill(cr);
  } else {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, w / 2);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
    // Opacity is still 0.8 at half the radius and then falls to 0 at the rim, giving a firm middle
    // with a soft edge.
    cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0.8);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    circle(cr, cx, cy, w / 2);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
  }
}

}  // namespace

void registerEffectArt(ArtRegistry& reg) {
  // This animation counts from 1 and the next three from 0. Changing a frame count means changing
  // the divisor in its function too, or t will no longer end at 1.
  for (int i = 1; i <= 6; ++i)
    reg.add("huoguang_" + std::to_string(i) + ".png",
            [i](cairo_t* cr, double w, double h) { fireBurst(cr, w, h, i); });
  for (int i = 0; i <= 6; ++i)
    reg.add("mud_explode_" + std::to_string(i) + ".png",
            [i](cairo_t* cr, double w, double h) { mudSplat(cr, w, h, i); });
  for (int i = 0; i <= 5; ++i)
    reg.add("smoke_animate_" + std::to_string(i) + ".png",
            [i](cairo_t* cr, double w, double h) { smokePuff(cr, w, h, i); });
  for (int i = 0; i <= 9; ++i)
    reg.add("animal_explode_" + std::to_string(i) + ".png",
            [i](cairo_t* cr, double w, double h) { glassBurst(cr, w, h, i); });
  for (int i = 0; i < 4; ++i)
    reg.add("tool_rect_bomb_effect_" + std::to_string(i) + ".png",
            [i](cairo_t* cr, double w, double h) { toolBombLayer(cr, w, h, i); });
  for (int i = 0; i < 9; ++i)
    reg.add("select_ball_effect_" + std::to_string(i) + ".png",
            [i](cairo_t* cr, double w, double h) { selectGlow(cr, w, h, i); });
  for (int i = 0; i < 5; ++i)
    reg.add("fly_dragon_ball_" + std::to_string(i) + ".png",
            [i](cairo_t* cr, double w, double h) { dragonFireball(cr, w, h, i); });
  for (int i = 0; i < 2; ++i)
    reg.add("fire_ball_hit_light_" + std::to_string(i) + ".png",
            [i](cairo_t* cr, double w, double h) {
              if (i == 0)
                glow(cr, w / 2, h / 2, w / 2, alpha(hex(0xFFE08A), 0.95));
              else
                rays(cr, w / 2, h / 2, 0, w / 2, 10, 9, alpha(hex(0xFFF4C0), 0.9), 0.35);
            });
  reg.add("start_show_ball_effect.png", [](cairo_t* cr, double w, double h) {
    circle(cr, w / 2, h / 2, w * 0.42);
    setColor(cr, alpha(hex(0xFFF4B0), 0.9));
    cairo_set_line_width(cr, w * 0.06);
    cairo_stroke(cr);
    glow(cr, w / 2, h / 2, w * 0.5, alpha(hex(0xFFE27A), 0.5));
  });
  reg.add("fly_add_move_ball.png", [](cairo_t* cr, double w, double h) {
    glow(cr, w / 2, h / 2, w / 2, alpha(hex(0xB8FF9A), 0.8));
    glossyBall(cr, w / 2, h / 2, w * 0.32, hex(0x55D24A));
  });
  // The lambda keeps only the pointer, which stays valid because string literals live as long as
  // the program.
  for (const char* k : {"star", "spark", "shard", "dot"})
    reg.add(std::string("effect/particle_") + k + ".png",
            [k](cairo_t* cr, double w, double h) { particleTex(cr, w, h, k); });
}

}  // namespace assetgen
