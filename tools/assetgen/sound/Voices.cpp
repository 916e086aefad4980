/*
 * Computes single sound events sample by sample as mono tracks. tone, filteredNoise, pluck, fm,
 * additive and modal are separate generators; the drum pieces are built from the first two. tone,
 * fm and additive keep phase in cycles from 0 to 1 and advance it by frequency / kSampleRate after
 * each sample, so pitch can move without a jump in the wave. Noise comes from a fixed or given
 * seed, which keeps renders repeatable.
 */
#include "Voices.h"

#include <algorithm>
#include <cmath>

namespace assetgen::sound {

namespace {

// Band-limiting correction for the jumps of saw and square waves.
double polyBlep(double t, double dt) {
  // With x = t / dt this is -(1 - x)^2, running from -1 at the jump to 0 one step later; dt = 0.01
  // and t = 0.005 give -0.25. The branch below mirrors it before the jump. A dt of 0 matches
  // neither branch, so nothing is divided by zero.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

double waveAt(Wave wave, double phase, double dt) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(kTwoPi * phase);
    case Wave::Triangle:
      return 1.0 - 4.0 * std::fabs(phase - 0.5);
    case Wave::Square: {
      // The square rises at phase 0 and falls at 0.5, so the second correction is shifted by half
      // a cycle and has the opposite sign.
      double s = phase < 0.5 ? 1.0 : -1.0;
      s += polyBlep(phase, dt);
      s -= polyBlep(std::fmod(phase + 0.5, 1.0), dt);
      return s;
    }
    case Wave::Saw:
      // The saw drops at the wrap, so the correction is subtracted: phase 0 gives -1 + 1 = 0, the
      // middle of the jump.
      return 2.0 * phase - 1.0 - polyBlep(phase, dt);
  }
  return 0.0;
}

double advance(double phase, double step) {
  phase += step;
  return phase - std::floor(phase);
}

// Returns a pitch multiplier. The depth grows over 0.25 s and the sine starts at zero when the
// delay ends, so the pitch does not jump. At full depth, 20 cents reaches 2^(20/1200), about
// 1.012.
double vibratoFactor(double t, double rate, double cents, double delay) {
  if (rate <= 0.0 || cents <= 0.0 || t < delay) return 1.0;
  const double ramp = std::min(1.0, (t - delay) / 0.25);
  return std::pow(2.0, ramp * cents / 1200.0 * std::sin(kTwoPi * rate * (t - delay)));
}

}  // namespace

Track tone(double seconds, const Curve& hz, const Curve& level, Wave wave) {
  Track out(secondsToFrames(seconds));
  double phase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Cycles per sample, capped at 0.45 to stay under the Nyquist limit of 0.5; a negative
    // frequency becomes 0.
    const double dt = std::clamp(hz(t) / kSampleRate, 0.0, 0.45);
    out[i] = static_cast<float>(level(t) * waveAt(wave, phase, dt));
    phase = advance(phase, dt);
  }
  return out;
}

Track filteredNoise(double seconds, std::uint32_t seed, const Curve& cutoff, double q,
                    NoiseColour colour, const Curve& level) {
  Track out(secondsToFrames(seconds));
  Noise noise(seed);
  Svf filter;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // Retuning every eighth sample saves work. Sample 0 is included, so the filter is set before
    // its first use.
    if (i % 8 == 0) filter.set(cutoff(t), q);
    const Svf::Out f = filter.process(noise.next());
    const float pick = colour == NoiseColour::Low    ? f.low
                       : colour == NoiseColour::Band ? f.band
                                                     : f.high;
    out[i] = static_cast<float>(level(t)) * pick;
  }
  return out;
}

Track pluck(double hz, double seconds, const Pluck& p) {
  // Loop delay = line length + half a sample (averager) + the all-pass's fractional part.
  const double period = kSampleRate / hz;
  double whole = std::floor(period - 0.5);
  double frac = period - 0.5 - whole;
  // A fraction near 0 would put the all-pass coefficient near 1, where it rings for long, so one
  // whole sample moves into the fraction. A period of 100.55 first gives 100 and 0.05, then 99 and
  // 1.05; 99 + 0.5 + 1.05 is still 100.55.
  if (frac < 0.1) {
    whole -= 1.0;
    frac += 1.0;
  }
  const std::size_t n = static_cast<std::size_t>(std::max(2.0, whole));
  const float c = static_cast<float>((1.0 - frac) / (1.0 + frac));
  // Gain for one trip round the loop: t60 * hz trips must multiply to 0.001. At 100 Hz and 2 s
  // that is 200 trips of about 0.966. The cap keeps the gain below 1 for very long decays.
  const float loss = static_cast<float>(std::min(0.99995, std::pow(10.0, -3.0 / (p.t60 * hz))));

  // Excite with softened noise, its mean removed so the string carries no offset.
  std::vector<float> line(n);
  Noise noise(p.seed);
  OnePoleLowPass soften;
  soften.setCutoff(hz * (1.0 + 14.0 * p.brightness));
  double mean = 0.0;
  for (float& s : line) {
    s = soften.process(noise.next());
    mean += s;
  }
  mean /= static_cast<double>(n);
  // Starts above zero so that a silent line does not lead to a division by zero.
  float peak = 1e-6f;
  for (float& s : line) {
    s -= static_cast<float>(mean);
    peak = std::max(peak, std::fabs(s));
  }
  for (float& s : line) s /= peak;

  Track out(secondsToFrames(seconds));
  std::size_t pos = 0;
  float prev = 0.0f, apIn = 0.0f, apOut = 0.0f;
  for (float& o : out) {
    const float cur = line[pos];
    o = cur;
    const float averaged = loss * 0.5f * (cur + prev);
    prev = cur;
    // The all-pass adds the fractional delay without changing the level of any frequency. Its
    // result goes into the slot just read and is heard n samples later.
    const float tuned = c * averaged + apIn - c * apOut;
    apIn = averaged;
    apOut = tuned;
    line[pos] = tuned;
    if (++pos == n) pos = 0;
  }
  // The string's first output is the raw excitation: soften its edge so there is no tick.
  fadeIn(out, 0.0015);
  fadeOut(out, 0.01);
  return out;
}

Track fm(double hz, double hold, const Fm& v) {
  Track out(secondsToFrames(v.env.length(hold)));
  double carrier = 0.0, modulator = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double level = v.env.at(t, hold);
    // Vibrato scales f, which drives both operators, so the ratio between them holds.
    const double f = hz * vibratoFactor(t, v.vibratoHz, v.vibratoCents, v.vibratoDelay);
    double index = v.index;
    if (v.indexT60 > 0.0) index *= decay60(t, v.indexT60);
    if (v.indexFollowsLevel) index *= level;
    out[i] = static_cast<float>(level *
                                std::sin(kTwoPi * carrier + index * std::sin(kTwoPi * modulator)));
    carrier = advance(carrier, f / kSampleRate);
    modulator = advance(modulator, v.ratio * f / kSampleRate);
  }
  return out;
}

Track additive(double hz, double hold, const Additive& v) {
  Track out(secondsToFrames(v.env.length(hold)));
  const double sharp = std::pow(2.0, v.detuneCents / 1200.0);
  const bool doubled = v.detuneCents != 0.0;
  double a = 0.0, b = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    const double f = hz * vibratoFactor(t, v.vibratoHz, v.vibratoCents, 0.15);
    double sum = 0.0;
    for (std::size_t k = 0; k < v.harmonics.size(); ++k) {
      const double m = static_cast<double>(k + 1);
      // Harmonics rise in order, so the first one too high ends the loop. Including sharp keeps a
      // sharper copy under the limit too.
      if (m * f * sharp > 0.45 * kSampleRate) break;
      // m is whole, so when the phase wraps from 1 to 0 the sine shifts by whole cycles and stays
      // continuous.
      sum += v.harmonics[k] * std::sin(kTwoPi * m * a);
      if (doubled) sum += v.harmonics[k] * std::sin(kTwoPi * m * b);
    }
    if (doubled) sum *= 0.5;
    out[i] = static_cast<float>(v.env.at(t, hold) * sum);
    a = advance(a, f / kSampleRate);
    b = advance(b, f * sharp / kSampleRate);
  }
  return out;
}

Track modal(const std::vector<Mode>& modes, double seconds) {
  Track out(secondsToFrames(seconds));
  for (const Mode& m : modes) {
    if (m.hz > 0.45 * kSampleRate) continue;
    // A recursive rotation keeps this cheap: one multiply-add pair per mode and sample.
    const double w = kTwoPi * m.hz / kSampleRate;
    // -6.907755 is ln(0.001), so the factors multiply to 0.001, or -60 dB, after t60 seconds.
    const double fall = std::exp(-6.907755 / (m.t60 * kSampleRate));
    const double cr = std::cos(w) * fall, ci = std::sin(w) * fall;
    double re = 1.0, im = 0.0;
    for (float& o : out) {
      o += static_cast<float>(m.amp * im);
      const double nre = re * cr - im * ci;
      im = re * ci + im * cr;
      re = nre;
    }
  }
  // Modes start at phase 0; a tiny attack keeps the strike from clicking.
  fadeIn(out, 0.0008);
  fadeOut(out, 0.01);
  return out;
}

Track kick(double punch) {
  Track body = tone(
      0.42, [](double t) { return 48.0 + 115.0 * std::exp(-t / 0.028); },
      [](double t) { return std::min(1.0, t / 0.002) * decay60(t, 0.38); });
  const Track click = filteredNoise(
      0.012, 77, [](double) { return 3000.0; }, 0.7, NoiseColour::Band,
      [](double t) { return std::min(1.0, t / 0.0003) * decay60(t, 0.01); });
  mixInto(body, click, 0, static_cast<float>(0.35 * punch));
  // Dividing by tanh(1.4) keeps 1 at 1 while quieter samples are lifted: 0.5 becomes about 0.68.
  // The click is already mixed in, so it is shaped together with the body.
  for (float& s : body) s = static_cast<float>(std::tanh(1.4 * s) / std::tanh(1.4));
  fadeOut(body, 0.02);
  return body;
}

Track snare(std::uint32_t seed) {
  Track out = tone(
      0.22, [](double t) { return 190.0 - 20.0 * std::min(1.0, t / 0.05); },
      [](double t) { return 0.55 * std::min(1.0, t / 0.001) * decay60(t, 0.09); });
  const Track rattle = filteredNoise(
      0.22, seed, [](double) { return 2200.0; }, 0.6, NoiseColour::High,
      [](double t) { return std::min(1.0, t / 0.001) * decay60(t, 0.18); });
  mixInto(out, rattle, 0, 0.7f);
  fadeOut(out, 0.02);
  return out;
}

// The seconds value is both the track length and the 60 dB decay time, so a longer hat also rings
// longer.
Track hat(std::uint32_t seed, double seconds) {
  Track out = filteredNoise(
      seconds, seed, [](double) { return 7500.0; }, 0.8, NoiseColour::High,
      [seconds](double t) { return std::min(1.0, t / 0.0008) * decay60(t, seconds); });
  fadeOut(out, 0.005);
  return out;
}

}  // namespace assetgen::sound
