#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Reads back the 16-bit PCM WAV files the sound generator writes, checking their header.
namespace soundcheck {

struct WavFile {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  std::vector<std::int16_t> samples;  // interleaved

  std::size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
  double seconds() const { return sampleRate > 0 ? double(frames()) / sampleRate : 0.0; }
  std::int16_t at(std::size_t frame, int channel) const {
    return samples[frame * channels + channel];
  }
};

// Accepts only a canonical file: RIFF/WAVE, a 16-byte "fmt " chunk of integer PCM whose rates
// agree with each other, then a "data" chunk that runs exactly to the end of the file.
bool readWav(const std::string& path, WavFile* out, std::string* error);

struct Levels {
  double peakDbfs;
  double rmsDbfs;
};

// Peak and RMS over all channels, relative to full scale (32768).
Levels measure(const WavFile& wav);

}  // namespace soundcheck
