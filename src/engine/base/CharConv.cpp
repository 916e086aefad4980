#include "engine/base/CharConv.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace eng::charconv_fallback {
namespace {

template <typename T>
T parse(const char* text, char** end) {
  if constexpr (std::is_same_v<T, float>) {
    return std::strtof(text, end);
  } else {
    return std::strtod(text, end);
  }
}

template <typename T>
std::from_chars_result fromCharsC(const char* first, const char* last, T& value) {
  // The C conversion also takes blanks, '+' and hexadecimal, which the standard form does
  // not: refuse the first two, and cut "0x..." back to its "0".
  if (first == last || *first == '+' || std::isspace(static_cast<unsigned char>(*first)))
    return {first, std::errc::invalid_argument};
  std::string text(first, last);
  const size_t digits = text[0] == '-' ? 1 : 0;
  if (text.size() > digits + 1 && text[digits] == '0' &&
      (text[digits + 1] == 'x' || text[digits + 1] == 'X'))
    text.resize(digits + 1);
  if (text.size() > digits && (text[digits] == '+' || text[digits] == '-' ||
                               std::isspace(static_cast<unsigned char>(text[digits]))))
    return {first, std::errc::invalid_argument};
  char* end = nullptr;
  errno = 0;
  const T parsed = parse<T>(text.c_str(), &end);
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* ptr = first + (end - text.c_str());
  if (errno == ERANGE) return {ptr, std::errc::result_out_of_range};
  value = parsed;
  return {ptr, std::errc()};
}

// The shortest decimal digits that read back to `value` (finite, not negative), with the
// decimal exponent of the first digit.
template <typename T>
void shortestDigits(T value, std::string& digits, int& exponent) {
  constexpr int kMaxDigits = std::is_same_v<T, float> ? 9 : 17;
  char buf[64];
  for (int precision = 1; precision <= kMaxDigits; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, static_cast<double>(value));
    if (parse<T>(buf, nullptr) == value || precision == kMaxDigits) break;
  }
  const char* e = std::strchr(buf, 'e');
  digits.clear();
  for (const char* c = buf; c != e; ++c) {
    if (*c != '.') digits += *c;
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  exponent = std::atoi(e + 1);
  if (digits == "0") exponent = 0;
}

template <typename T>
std::to_chars_result toCharsC(char* first, char* last, T value) {
  std::string text;
  if (std::signbit(value)) text = "-";
  if (std::isnan(value)) {
    text += "nan";
  } else if (std::isinf(value)) {
    text += "inf";
  } else {
    std::string digits;
    int x = 0;
    shortestDigits(std::fabs(value), digits, x);
    const int n = static_cast<int>(digits.size());
    // Scientific: d.ddde±XX.
    std::string scientific = digits.substr(0, 1);
    if (n > 1) scientific += "." + digits.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", x < 0 ? '-' : '+', std::abs(x));
    scientific += exp;
    // Fixed: the same digits with the point moved, or zeros added.
    std::string fixed;
    if (x < 0) {
      fixed = "0." + std::string(static_cast<size_t>(-x - 1), '0') + digits;
    } else if (n <= x + 1) {
      // A whole number: its exact digits, as the standard form writes them (the length is
      // the same as the shortest digits padded with zeros).
      char whole[400];
      std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(value)));
      fixed = whole;
    } else {
      fixed = digits.substr(0, static_cast<size_t>(x + 1)) + "." +
              digits.substr(static_cast<size_t>(x + 1));
    }
    text += fixed.size() <= scientific.size() ? fixed : scientific;
  }
  if (static_cast<size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

}  // namespace

std::from_chars_result fromChars(const char* first, const char* last, double& value) {
  return fromCharsC(first, last, value);
}
std::from_chars_result fromChars(const char* first, const char* last, float& value) {
  return fromCharsC(first, last, value);
}
std::to_chars_result toChars(char* first, char* last, double value) {
  return toCharsC(first, last, value);
}
std::to_chars_result toChars(char* first, char* last, float value) {
  return toCharsC(first, last, value);
}

}  // namespace eng::charconv_fallback
