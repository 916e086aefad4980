#include <cmath>

#include "EffectKit.h"
#include "Effects.h"

namespace assetgen::sound::effects {

using namespace kit;

namespace {

// Celesta-like chime note: harmonic FM whose brightness fades faster than its body.
Track chime(double hz, double t60) {
  Fm v;
  v.ratio = 2.0;
  v.index = 1.6;
  v.indexT60 = t60 * 0.35;
  v.env = {0.002, t60, 0.0, 0.05};
  return fm(hz, t60, v);
}

// Sparse high glints used under reward sounds.
Track sparkle(double seconds, std::uint32_t seed, int count) {
  Track out = silence(seconds);
  Noise rnd(seed);
  for (int i = 0; i < count; ++i) {
    const double at = rnd.unit() * seconds * 0.6;
    const double hz = 3500.0 + 4500.0 * rnd.unit();
    add(out, modal({{hz, 1.0, 0.12}, {hz * 1.5, 0.4, 0.08}}, 0.2), at, 0.25 * (1.0 - at / seconds));
  }
  return out;
}

}  // namespace

Track buttonClick() {
  // A short rounded "tock": a falling sine blip over a faint tick.
  Track out = tone(0.09, glide(1400.0, 700.0, 0.025), hit(0.0008, 0.05));
  add(out, modal({{2600.0, 0.35, 0.02}, {4100.0, 0.15, 0.012}}, 0.05), 0.0, 1.0);
  return out;
}

Track lockedPress() {
  // Two dull, low knocks: the press met something shut.
  Track out = tone(0.22, glide(300.0, 180.0, 0.05), hit(0.001, 0.07));
  add(out, tone(0.12, glide(260.0, 150.0, 0.04), hit(0.001, 0.06)), 0.11, 0.8);
  return out;
}

Track popupSwipeIn() {
  // Air rushing in: noise band opening upward, with a soft tonal rise underneath.
  const double len = 0.36;
  Track out = filteredNoise(len, 11, glide(450.0, 4200.0, len), 1.6, NoiseColour::Band,
                            swell(0.25, 0.1, len));
  add(out, tone(len, glide(280.0, 900.0, len), swell(0.2, 0.12, len)), 0.0, 0.18);
  return out;
}

Track popupSwipeOut() {
  // The reverse gesture: starts at once and falls away.
  const double len = 0.3;
  Track out = filteredNoise(len, 12, glide(4000.0, 500.0, len), 1.6, NoiseColour::Band,
                            [len](double t) { return std::min(1.0, t / 0.03) * (1.0 - t / len); });
  add(out,
      tone(len, glide(900.0, 300.0, len),
           [len](double t) { return std::min(1.0, t / 0.02) * (1.0 - t / len); }),
      0.0, 0.15);
  return out;
}

Track coinCollected() {
  // Two-note coin: a brief B5 jumping to a ringing E6, with a metallic edge.
  Fm first;
  first.ratio = 2.0;
  first.index = 1.2;
  first.env = {0.002, 0.05, 0.6, 0.02};
  Fm second = first;
  second.index = 1.5;
  second.indexT60 = 0.2;
  second.env = {0.002, 0.4, 0.0, 0.05};
  Track out = silence(0.5);
  add(out, fm(987.77, 0.06, first), 0.0, 0.7);
  add(out, fm(1318.51, 0.35, second), 0.07, 1.0);
  add(out, modal({{4200.0, 1.0, 0.15}, {6100.0, 0.6, 0.1}}, 0.3), 0.07, 0.12);
  return out;
}

Track starEarned(int index) {
  // A rising three-note chime ending on C6, E6 or G6 for star 1, 2 or 3; the third rings longer.
  const double roots[] = {84.0, 88.0, 91.0};
  const int i = std::clamp(index, 1, 3) - 1;
  const double top = roots[i];
  const double len = i == 2 ? 1.4 : 1.1;
  Track out = silence(len);
  add(out, chime(midiToHz(top - 12.0), 0.5), 0.0, 0.5);
  add(out, chime(midiToHz(top - 5.0), 0.6), 0.06, 0.6);
  add(out, chime(midiToHz(top), len - 0.2), 0.12, 0.9);
  if (i == 2) add(out, chime(midiToHz(top + 5.0), len - 0.3), 0.18, 0.45);
  add(out, sparkle(len, 100 + static_cast<std::uint32_t>(i), 10 + 4 * i), 0.1, 1.0);
  return out;
}

Track topStarCollected() {
  // Bright "ting" with a quick glint leading into it.
  Track out = silence(0.6);
  add(out, tone(0.08, glide(1200.0, 2400.0, 0.08), swell(0.05, 0.03, 0.08)), 0.0, 0.25);
  add(out, chime(1760.0, 0.5), 0.06, 1.0);
  add(out, chime(2637.02, 0.35), 0.06, 0.35);
  add(out, sparkle(0.5, 31, 6), 0.07, 1.0);
  return out;
}

Track targetCollected() {
  // A soft pop, then a warm ding: something has reached the goal counter.
  Track out = silence(0.45);
  add(out, bubble(300.0, 900.0, 0.05), 0.0, 0.5);
  Fm ding;
  ding.ratio = 1.0;
  ding.index = 0.9;
  ding.indexT60 = 0.15;
  ding.env = {0.002, 0.35, 0.0, 0.05};
  add(out, fm(1046.5, 0.35, ding), 0.035, 1.0);
  add(out, fm(1568.0, 0.25, ding), 0.035, 0.3);
  return out;
}

Track fiveMovesLeft() {
  // A gentle alert: high-low, high-low on a soft square.
  Additive beep;
  beep.harmonics = {1.0, 0.0, 0.33, 0.0, 0.2, 0.0, 0.14, 0.0, 0.11};
  beep.env = {0.004, 0.05, 0.8, 0.03};
  Track out = silence(0.8);
  const double hold = 0.11;
  add(out, additive(880.0, hold, beep), 0.0, 1.0);
  add(out, additive(659.26, hold, beep), 0.15, 1.0);
  add(out, additive(880.0, hold, beep), 0.4, 1.0);
  add(out, additive(659.26, hold, beep), 0.55, 1.0);
  return out;
}

Track boosterReady() {
  // Power-up: a warbling upward sweep that lands on a bright major chord.
  const double sweep = 0.35;
  Track out = tone(
      sweep,
      [sweep](double t) {
        return 300.0 * std::pow(4.0, t / sweep) * (1.0 + 0.03 * std::sin(kTwoPi * 28.0 * t));
      },
      swell(0.05, 0.05, sweep), Wave::Triangle);
  for (float& s : out) s *= 0.6f;
  out.resize(secondsToFrames(1.0), 0.0f);
  add(out, chime(1046.5, 0.6), 0.33, 0.6);
  add(out, chime(1318.51, 0.6), 0.37, 0.55);
  add(out, chime(1568.0, 0.6), 0.41, 0.55);
  add(out, chime(2093.0, 0.55), 0.45, 0.45);
  add(out, sparkle(0.6, 41, 8), 0.35, 1.0);
  return out;
}

}  // namespace assetgen::sound::effects
