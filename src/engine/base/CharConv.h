#pragma once
// std::from_chars and std::to_chars for every number type the game reads and writes. Some
// standard libraries (the browser build's) have them for integers only; there the floating
// point forms are built on the C library's conversions and give the same results: the
// shortest text that reads back to the same value, and the same grammar when reading (no
// leading blanks or '+', no hexadecimal).

#include <charconv>
#include <type_traits>

namespace eng {

namespace charconv_fallback {
std::from_chars_result fromChars(const char* first, const char* last, double& value);
std::from_chars_result fromChars(const char* first, const char* last, float& value);
std::to_chars_result toChars(char* first, char* last, double value);
std::to_chars_result toChars(char* first, char* last, float value);
}  // namespace charconv_fallback

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
inline constexpr bool kStandardFloatCharConv = true;
#else
inline constexpr bool kStandardFloatCharConv = false;
#endif

template <typename T>
std::from_chars_result fromChars(const char* first, const char* last, T& value) {
  if constexpr (std::is_floating_point_v<T> && !kStandardFloatCharConv) {
    return charconv_fallback::fromChars(first, last, value);
  } else {
    return std::from_chars(first, last, value);
  }
}

template <typename T>
std::to_chars_result toChars(char* first, char* last, T value) {
  if constexpr (std::is_floating_point_v<T> && !kStandardFloatCharConv) {
    return charconv_fallback::toChars(first, last, value);
  } else {
    return std::to_chars(first, last, value);
  }
}

}  // namespace eng
