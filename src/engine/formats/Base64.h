#pragma once
// Base64 (standard alphabet, '=' padding) for binary data carried inside text files.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

std::string base64Encode(const uint8_t* data, size_t size);
inline std::string base64Encode(const std::vector<uint8_t>& data) {
  return base64Encode(data.data(), data.size());
}

// Whitespace anywhere is skipped (files wrap long runs). Padding is optional at the very end,
// but a character outside the alphabet, misplaced padding or a dangling single character is
// refused with a message giving its position.
bool base64Decode(std::string_view text, std::vector<uint8_t>& out, std::string& error);

}  // namespace eng
