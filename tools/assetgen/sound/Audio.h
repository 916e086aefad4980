#pragma once

#include <cstddef>
#include <vector>

namespace assetgen::sound {

constexpr int kSampleRate = 44100;

// A rendered sound: interleaved float samples, nominally in [-1, 1].
struct Audio {
  int channels = 1;
  std::vector<float> samples;

  std::size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
};

// Mono working buffer used while building a sound.
using Track = std::vector<float>;

inline std::size_t secondsToFrames(double seconds) {
  return seconds <= 0.0 ? 0 : static_cast<std::size_t>(seconds * kSampleRate + 0.5);
}

}  // namespace assetgen::sound
