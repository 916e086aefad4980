// The game replays a seed and its shots to the same bits on every CPU only while the
// compiler keeps every multiply and add apart: a fused multiply-add (which arm64 compilers
// form unless told not to) rounds once where the two operations round twice.
#include <gtest/gtest.h>

namespace {

// Kept from the optimiser, so the sums below are worked out at run time.
volatile double gA = 1.0 + 0x1p-30;
volatile double gB = 1.0 - 0x1p-30;
volatile float gFa = 1.0f + 0x1p-13f;
volatile float gFb = 1.0f - 0x1p-13f;

TEST(FloatContraction, MultiplyThenAddRoundsTwice) {
  const double a = gA, b = gB;
  // a × b is 1 − 2⁻⁶⁰, which rounds to 1: fused with the subtraction it would be −2⁻⁶⁰.
  EXPECT_EQ(a * b - 1.0, 0.0);
  const float fa = gFa, fb = gFb;
  EXPECT_EQ(fa * fb - 1.0f, 0.0f);
}

}  // namespace
