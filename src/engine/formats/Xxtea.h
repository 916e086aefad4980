#pragma once
// XXTEA (corrected block TEA): one block cipher pass over a whole run of 32-bit words with a
// 128-bit key. Packed textures are encrypted with it so the art is not readable as-is.

#include <cstddef>
#include <cstdint>

namespace eng {

// Both need at least two words; fewer are left as they are.
void xxteaEncrypt(uint32_t* words, size_t count, const uint32_t key[4]);
void xxteaDecrypt(uint32_t* words, size_t count, const uint32_t key[4]);

}  // namespace eng
