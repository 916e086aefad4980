#pragma once

#include <algorithm>
#include <cmath>

#include "Voices.h"

// Shorthands for writing effect recipes.
namespace assetgen::sound::kit {

// Quick rise, then a fall of 60 dB over `t60` seconds.
inline Curve hit(double attack, double t60) {
  return [=](double t) { return std::min(1.0, t / attack) * decay60(t, t60); };
}

inline Curve constant(double v) {
  return [=](double) { return v; };
}

// Exponential glide from f0 to f1 over `seconds`, then held.
inline Curve glide(double f0, double f1, double seconds) {
  return [=](double t) { return f0 * std::pow(f1 / f0, std::min(1.0, t / seconds)); };
}

// Rises over `attack`, stays up, and closes smoothly over the last `release` of `seconds`.
inline Curve swell(double attack, double release, double seconds) {
  return [=](double t) {
    const double up = std::min(1.0, t / attack);
    const double down = std::clamp((seconds - t) / release, 0.0, 1.0);
    return up * up * down * (2.0 - down);
  };
}

inline Track silence(double seconds) {
  return Track(secondsToFrames(seconds), 0.0f);
}

inline void add(Track& dst, const Track& src, double atSeconds, double gain) {
  mixInto(dst, src, secondsToFrames(atSeconds), static_cast<float>(gain));
}

// Soft saturation after scaling to full level: rounds off spikes, adds grit.
inline void drive(Track& t, double amount) {
  float peak = 0.0f;
  for (float s : t) peak = std::max(peak, std::fabs(s));
  if (peak <= 0.0f) return;
  const double norm = std::tanh(amount);
  for (float& s : t) s = static_cast<float>(std::tanh(amount * s / peak) / norm);
}

// A bubble popping: a sine whose pitch rises quickly as it dies away.
inline Track bubble(double f0, double f1, double seconds) {
  return tone(seconds, glide(f0, f1, seconds * 0.6), hit(0.001, seconds));
}

}  // namespace assetgen::sound::kit
