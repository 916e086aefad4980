#include <cmath>

#include "EffectKit.h"
#include "Effects.h"

namespace assetgen::sound::effects {

using namespace kit;

Track ballShoot() {
  // Airy "thwup" as the ball leaves the launcher.
  Track out = tone(0.22, glide(760.0, 210.0, 0.12), hit(0.002, 0.14));
  add(out,
      filteredNoise(0.12, 21, glide(2200.0, 900.0, 0.1), 0.9, NoiseColour::Band, hit(0.003, 0.07)),
      0.0, 0.6);
  add(out, tone(0.1, glide(160.0, 90.0, 0.08), hit(0.002, 0.08)), 0.0, 0.5);
  return out;
}

Track ballBounceWall() {
  // Rubbery knock against the side wall.
  Track out = tone(0.15, glide(640.0, 500.0, 0.04), hit(0.001, 0.1));
  add(out, modal({{1290.0, 0.35, 0.06}, {2300.0, 0.12, 0.03}}, 0.1), 0.0, 1.0);
  add(out, filteredNoise(0.02, 22, constant(3000.0), 0.8, NoiseColour::Band, hit(0.0005, 0.01)),
      0.0, 0.3);
  return out;
}

Track ballBreak() {
  // A bubble popping: a rising bloop and a smaller second pop right behind it.
  Track out = bubble(480.0, 1500.0, 0.11);
  add(out, bubble(900.0, 2400.0, 0.07), 0.03, 0.45);
  add(out, filteredNoise(0.01, 23, constant(5000.0), 0.7, NoiseColour::Band, hit(0.0003, 0.006)),
      0.0, 0.35);
  out.resize(secondsToFrames(0.18), 0.0f);
  return out;
}

Track ballExchange() {
  // Quick "bip-bop": the current and next ball trade places.
  const auto blip = [](double f0, double f1) {
    return tone(0.08, glide(f0, f1, 0.03), hit(0.002, 0.07), Wave::Triangle);
  };
  Track out = silence(0.2);
  add(out, blip(700.0, 784.0), 0.0, 0.8);
  add(out, blip(1100.0, 1046.5), 0.07, 0.8);
  return out;
}

Track ballFallInBucket() {
  // A soft thunk into the bucket and a cheerful plink for the bonus.
  Track out = tone(0.14, glide(190.0, 110.0, 0.08), hit(0.002, 0.1));
  add(out, modal({{1318.5, 1.0, 0.3}, {2637.0, 0.3, 0.15}, {3955.5, 0.12, 0.08}}, 0.35), 0.03, 0.7);
  add(out, modal({{1975.5, 1.0, 0.2}}, 0.25), 0.09, 0.35);
  return out;
}

Track movesChangerHit() {
  // A sparkly zap: an FM blip whose brightness collapses quickly.
  Fm zap;
  zap.ratio = 1.5;
  zap.index = 3.5;
  zap.indexT60 = 0.2;
  zap.env = {0.002, 0.3, 0.0, 0.05};
  Track out = fm(1200.0, 0.3, zap);
  add(out, tone(0.12, glide(900.0, 1800.0, 0.12), hit(0.002, 0.12)), 0.0, 0.4);
  return out;
}

Track movesMarkerArrives() {
  // Small "tink" as one move marker lands on the counter; plays in quick series.
  Track out = modal({{2637.0, 1.0, 0.08}, {5274.0, 0.3, 0.04}, {3951.0, 0.15, 0.05}}, 0.14);
  add(out, bubble(600.0, 1300.0, 0.03), 0.0, 0.4);
  return out;
}

Track fireBallLaunch() {
  // A roaring fiery whoosh with crackles and a low rumble.
  const double len = 0.9;
  Track out = filteredNoise(
      len, 24, [](double t) { return 300.0 + 2200.0 * std::sin(kPi * std::min(1.0, t / 0.7)); },
      0.7, NoiseColour::Band, swell(0.06, 0.55, len));
  Noise rnd(25);
  for (int i = 0; i < 28; ++i) {
    const double at = rnd.unit() * 0.7;
    add(out,
        filteredNoise(0.008, 26 + static_cast<std::uint32_t>(i), constant(4500.0), 1.0,
                      NoiseColour::High, hit(0.0003, 0.006)),
        at, 0.5 + 0.5 * rnd.unit());
  }
  add(out, tone(0.6, glide(90.0, 55.0, 0.6), hit(0.01, 0.5)), 0.0, 0.5);
  return out;
}

Track lineClearerBlast() {
  // A laser sweep across the row: two detuned saws diving in pitch, plus a hiss.
  const double len = 0.7;
  Track a = tone(len, glide(1700.0, 170.0, 0.5), hit(0.002, 0.6), Wave::Saw);
  Track b = tone(len, glide(1730.0, 173.0, 0.5), hit(0.002, 0.6), Wave::Saw);
  Track out(a.size());
  OnePoleLowPass warm;
  warm.setCutoff(3500.0);
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = warm.process(0.5f * (a[i] + b[i]));
  add(out,
      filteredNoise(len, 27, glide(6000.0, 1200.0, 0.5), 1.0, NoiseColour::Band, hit(0.002, 0.35)),
      0.0, 0.5);
  return out;
}

}  // namespace assetgen::sound::effects
