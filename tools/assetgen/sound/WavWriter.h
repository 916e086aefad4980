#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Audio.h"

namespace assetgen::sound {

// Encodes a sound as a canonical 16-bit PCM WAV file image (44-byte header, little endian).
std::vector<std::uint8_t> encodeWav(const Audio& audio);

// Writes the bytes to `path`; on failure returns false and says why in `error`.
bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* error);

}  // namespace assetgen::sound
