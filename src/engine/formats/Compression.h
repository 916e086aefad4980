#pragma once
// zlib and gzip streams for packed textures and embedded particle images.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

enum class CompressedStream { Zlib, Gzip };

std::vector<uint8_t> deflateBytes(const uint8_t* data, size_t size, CompressedStream kind,
                                  int level = 9);

// Inflates one zlib or gzip stream (told apart by its header) into `out`. Refused, with a
// message: a damaged stream, a stream that ends early, trailing bytes after it, or output
// beyond `maxOutput` bytes (so a tiny hostile file cannot claim huge memory).
bool inflateBytes(const uint8_t* data, size_t size, size_t maxOutput, std::vector<uint8_t>& out,
                  std::string& error);

// Inflates one zlib or gzip stream into exactly `dstSize` bytes at `dst`: a stream that yields
// fewer or more bytes is refused like a damaged one.
bool inflateExact(const uint8_t* data, size_t size, uint8_t* dst, size_t dstSize,
                  std::string& error);

// The CRC-32 of `data` continued from `crc` (0 to start), as zlib's crc32 gives it.
uint32_t crc32Of(uint32_t crc, const uint8_t* data, size_t size);

}  // namespace eng
