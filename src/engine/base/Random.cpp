/*
 * Advances a 64-bit state linearly and scrambles its previous value into each output, so equal
 * seeds give equal sequences.
 */
#include "engine/base/Random.h"

namespace eng {

Random& Random::global() {
  static Random* r = new Random(1);
  return *r;
}

// PCG32 (O'Neill): small, fast and well distributed.
void Random::seed_(uint64_t s) {
  state_ = 0;
  // The increment must be odd for a full period.
  inc_ = (s << 1u) | 1u;
  next();
  state_ += s ^ 0x853c49e6748fea9bULL;
  next();
}

uint32_t Random::next() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = static_cast<uint32_t>(old >> 59u);
  // The mask avoids an undefined shift by 32 when rot is 0.
  uint32_t v = (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
  return v & kMax;
}

}  // namespace eng
