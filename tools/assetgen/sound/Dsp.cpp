/*
 * Supplies the signal-processing pieces for sound rendering: repeatable noise, envelopes, filters,
 * a stereo reverb, and whole-track mixing, fading, limiting and level measurement. Noise, the
 * filters and the reverb carry state from one call to the next, so samples must arrive in order
 * and each independent signal needs its own instance. A filter's cutoff is set before processing
 * and may be changed between samples, because setting it leaves the signal state alone. The track
 * functions instead work in place on a finished buffer, and the limiter has to see samples ahead
 * of the one it scales.
 */
#include "Dsp.h"

#include <algorithm>
#include <cmath>

namespace assetgen::sound {

float Noise::next() {
  // xorshift32: tiny, fast and identical on every platform.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // Dropping 8 bits leaves 24, which a float holds exactly. The largest value, 16777215, maps to
  // just under 1, so 1 itself is never returned.
  return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

double Adsr::at(double t, double hold) const {
  // Release starts from the level reached at `hold`, not from sustain, so a note let go during its
  // attack doesn't jump. With attack 0.1, hold 0.05 and release 0.2, the level at t = 0.15 is 0.5
  // * 0.5 * 0.5 = 0.125.
  auto held = [this](double u) {
    if (u < attack) return attack > 0.0 ? u / attack : 1.0;
    u -= attack;
    if (u < decay) return 1.0 - (1.0 - sustain) * (u / decay);
    return sustain;
  };
  if (t < 0.0) return 0.0;
  if (t < hold) return held(t);
  const double x = release > 0.0 ? (t - hold) / release : 1.0;
  if (x >= 1.0) return 0.0;
  // A curved release sounds more natural than a straight ramp.
  return held(hold) * (1.0 - x) * (1.0 - x);
}

double decay60(double t, double t60) {
  if (t < 0.0) return 0.0;
  // 6.907755 is ln(1000), and an amplitude of 1/1000 is -60 dB. `t60` must be above zero.
  return std::exp(-6.907755 * t / t60);
}

void OnePoleLowPass::setCutoff(double cutoff) {
  const double c = std::clamp(cutoff, 1.0, 0.49 * kSampleRate);
  a_ = static_cast<float>(1.0 - std::exp(-kTwoPi * c / kSampleRate));
}

void Svf::set(double cutoff, double q) {
  // The upper clamp keeps the tangent's argument below pi/2, where it would blow up. The floor on
  // q below prevents a division by zero and caps k_ at 20.
  const double c = std::clamp(cutoff, 10.0, 0.45 * kSampleRate);
  g_ = std::tan(kPi * c / kSampleRate);
  k_ = 1.0 / std::max(q, 0.05);
  a1_ = 1.0 / (1.0 + g_ * (g_ + k_));
  a2_ = g_ * a1_;
  a3_ = g_ * a2_;
}

Svf::Out Svf::process(float x) {
  const double v3 = x - ic2_;
  const double v1 = a1_ * ic1_ + a2_ * v3;
  const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  // Both states change only after v1 and v2 have been computed from the old ones. The outputs
  // satisfy low + k_ * band + high = x.
  ic1_ = 2.0 * v1 - ic1_;
  ic2_ = 2.0 * v2 - ic2_;
  return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(x - k_ * v1 - v2)};
}

namespace {
constexpr int kCombTuning[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllPassTuning[] = {556, 441, 341, 225};
// Right-hand lines are this many samples longer, which is what makes the two sides differ, since
// both receive the same mono input.
constexpr int kStereoSpread = 23;
}  // namespace

// A room size of 0 to 1 gives a feedback of 0.7 to 0.98. It must stay below 1 or the combs would
// never die away.
Reverb::Reverb(double roomSize, double damping)
    : feedback_(static_cast<float>(0.7 + 0.28 * roomSize)),
      damp_(static_cast<float>(0.4 * damping)) {
  for (int len : kCombTuning) {
    combsL_.push_back({std::vector<float>(len, 0.0f)});
    combsR_.push_back({std::vector<float>(len + kStereoSpread, 0.0f)});
  }
  for (int len : kAllPassTuning) {
    passesL_.push_back({std::vector<float>(len, 0.0f)});
    passesR_.push_back({std::vector<float>(len + kStereoSpread, 0.0f)});
  }
}

float Reverb::runComb(Comb& c, float x) const {
  const float out = c.line[c.pos];
  // Low-passing inside the feedback loop makes high frequencies fade faster than low ones.
  c.store = out * (1.0f - damp_) + c.store * damp_;
  c.line[c.pos] = x + c.store * feedback_;
  if (++c.pos == c.line.size()) c.pos = 0;
  return out;
}

float Reverb::runAllPass(AllPass& a, float x) {
  const float buffered = a.line[a.pos];
  a.line[a.pos] = x + buffered * 0.5f;
  if (++a.pos == a.line.size()) a.pos = 0;
  return buffered - x;
}

void Reverb::process(float inL, float inR, float& outL, float& outR) {
  const float in = (inL + inR) * 0.015f;
  float l = 0.0f, r = 0.0f;
  for (auto& c : combsL_) l += runComb(c, in);
  for (auto& c : combsR_) r += runComb(c, in);
  for (auto& a : passesL_) l = runAllPass(a, l);
  for (auto& a : passesR_) r = runAllPass(a, r);
  outL = l;
  outR = r;
}

void mixInto(Track& dst, const Track& src, std::size_t at, float gain) {
  if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
  for (std::size_t i = 0; i < src.size(); ++i) dst[at + i] += gain * src[i];
}

void mixWrapped(Track& dst, const Track& src, std::size_t at, float gain) {
  const std::size_t n = dst.size();
  if (n == 0) return;
  // A source longer than the loop goes round more than once, and its laps add up.
  std::size_t pos = at % n;
  for (float s : src) {
    dst[pos] += gain * s;
    if (++pos == n) pos = 0;
  }
}

void fadeIn(Track& t, double seconds) {
  const std::size_t n = std::min(t.size(), secondsToFrames(seconds));
  for (std::size_t i = 0; i < n; ++i) t[i] *= static_cast<float>(i) / static_cast<float>(n);
}

void fadeOut(Track& t, double seconds) {
  const std::size_t n = std::min(t.size(), secondsToFrames(seconds));
  const std::size_t start = t.size() - n;
  for (std::size_t i = 0; i < n; ++i) {
    // Mirrors fadeIn: four frames get 0.75, 0.5, 0.25 and 0, so the last sample is silent.
    t[start + i] *= static_cast<float>(n - 1 - i) / static_cast<float>(n);
  }
}

void limitPeaks(Track& t, float threshold, double releaseSeconds) {
  const std::size_t n = t.size();
  const std::size_t ahead = std::max<std::size_t>(1, secondsToFrames(0.0015));
  std::vector<float> need(n), held(n);
  for (std::size_t i = 0; i < n; ++i) {
    const float a = std::fabs(t[i]);
    // With a threshold of 0.5, a sample of -0.8 needs a gain of 0.625.
    need[i] = a > threshold ? threshold / a : 1.0f;
  }
  // Lowest gain needed anywhere in the look-ahead window...
  for (std::size_t i = 0; i < n; ++i) {
    float m = 1.0f;
    for (std::size_t k = i; k < std::min(n, i + ahead + 1); ++k) m = std::min(m, need[k]);
    held[i] = m;
  }
  // ...averaged over the window so the gain glides down instead of stepping, then released
  // slowly. The average never exceeds the gain a peak needs, because the whole window is held.
  const float release = static_cast<float>(1.0 - std::exp(-1.0 / (releaseSeconds * kSampleRate)));
  double sum = 0.0;
  float gain = 1.0f;
  for (std::size_t i = 0; i < n; ++i) {
    sum += held[i];
    if (i >= ahead) sum -= held[i - ahead];
    const float avg = static_cast<float>(sum / static_cast<double>(std::min(i + 1, ahead)));
    const float smooth = i + 1 < ahead ? held[i] : avg;
    // Gain drops to the smoothed value at once but climbs back by only a fraction of its distance
    // to 1 per sample.
    gain = std::min(smooth, gain + (1.0f - gain) * release);
    t[i] *= gain;
  }
}

float loudestRms(const Track& t, double windowSeconds) {
  const std::size_t w = std::max<std::size_t>(1, secondsToFrames(windowSeconds));
  double sum = 0.0, best = 0.0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    sum += static_cast<double>(t[i]) * t[i];
    if (i >= w) sum -= static_cast<double>(t[i - w]) * t[i - w];
    best = std::max(best, sum);
  }
  // Divides by the full window even when the track is shorter, as if silence followed: a constant
  // 1.0 filling a quarter of the window reads 0.5.
  return static_cast<float>(std::sqrt(std::max(0.0, best) / static_cast<double>(w)));
}

float peakOf(const Audio& a) {
  float peak = 0.0f;
  for (float s : a.samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

void normalizePeak(Audio& a, double dbfs) {
  const float peak = peakOf(a);
  if (peak <= 0.0f) return;
  // For example, -20 dBFS is 0.1, so a peak of 0.5 gets a gain of 0.2.
  const float gain = static_cast<float>(std::pow(10.0, dbfs / 20.0)) / peak;
  for (float& s : a.samples) s *= gain;
}

double midiToHz(double note) {
  return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

}  // namespace assetgen::sound
