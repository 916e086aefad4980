#pragma once

#include <cstdint>
#include <functional>

#include "Audio.h"
#include "Dsp.h"

// Sound sources that render one event into a mono track. Effects and music build on them.
namespace assetgen::sound {

using Curve = std::function<double(double t)>;

enum class Wave { Sine, Triangle, Square, Saw };

// An oscillator whose frequency and level follow curves over time (phase stays continuous).
Track tone(double seconds, const Curve& hz, const Curve& level, Wave wave = Wave::Sine);

enum class NoiseColour { Low, Band, High };

// Noise through a swept state-variable filter.
Track filteredNoise(double seconds, std::uint32_t seed, const Curve& cutoff, double q,
                    NoiseColour colour, const Curve& level);

// Plucked string (delay-line string model) with a fine-tuned loop.
struct Pluck {
  double brightness = 0.5;  // 0 = soft thumb, 1 = hard pick
  double t60 = 2.0;         // seconds for the fundamental to fall by 60 dB
  std::uint32_t seed = 1;
};
Track pluck(double hz, double seconds, const Pluck& p);

// Two-operator FM voice: a modulator at `ratio` × pitch drives a carrier at pitch.
struct Fm {
  double ratio = 1.0;
  double index = 1.0;
  double indexT60 = 0.0;           // 0 keeps the index fixed over the note
  bool indexFollowsLevel = false;  // brass-like: brighter when louder
  Adsr env;
  double vibratoHz = 0.0;
  double vibratoCents = 0.0;
  double vibratoDelay = 0.0;
};
Track fm(double hz, double hold, const Fm& v);

// Sum of harmonics with given weights; `detuneCents` adds a second, slightly sharp copy.
struct Additive {
  std::vector<double> harmonics{1.0};
  Adsr env;
  double detuneCents = 0.0;
  double vibratoHz = 0.0;
  double vibratoCents = 0.0;
};
Track additive(double hz, double hold, const Additive& v);

// Struck object: a set of decaying sine modes (wood, glass, metal, bells).
struct Mode {
  double hz;
  double amp;
  double t60;
};
Track modal(const std::vector<Mode>& modes, double seconds);

// Drum kit pieces.
Track kick(double punch);
Track snare(std::uint32_t seed);
Track hat(std::uint32_t seed, double seconds);

}  // namespace assetgen::sound
