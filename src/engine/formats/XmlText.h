#pragma once
// Character rules shared by the XML reader and writer: UTF-8 that holds only characters XML 1.0
// allows (no control characters but tab, line feed and carriage return), and escaping.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

// Offset of the first byte that is not valid UTF-8 or starts a character XML does not allow,
// or npos when the whole text is fine.
size_t findInvalidXmlChar(std::string_view text);

// True for the code points XML 1.0 allows in a document.
constexpr bool isXmlChar(uint32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

void appendUtf8(std::string& out, uint32_t codePoint);

// Appends `text` with &, < and > escaped (enough for element content).
void appendXmlEscaped(std::string& out, std::string_view text);

}  // namespace eng
