/*
 * Turns bytes into Base64 text and back, with one alphabet string serving both directions.
 * Encoding cuts three-byte groups into four 6-bit indices into that string; decoding looks
 * characters up in a table inverted from it at compile time and collects sextets until four of
 * them make three bytes. A group left incomplete at the end of the input is settled after the main
 * loop.
 */
#include "engine/formats/Base64.h"

#include <array>

namespace eng {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> makeTable() {
  std::array<int8_t, 256> t{};
  // -1 marks the bytes outside the alphabet, because 0 is taken by 'A'.
  for (auto& v : t) v = -1;
  for (int i = 0; i < 64; ++i) t[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
  return t;
}
constexpr auto kTable = makeTable();

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

std::string base64Encode(const uint8_t* data, size_t size) {
  std::string out;
  out.reserve((size + 2) / 3 * 4);
  size_t i = 0;
  for (; i + 3 <= size; i += 3) {
    // The bytes 4D 61 6E join into 0x4D616E, which splits into 19, 22, 5 and 46: "TWFu".
    uint32_t v = (uint32_t{data[i]} << 16) | (uint32_t{data[i + 1]} << 8) | data[i + 2];
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += kAlphabet[v & 63];
  }
  if (size - i == 1) {
    uint32_t v = uint32_t{data[i]} << 16;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += "==";
  } else if (size - i == 2) {
    uint32_t v = (uint32_t{data[i]} << 16) | (uint32_t{data[i + 1]} << 8);
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += kAlphabet[(v >> 6) & 63];
    out += '=';
  }
  return out;
}

bool base64Decode(std::string_view text, std::vector<uint8_t>& out, std::string& error) {
  out.clear();
  out.reserve(text.size() / 4 * 3);
  uint32_t acc = 0;
  int have = 0;     // sextets in acc
  int padding = 0;  // '=' seen so far
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (isSpace(c)) continue;
    if (c == '=') {
      ++padding;
      // Padding can follow two or three characters of an open group, so "Q=" and an '=' right
      // after a full group are both refused.
      if (padding > 2 || have < 2) {
        error = "base64: misplaced '=' at position " + std::to_string(i);
        return false;
      }
      continue;
    }
    // The cast keeps bytes above 127 from becoming negative indices where char is signed.
    int8_t v = kTable[static_cast<uint8_t>(c)];
    if (v < 0 || padding > 0) {
      error = (v < 0 ? "base64: invalid character at position "
                     : "base64: data after '=' at position ") +
              std::to_string(i);
      return false;
    }
    acc = (acc << 6) | static_cast<uint32_t>(v);
    if (++have == 4) {
      out.push_back(static_cast<uint8_t>(acc >> 16));
      out.push_back(static_cast<uint8_t>(acc >> 8));
      out.push_back(static_cast<uint8_t>(acc));
      acc = 0;
      have = 0;
    }
  }
  if (have == 1) {
    error = "base64: truncated (a lone character at the end)";
    return false;
  }
  if (padding > 0 && have + padding != 4) {
    error = "base64: wrong amount of '=' padding";
    return false;
  }
  // Two sextets hold 12 bits, so the low 4 are dropped: "QQ" gives 1040, and 1040 >> 4 is 65, 'A'.
  // Three sextets hold 18 bits and lose the low 2.
  if (have == 2) {
    out.push_back(static_cast<uint8_t>(acc >> 4));
  } else if (have == 3) {
    out.push_back(static_cast<uint8_t>(acc >> 10));
    out.push_back(static_cast<uint8_t>(acc >> 2));
  }
  return true;
}

}  // namespace eng
