#pragma once
// UTF-8 and UTF-16 text, for the host's Java strings. Invalid input never fails: each bad
// sequence becomes U+FFFD.

#include <cstddef>
#include <string>

namespace game {

std::u16string utf8ToUtf16(const std::string& text);
std::string utf16ToUtf8(const char16_t* text, size_t length);
inline std::string utf16ToUtf8(const std::u16string& text) {
  return utf16ToUtf8(text.data(), text.size());
}

}  // namespace game
