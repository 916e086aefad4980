#pragma once
// The one seedable pseudo-random generator of the process. Everything random in the game
// draws from it, so one seed reproduces a whole game.

#include <cstdint>

namespace eng {

class Random {
 public:
  // Largest value next() can return (a 31-bit generator, like the C library's).
  static constexpr uint32_t kMax = 0x7fffffff;

  static Random& global();

  // The generator's whole state: saved, it lets a game go on exactly where it stood.
  struct State {
    uint64_t state = 0;
    uint64_t inc = 0;
    bool operator==(const State&) const = default;
  };

  explicit Random(uint64_t seed = 1) { seed_(seed); }
  void seed(uint64_t s) { seed_(s); }
  State getState() const { return {state_, inc_}; }
  // A state read back from getState(); the increment is always odd, so any value is safe.
  void setState(const State& s) {
    state_ = s.state;
    inc_ = s.inc | 1u;
  }

  // A value in [0, kMax].
  uint32_t next();
  // next() modulo n; 0 when n is 0 or less.
  int32_t below(int32_t n) {
    return n > 0 ? static_cast<int32_t>(next() % static_cast<uint32_t>(n)) : 0;
  }
  // Uniform in [0, 1).
  double fraction() { return next() / (static_cast<double>(kMax) + 1.0); }
  // Uniform in [lo, hi).
  double range(double lo, double hi) { return lo + (hi - lo) * fraction(); }

 private:
  void seed_(uint64_t s);
  uint64_t state_ = 0;
  uint64_t inc_ = 0;
};

}  // namespace eng
