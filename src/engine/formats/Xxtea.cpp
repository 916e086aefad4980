/*
 * Scrambles a run of words in place and undoes it by taking the same steps backwards. Each word
 * changes by a mix of its two neighbours, the key and a running sum, with the ends of the run
 * joined in a ring.
 */
#include "engine/formats/Xxtea.h"

namespace eng {

namespace {

constexpr uint32_t kDelta = 0x9e3779b9u;

inline uint32_t mix(uint32_t sum, uint32_t y, uint32_t z, size_t p, uint32_t e,
                    const uint32_t key[4]) {
  return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
}

// The round count depends only on the block length: 6 + 52 / n.
inline uint32_t roundsFor(size_t n) {
  // Two words get 32 rounds, 53 or more get 6.
  return static_cast<uint32_t>(6 + 52 / n);
}

}  // namespace

void xxteaEncrypt(uint32_t* v, size_t n, const uint32_t key[4]) {
  if (n < 2) return;
  uint32_t rounds = roundsFor(n);
  uint32_t sum = 0;
  uint32_t z = v[n - 1];
  uint32_t y;
  do {
    sum += kDelta;
    uint32_t e = (sum >> 2) & 3;
    size_t p = 0;
    for (; p < n - 1; ++p) {
      y = v[p + 1];
      z = v[p] += mix(sum, y, z, p, e, key);
    }
    y = v[0];
    // p is n - 1 here, and the last word's right neighbour is v[0], already changed in this round.
    z = v[n - 1] += mix(sum, y, z, p, e, key);
  } while (--rounds);
}

void xxteaDecrypt(uint32_t* v, size_t n, const uint32_t key[4]) {
  if (n < 2) return;
  uint32_t rounds = roundsFor(n);
  // Starts at the last sum that encryption reached, wrapping modulo 2^32, and counts down from
  // there.
  uint32_t sum = rounds * kDelta;
  uint32_t y = v[0];
  uint32_t z;
  do {
    uint32_t e = (sum >> 2) & 3;
    size_t p = n - 1;
    for (; p > 0; --p) {
      z = v[p - 1];
      y = v[p] -= mix(sum, y, z, p, e, key);
    }
    z = v[n - 1];
    y = v[0] -= mix(sum, y, z, p, e, key);
    sum -= kDelta;
  } while (--rounds);
}

}  // namespace eng
