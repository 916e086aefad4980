#pragma once
// The CRC-32 (zlib's) of some bytes: how the game tells a changed or damaged file.

#include <cstdint>
#include <string_view>

namespace game {

uint32_t crc32Of(std::string_view bytes);

}  // namespace game
