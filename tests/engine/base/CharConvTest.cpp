// The C-library forms of the floating-point conversions give what the standard ones give
// (checked where the standard library has them, as the desktop's does).
#include "engine/base/CharConv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fallback = eng::charconv_fallback;

// The conversion returns a pointer just past the last character and adds no terminator, so the
// string is built from the range buf to r.ptr. A failure becomes "<error>" instead of text from an
// unfilled buffer, and then shows up as a mismatch with the standard text.
template <typename T>
std::string fallbackText(T v) {
  char buf[64];
  auto r = fallback::toChars(buf, buf + sizeof buf, v);
  return r.ec == std::errc() ? std::string(buf, r.ptr) : "<error>";
}

template <typename T>
std::string standardText(T v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return r.ec == std::errc() ? std::string(buf, r.ptr) : "<error>";
}

template <typename T>
std::vector<T> samples() {
  // The f literals widen to double when T is double: 0.1f becomes 0.10000000149011612, whose
  // shortest text is far longer than "0.1". 123456792 is a multiple of 8, so a float holds it
  // exactly. Negative zero is here for its sign.
  std::vector<T> values = {0,
                           -0.0f,
                           1,
                           -1,
                           0.1f,
                           0.5f,
                           100000,
                           123456792,
                           1e-5f,
                           1e-4f,
                           0.001f,
                           1e20f,
                           1e-20f,
                           3.25f,
                           -2.5e7f,
                           65536,
                           std::numeric_limits<T>::max(),
                           std::numeric_limits<T>::min(),
                           std::numeric_limits<T>::infinity(),
                           -std::numeric_limits<T>::infinity()};
  // The fixed seed gives the same values on every run. Products stay within about 1e31, so the
  // cast to float cannot overflow.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> mantissa(-10, 10);
  std::uniform_int_distribution<int> exponent(-30, 30);
  for (int i = 0; i < 2000; ++i)
    values.push_back(static_cast<T>(mantissa(random) * std::pow(10.0, exponent(random))));
  return values;
}

TEST(CharConv, WritingGivesTheStandardShortestText) {
  if (!eng::kStandardFloatCharConv) GTEST_SKIP() << "no standard form to compare with";
  for (double v : samples<double>()) EXPECT_EQ(fallbackText(v), standardText(v)) << v;
  for (float v : samples<float>()) EXPECT_EQ(fallbackText(v), standardText(v)) << v;
  // "1234.5" needs six characters and only three fit, so the call must report the shortage.
  char small[3];
  EXPECT_EQ(fallback::toChars(small, small + sizeof small, 1234.5).ec, std::errc::value_too_large);
}

TEST(CharConv, ReadingFollowsTheStandardGrammar) {
  if (!eng::kStandardFloatCharConv) GTEST_SKIP() << "no standard form to compare with";
  const std::vector<std::string> texts = {
      "0",   "-0",        "1.5", "1e5",  "1E-5", ".5",    "5.",   "-.5e+2",
      "inf", "-Infinity", "nan", "12ab", "1e",   "1e+",   "0x1A", "-0x",
      " 1",  "+1",        "",    "-",    "--1",  "1e999", "abc",  "3.14159265358979323846",
      "1,5"};
  for (const std::string& t : texts) {
    // The outputs are compared only when the standard call succeeds, and not for NaN, which never
    // equals itself. For refused text, the error code and the stopping point are what must agree.
    double a = -99, b = -99;
    auto ra = fallback::fromChars(t.data(), t.data() + t.size(), a);
    auto rb = std::from_chars(t.data(), t.data() + t.size(), b);
    EXPECT_EQ(ra.ec, rb.ec) << '"' << t << '"';
    // Offsets from the start show how much text was taken: "12ab" stops at 2, and "1e" stops at 1
    // because an exponent without digits is not part of the number.
    EXPECT_EQ(ra.ptr - t.data(), rb.ptr - t.data()) << '"' << t << '"';
    if (rb.ec == std::errc() && !std::isnan(b)) {
      EXPECT_EQ(a, b) << '"' << t << '"';
    }
    float fa = -99, fb = -99;
    auto rfa = fallback::fromChars(t.data(), t.data() + t.size(), fa);
    auto rfb = std::from_chars(t.data(), t.data() + t.size(), fb);
    EXPECT_EQ(rfa.ec, rfb.ec) << '"' << t << "\" as float";
    if (rfb.ec == std::errc() && !std::isnan(fb)) {
      EXPECT_EQ(fa, fb) << '"' << t << '"';
    }
  }
  // Every written value reads back to itself.
  for (double v : samples<double>()) {
    const std::string t = fallbackText(v);
    double back = 0;
    fallback::fromChars(t.data(), t.data() + t.size(), back);
    // Zero and negative zero compare equal here, so a lost sign would be caught by the text
    // comparison in the writing test, not by this one.
    EXPECT_EQ(back, v) << t;
  }
}

}  // namespace
