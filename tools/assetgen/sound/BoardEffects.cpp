#include <cmath>

#include "EffectKit.h"
#include "Effects.h"

namespace assetgen::sound::effects {

using namespace kit;

namespace {

// Stick-slip friction: a jittery pulse train ringing wooden body resonances.
Track creak(double len, double rate, double body, std::uint32_t seed) {
  Track pulses = silence(len);
  Noise rnd(seed);
  double phase = 0.0;
  for (std::size_t i = 0; i < pulses.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Grinding speeds up then slows as the cluster settles.
    const double r = rate * (0.7 + 0.6 * std::sin(kPi * t / len)) * (1.0 + 0.25 * rnd.next());
    phase += r / kSampleRate;
    if (phase >= 1.0) {
      phase -= 1.0;
      // Each slip is a short rounded push, not a single-sample spike.
      const float amp = 0.6f + 0.4f * rnd.unit();
      for (std::size_t k = 0; k < 24 && i + k < pulses.size(); ++k) {
        pulses[i + k] += amp * static_cast<float>(0.5 - 0.5 * std::cos(kTwoPi * (k + 1) / 25.0));
      }
    }
  }
  const double modes[] = {340.0, 810.0, 1480.0, 2400.0};
  const double gains[] = {1.0, 0.7, 0.4, 0.2};
  Track out = silence(len);
  for (int m = 0; m < 4; ++m) {
    Svf res;
    res.set(modes[m] * body, 9.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
      out[i] += static_cast<float>(gains[m]) * res.process(pulses[i]).band;
    }
  }
  // A bed of friction noise under the slips.
  add(out,
      filteredNoise(len, seed + 100, constant(1100.0 * body), 1.5, NoiseColour::Band,
                    constant(1.0)),
      0.0, 0.08);
  drive(out, 2.5);
  const Curve level = swell(0.08, 0.25, len);
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] *= static_cast<float>(level(static_cast<double>(i) / kSampleRate));
  }
  return out;
}

// Scattered short pings, as of glass or ice shards.
Track shards(double len, std::uint32_t seed, int count, double lowHz, double highHz,
             double spread) {
  Track out = silence(len);
  Noise rnd(seed);
  for (int i = 0; i < count; ++i) {
    const double u = rnd.unit();
    const double at = u * u * spread;  // most shards fall early
    const double hz = lowHz + (highHz - lowHz) * rnd.unit();
    const double t60 = 0.08 + 0.22 * rnd.unit();
    add(out, modal({{hz, 1.0, t60}, {hz * 2.32, 0.4, t60 * 0.5}}, t60 + 0.02), at,
        (0.4 + 0.6 * rnd.unit()) * (1.0 - 0.7 * at / spread));
  }
  return out;
}

Track explosion(double len, double boomHz, double tail, std::uint32_t seed) {
  Track out = filteredNoise(len, seed, glide(4500.0, 250.0, len * 0.7), 0.7, NoiseColour::Low,
                            hit(0.004, tail));
  add(out, tone(len, glide(boomHz, boomHz * 0.4, len * 0.5), hit(0.003, tail * 0.7)), 0.0, 1.2);
  for (float& s : out) s = static_cast<float>(std::tanh(1.8 * s));
  return out;
}

Track woodKnock(double scale) {
  return modal({{420.0 * scale, 1.0, 0.12},
                {980.0 * scale, 0.6, 0.07},
                {1720.0 * scale, 0.35, 0.05},
                {2900.0 * scale, 0.2, 0.03}},
               0.2);
}

}  // namespace

Track batFlapping() {
  // A few leathery wing beats fading as the bat flies off, with a tiny squeak.
  Track out = silence(0.7);
  for (int i = 0; i < 5; ++i) {
    const double at = 0.11 * i + 0.012 * ((i * 7) % 3);
    add(out,
        filteredNoise(0.09, 30 + static_cast<std::uint32_t>(i), glide(1400.0, 600.0, 0.08), 0.8,
                      NoiseColour::Low, swell(0.025, 0.06, 0.09)),
        at, 1.0 - 0.15 * i);
  }
  add(out, tone(0.06, glide(3300.0, 2600.0, 0.06), swell(0.01, 0.04, 0.06)), 0.02, 0.12);
  return out;
}

Track wheelCreakLong() {
  return creak(1.15, 55.0, 1.0, 40);
}

Track wheelCreakShort() {
  return creak(0.8, 70.0, 1.15, 41);
}

Track iceShellCrack() {
  // A sharp crack, crunchy splinters and a few glassy pings.
  Track out = filteredNoise(0.1, 42, constant(3500.0), 0.7, NoiseColour::High, hit(0.0005, 0.05));
  Noise rnd(43);
  for (int i = 0; i < 9; ++i) {
    add(out,
        filteredNoise(0.02, 44 + static_cast<std::uint32_t>(i),
                      constant(2500.0 + 3000.0 * rnd.unit()), 2.0, NoiseColour::Band,
                      hit(0.0005, 0.015)),
        0.25 * rnd.unit(), 0.7 * (0.5 + 0.5 * rnd.unit()));
  }
  add(out, shards(0.55, 45, 6, 2500.0, 6000.0, 0.2), 0.01, 0.35);
  return out;
}

Track honeycombHit() {
  // Waxy, sticky "splut" with a couple of soft pops of honey.
  Track out =
      filteredNoise(0.25, 50, glide(900.0, 400.0, 0.2), 2.0, NoiseColour::Low, hit(0.003, 0.15));
  add(out, tone(0.25, glide(260.0, 140.0, 0.2), hit(0.003, 0.2)), 0.0, 0.7);
  add(out, bubble(220.0, 420.0, 0.08), 0.09, 0.5);
  add(out, bubble(300.0, 520.0, 0.07), 0.19, 0.35);
  add(out, bubble(260.0, 470.0, 0.06), 0.28, 0.25);
  return out;
}

Track woodDamaged() {
  // One solid knock with a cracking edge.
  Track out = woodKnock(1.0);
  add(out, filteredNoise(0.03, 51, constant(2500.0), 1.0, NoiseColour::Band, hit(0.0005, 0.015)),
      0.0, 0.6);
  out.resize(secondsToFrames(0.3), 0.0f);
  return out;
}

Track woodDestroyed() {
  // The block gives way: a loud crack and pieces knocking as they scatter.
  Track out =
      filteredNoise(0.2, 52, glide(5000.0, 1500.0, 0.15), 0.8, NoiseColour::Low, hit(0.0008, 0.1));
  add(out, woodKnock(0.9), 0.0, 1.0);
  Noise rnd(53);
  for (int i = 0; i < 5; ++i) {
    const double at = 0.08 + 0.09 * i + 0.04 * rnd.unit();
    add(out, woodKnock(1.1 + 0.5 * rnd.unit()), at, 0.55 - 0.08 * i);
  }
  add(out, shards(0.8, 54, 10, 3000.0, 5000.0, 0.3), 0.0, 0.12);
  out.resize(secondsToFrames(0.85), 0.0f);
  return out;
}

Track rectBombBlast() {
  return explosion(1.0, 95.0, 0.8, 60);
}

Track bombBallBlast() {
  // The bigger booster bomb: deeper, longer, with debris.
  Track out = explosion(1.4, 80.0, 1.1, 61);
  add(out, shards(1.4, 62, 14, 1500.0, 4000.0, 0.6), 0.05, 0.15);
  return out;
}

Track glassShatter() {
  // An ice ball breaking: a bright crash and a shower of shards.
  Track out = filteredNoise(0.3, 63, constant(3000.0), 0.7, NoiseColour::High, hit(0.0005, 0.15));
  add(out, shards(0.9, 64, 26, 2500.0, 8000.0, 0.45), 0.0, 0.6);
  return out;
}

Track snowBallHit() {
  // A soft powdery "poof" with a faint crunch.
  Track out =
      filteredNoise(0.4, 65, glide(1800.0, 700.0, 0.3), 0.7, NoiseColour::Low, hit(0.01, 0.25));
  Track crunch = filteredNoise(0.2, 66, constant(2200.0), 1.2, NoiseColour::Band, hit(0.004, 0.12));
  Noise grains(67);
  float g = 0.0f;
  for (std::size_t i = 0; i < crunch.size(); ++i) {
    if (i % 220 == 0) g = grains.unit() > 0.5f ? 1.0f : 0.2f;
    crunch[i] *= g;
  }
  add(out, crunch, 0.0, 0.5);
  add(out, shards(0.4, 68, 4, 5000.0, 7000.0, 0.15), 0.03, 0.08);
  return out;
}

Track blackHoleSwallow() {
  // Sucked away: a wobbling dive in pitch with a dark whoosh.
  const double len = 0.9;
  const Curve pitch = [](double t) {
    return 900.0 * std::pow(60.0 / 900.0, std::min(1.0, t / 0.8)) *
           (1.0 + 0.06 * std::min(1.0, t / 0.4) * std::sin(kTwoPi * 9.0 * t));
  };
  Track out = tone(len, pitch, swell(0.05, 0.4, len));
  add(out,
      tone(
          len, [&](double t) { return 1.5 * pitch(t); }, swell(0.05, 0.5, len)),
      0.0, 0.3);
  add(out,
      filteredNoise(len, 69, glide(2500.0, 150.0, 0.8), 1.2, NoiseColour::Band,
                    swell(0.1, 0.4, len)),
      0.0, 0.5);
  return out;
}

Track paintSplash() {
  // A wet splat and a few droplets.
  Track out =
      filteredNoise(0.3, 70, glide(2000.0, 700.0, 0.2), 1.0, NoiseColour::Band, hit(0.003, 0.15));
  add(out, tone(0.15, glide(160.0, 90.0, 0.1), hit(0.002, 0.1)), 0.0, 0.6);
  Noise rnd(71);
  for (int i = 0; i < 5; ++i) {
    const double f0 = 700.0 + 700.0 * rnd.unit();
    add(out, bubble(f0, f0 * 1.8, 0.05), 0.05 + 0.3 * rnd.unit(), 0.3);
  }
  out.resize(secondsToFrames(0.5), 0.0f);
  return out;
}

Track animalRescued() {
  // Happy little arpeggio up to a held, singing top note.
  Fm note;
  note.ratio = 1.0;
  note.index = 1.1;
  note.indexT60 = 0.3;
  note.env = {0.004, 0.15, 0.5, 0.1};
  Track out = silence(0.9);
  const double steps[] = {523.25, 659.26, 783.99};
  for (int i = 0; i < 3; ++i) add(out, fm(steps[i], 0.07, note), 0.075 * i, 0.7);
  Fm top = note;
  top.vibratoHz = 6.0;
  top.vibratoCents = 25.0;
  top.vibratoDelay = 0.1;
  top.env = {0.005, 0.1, 0.7, 0.25};
  add(out, fm(1046.5, 0.35, top), 0.225, 0.9);
  return out;
}

Track threeEyeSpawn() {
  // A goofy wobbling "bloop" as the monster spits out a new ball.
  const double len = 0.3;
  Track out = tone(
      len,
      [](double t) { return (300.0 + 2000.0 * t) * (1.0 + 0.12 * std::sin(kTwoPi * 22.0 * t)); },
      swell(0.02, 0.1, len), Wave::Triangle);
  add(out, bubble(600.0, 1500.0, 0.05), len - 0.04, 0.5);
  return out;
}

Track bombFly() {
  // Launched: a thunk and a rising whistle through the air.
  const double len = 0.7;
  Track out = tone(0.12, glide(170.0, 90.0, 0.1), hit(0.002, 0.1));
  add(out, tone(len, glide(600.0, 1400.0, 0.6), swell(0.08, 0.2, len)), 0.0, 0.35);
  add(out,
      filteredNoise(len, 72, glide(800.0, 3000.0, 0.6), 2.0, NoiseColour::Band,
                    swell(0.1, 0.25, len)),
      0.0, 0.4);
  return out;
}

Track bombLand() {
  // A heavy thud with a short rattle.
  Track out = tone(0.3, glide(115.0, 55.0, 0.15), hit(0.002, 0.18));
  add(out, filteredNoise(0.12, 73, constant(500.0), 0.7, NoiseColour::Low, hit(0.001, 0.08)), 0.0,
      0.8);
  add(out, woodKnock(1.6), 0.05, 0.2);
  add(out, woodKnock(1.9), 0.11, 0.12);
  for (float& s : out) s = static_cast<float>(std::tanh(1.5 * s));
  out.resize(secondsToFrames(0.35), 0.0f);
  return out;
}

Track gearMovement() {
  // A ratchet turning: evenly spaced metal ticks over a motor hum.
  const double len = 0.7;
  Track out = tone(len, glide(85.0, 100.0, len), swell(0.05, 0.15, len), Wave::Saw);
  OnePoleLowPass soft;
  soft.setCutoff(400.0);
  for (float& s : out) s = 0.25f * soft.process(s);
  for (int i = 0; i < 6; ++i) {
    add(out, modal({{3100.0, 1.0, 0.03}, {4700.0, 0.5, 0.02}, {1800.0, 0.4, 0.04}}, 0.06),
        0.03 + 0.1 * i, 0.8);
  }
  return out;
}

}  // namespace assetgen::sound::effects
