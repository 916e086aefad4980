/*
 * Builds a complete WAV image in memory, then puts it on disk in one write. The buffer gets its
 * final size before the first field goes in, and the fields are laid down strictly in order, since
 * the writer only moves forward.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>

namespace assetgen::sound {

namespace {

// Writes little-endian fields into a pre-sized buffer.
class ByteWriter {
 public:
  // The vector must outlive the writer and already have room for every byte, since writes index
  // into it and never grow it.
  explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  void u16(std::uint16_t v) {
    out_[pos_++] = static_cast<std::uint8_t>(v & 0xFF);
    out_[pos_++] = static_cast<std::uint8_t>(v >> 8);
  }
  void u32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out_[pos_++] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
  }
  void tag(const char* t) {
    for (int i = 0; i < 4; ++i) out_[pos_++] = static_cast<std::uint8_t>(t[i]);
  }

 private:
  std::vector<std::uint8_t>& out_;
  std::size_t pos_ = 0;
};

}  // namespace

std::vector<std::uint8_t> encodeWav(const Audio& audio) {
  const auto channels = static_cast<std::uint16_t>(audio.channels);
  const auto dataBytes = static_cast<std::uint32_t>(audio.samples.size() * 2);
  std::vector<std::uint8_t> out(44 + static_cast<std::size_t>(dataBytes));
  ByteWriter w(out);
  w.tag("RIFF");
  // Counts everything after this field: the 44-byte header less its first 8 bytes, plus the
  // samples.
  w.u32(36 + dataBytes);
  w.tag("WAVE");
  w.tag("fmt ");
  w.u32(16);
  w.u16(1);  // integer PCM
  w.u16(channels);
  w.u32(kSampleRate);
  w.u32(kSampleRate * channels * 2u);
  w.u16(static_cast<std::uint16_t>(channels * 2));
  w.u16(16);
  w.tag("data");
  w.u32(dataBytes);
  for (float s : audio.samples) {
    // Clamping first keeps loud samples from wrapping round in 16 bits. 1.0 becomes 32767, -1.0
    // becomes -32767 and 0.5 rounds to 16384.
    const long q = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    w.u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(q)));
  }
  return out;
}

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes,
               std::string* error) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (file)
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  // Closing flushes buffered bytes, so a late write failure shows up in the test below instead of
  // being lost in the destructor.
  if (file) file.close();
  if (!file) {
    if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace assetgen::sound
