/*
 * Loads a whole WAV file into one byte buffer, checks the header at fixed offsets, and turns the
 * samples into peak and RMS levels. Small helpers decode numbers and tags straight from that
 * buffer, and each rejection returns false with a message that starts with the path. Measuring
 * needs only the decoded samples, not the file.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace soundcheck {

namespace {

// Little-endian read, highest byte first: 44 AC gives 0xAC44, or 44100. There is no bounds check,
// so callers must keep at + bytes within b.
std::uint32_t le(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
  return v;
}

bool tagIs(const std::vector<unsigned char>& b, std::size_t at, const char* tag) {
  return std::memcmp(b.data() + at, tag, 4) == 0;
}

bool fail(std::string* error, const std::string& path, const std::string& why) {
  if (error) *error = path + ": " + why;
  return false;
}

// Silence has no finite logarithm, so it maps to -200; 0.5 gives about -6.02.
double toDbfs(double linear) {
  return linear > 0.0 ? 20.0 * std::log10(linear) : -200.0;
}

}  // namespace

bool readWav(const std::string& path, WavFile* out, std::string* error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return fail(error, path, "cannot open");
  file.seekg(0, std::ios::end);
  std::vector<unsigned char> b(static_cast<std::size_t>(std::max<std::streamoff>(0, file.tellg())));
  file.seekg(0);
  file.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(b.size()));
  if (!file) return fail(error, path, "cannot read");
  // Must come before the fixed-offset reads below; it also keeps b.size() - 44 from wrapping.
  if (b.size() < 44) return fail(error, path, "shorter than a WAV header");
  if (!tagIs(b, 0, "RIFF") || !tagIs(b, 8, "WAVE")) return fail(error, path, "not RIFF/WAVE");
  if (le(b, 4, 4) != b.size() - 8) return fail(error, path, "RIFF size disagrees with file size");
  if (!tagIs(b, 12, "fmt ") || le(b, 16, 4) != 16) return fail(error, path, "no 16-byte fmt chunk");
  if (le(b, 20, 2) != 1) return fail(error, path, "not integer PCM");
  const auto channels = static_cast<int>(le(b, 22, 2));
  const auto rate = static_cast<int>(le(b, 24, 4));
  const auto bits = static_cast<int>(le(b, 34, 2));
  if (channels < 1 || bits != 16) return fail(error, path, "not 16-bit PCM");
  if (le(b, 28, 4) != static_cast<std::uint32_t>(rate * channels * 2) ||
      le(b, 32, 2) != static_cast<std::uint32_t>(channels * 2)) {
    return fail(error, path, "byte rate or block align inconsistent");
  }
  if (!tagIs(b, 36, "data") || le(b, 40, 4) != b.size() - 44) {
    return fail(error, path, "data chunk does not run to the end of the file");
  }
  if ((b.size() - 44) % static_cast<std::size_t>(channels * 2) != 0) {
    return fail(error, path, "data is not a whole number of frames");
  }
  // out is first written here, so a rejected file leaves it unchanged.
  out->channels = channels;
  out->sampleRate = rate;
  out->bitsPerSample = bits;
  out->samples.resize((b.size() - 44) / 2);
  for (std::size_t i = 0; i < out->samples.size(); ++i) {
    // The cast restores the sign: bytes FF FF read as 65535 and become -1.
    out->samples[i] = static_cast<std::int16_t>(le(b, 44 + 2 * i, 2));
  }
  return true;
}

Levels measure(const WavFile& wav) {
  double peak = 0.0, sum = 0.0;
  for (std::int16_t s : wav.samples) {
    // -32768 maps to exactly -1.0, so the peak cannot exceed 0 dBFS.
    const double v = s / 32768.0;
    peak = std::max(peak, std::fabs(v));
    sum += v * v;
  }
  const double rms = wav.samples.empty() ? 0.0 : std::sqrt(sum / double(wav.samples.size()));
  return {toDbfs(peak), toDbfs(rms)};
}

}  // namespace soundcheck
