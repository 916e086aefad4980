/*
 * Checks that the generator's sequence depends on nothing but its seed, and that reading a value
 * tree gives null or zero where a key or index is missing instead of failing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Random.h"
#include "engine/base/Value.h"

TEST(Random, SameSeedSameSequence) {
  eng::Random a(42), b(42), c(43);
  std::vector<uint32_t> sa, sb, sc;
  for (int i = 0; i < 100; ++i) {
    sa.push_back(a.next());
    sb.push_back(b.next());
    sc.push_back(c.next());
  }
  EXPECT_EQ(sa, sb);
  EXPECT_NE(sa, sc);
}

TEST(Random, BelowIsTheValueModuloN) {
  // Equal seeds keep a and b in step, so each raw draw can be set against the reduced one. This
  // works only while below() uses up exactly one next().
  eng::Random a(7), b(7);
  for (int i = 0; i < 1000; ++i) {
    uint32_t raw = a.next();
    int32_t r = b.below(5);
    EXPECT_EQ(static_cast<uint32_t>(r), raw % 5u);
    EXPECT_LE(raw, eng::Random::kMax);
  }
  EXPECT_EQ(b.below(0), 0);
}

TEST(Random, FractionStaysInHalfOpenUnitRange) {
  eng::Random r(3);
  // Starting at the opposite ends lets the first draw replace both.
  double lo = 1, hi = 0;
  for (int i = 0; i < 10000; ++i) {
    double f = r.fraction();
    ASSERT_GE(f, 0.0);
    ASSERT_LT(f, 1.0);
    lo = std::min(lo, f);
    hi = std::max(hi, f);
  }
  EXPECT_LT(lo, 0.01);
  EXPECT_GT(hi, 0.99);
}

TEST(Value, ConversionsAndMissingKeys) {
  eng::ValueMap m;
  m["n"] = 12;
  m["d"] = -3.9;
  m["s"] = "42";
  m["list"] = eng::ValueVector{1, 2, 3};
  eng::Value v(m);
  EXPECT_EQ(v["n"].asInt(), 12);
  EXPECT_EQ(v["d"].asInt(), -3);  // toward zero
  EXPECT_EQ(v["s"].asInt(), 42);
  EXPECT_EQ(v["list"].size(), 3u);
  EXPECT_EQ(v["list"].at(2).asInt(), 3);
  EXPECT_TRUE(v["list"].at(9).isNull());
  EXPECT_TRUE(v["missing"].isNull());
  EXPECT_TRUE(v["missing"]["deeper"].isNull());
  EXPECT_EQ(v["missing"].asInt(), 0);
  // A double beyond the 32-bit range is held at the limit instead of wrapping.
  EXPECT_EQ(eng::Value(1e12).asInt(), INT32_MAX);
}
