#pragma once

#include <cstdint>
#include <vector>

#include "Audio.h"

// Small signal-processing pieces shared by the effects and the music.
namespace assetgen::sound {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// Fixed-seed noise so that every run produces the same bytes.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
  // Uniform in [-1, 1).
  float next();
  // Uniform in [0, 1).
  float unit() { return 0.5f * (next() + 1.0f); }

 private:
  std::uint32_t state_;
};

// Attack-decay-sustain-release level at time t of a note held for `hold` seconds.
struct Adsr {
  double attack = 0.005;
  double decay = 0.1;
  double sustain = 0.7;
  double release = 0.2;

  double at(double t, double hold) const;
  double length(double hold) const { return hold + release; }
};

// Exponential decay reaching -60 dB after `t60` seconds.
double decay60(double t, double t60);

// One-pole low-pass; `cutoff` in Hz.
class OnePoleLowPass {
 public:
  void setCutoff(double cutoff);
  float process(float x) {
    y_ += a_ * (x - y_);
    return y_;
  }

 private:
  float a_ = 1.0f;
  float y_ = 0.0f;
};

// One-pole high-pass built from the low-pass.
class OnePoleHighPass {
 public:
  void setCutoff(double cutoff) { lp_.setCutoff(cutoff); }
  float process(float x) { return x - lp_.process(x); }

 private:
  OnePoleLowPass lp_;
};

// State-variable filter (trapezoidal form): stable while its cutoff sweeps.
class Svf {
 public:
  struct Out {
    float low, band, high;
  };
  void set(double cutoff, double q);
  Out process(float x);

 private:
  double g_ = 0.0, k_ = 1.0, a1_ = 0.0, a2_ = 0.0, a3_ = 0.0;
  double ic1_ = 0.0, ic2_ = 0.0;
};

// Stereo room reverb: parallel damped combs into series all-passes per side.
class Reverb {
 public:
  Reverb(double roomSize, double damping);
  void process(float inL, float inR, float& outL, float& outR);

 private:
  struct Comb {
    std::vector<float> line;
    std::size_t pos = 0;
    float store = 0.0f;
  };
  struct AllPass {
    std::vector<float> line;
    std::size_t pos = 0;
  };
  float runComb(Comb& c, float x) const;
  static float runAllPass(AllPass& a, float x);

  float feedback_;
  float damp_;
  std::vector<Comb> combsL_, combsR_;
  std::vector<AllPass> passesL_, passesR_;
};

// Adds `src` into `dst` starting at frame `at`, growing `dst` when needed.
void mixInto(Track& dst, const Track& src, std::size_t at, float gain);

// Adds `src` into a loop of dst.size() frames, wrapping whatever passes the end.
void mixWrapped(Track& dst, const Track& src, std::size_t at, float gain);

// Linear fades over the first and last frames.
void fadeIn(Track& t, double seconds);
void fadeOut(Track& t, double seconds);

// Look-ahead peak limiter: no sample ends above `threshold`; the gain dips smoothly ahead of a
// peak and recovers over `releaseSeconds`.
void limitPeaks(Track& t, float threshold, double releaseSeconds);

// Highest RMS level over any `windowSeconds` stretch (linear, not dB).
float loudestRms(const Track& t, double windowSeconds);

// Largest absolute sample over all channels.
float peakOf(const Audio& a);

// Scales the sound so that its peak sits at `dbfs` (silence is left alone).
void normalizePeak(Audio& a, double dbfs);

// Midi note number to frequency (69 = A4 = 440 Hz).
double midiToHz(double note);

}  // namespace assetgen::sound
