#include "engine/audio/WaveCheck.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace eng {
namespace {

uint32_t le32(const char* p) {
  const auto* b = reinterpret_cast<const unsigned char*>(p);
  return uint32_t{b[0]} | (uint32_t{b[1]} << 8) | (uint32_t{b[2]} << 16) | (uint32_t{b[3]} << 24);
}

}  // namespace

std::string waveFileProblem(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return {};
  const auto fileSize = static_cast<uint64_t>(in.tellg());
  in.seekg(0);
  char header[12];
  if (!in.read(header, sizeof header) || std::memcmp(header, "RIFF", 4) != 0) return {};
  if (std::memcmp(header + 8, "WAVE", 4) != 0) return "a RIFF file that is not WAVE";

  bool haveFormat = false;
  uint64_t at = sizeof header;
  char chunk[8];
  while (at + sizeof chunk <= fileSize) {
    in.seekg(static_cast<std::streamoff>(at));
    if (!in.read(chunk, sizeof chunk)) return "cannot be read";
    const uint64_t size = le32(chunk + 4);
    const std::string id(chunk, 4);
    at += sizeof chunk;
    if (id == "data") {
      if (!haveFormat) return "its data comes before its format";
      if (at + size > fileSize) {
        return "cut short: " + std::to_string(fileSize - at) + " of " + std::to_string(size) +
               " bytes of sound";
      }
      return {};
    }
    if (id == "fmt ") haveFormat = true;
    at += size + (size & 1);  // chunks are padded to an even size
  }
  return "cut short: it has no sound data";
}

}  // namespace eng
