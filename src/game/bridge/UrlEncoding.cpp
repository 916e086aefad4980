/*
 * Turns outside text into address parts and checks addresses before they are opened. mailtoUrl
 * runs each field through percentEncode, and the body through crlfLines first, so its line breaks
 * are already CR LF when they become %0D%0A. isWebAddress changes nothing and tests the raw bytes.
 */
#include "game/bridge/UrlEncoding.h"

#include <cctype>
#include <cstring>

namespace game {
namespace {

bool unreserved(unsigned char c) {
  return std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

// Every line break (CR LF, lone LF, lone CR) as CR LF.
std::string crlfLines(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r') {
      // Skips the LF of a CR LF pair so that the pair gives one break, not two.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += "\r\n";
    } else if (c == '\n') {
      out += "\r\n";
    } else {
      out += c;
    }
  }
  return out;
}

// `prefix` must be lower case, since only the text's side is folded.
bool startsWithNoCase(const std::string& text, const char* prefix) {
  const size_t n = std::strlen(prefix);
  if (text.size() < n) return false;
  for (size_t i = 0; i < n; ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

}  // namespace

std::string percentEncode(const std::string& text, const char* keep) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    // strchr also matches the terminating zero of `keep`, so without the zero test a NUL byte
    // would pass unencoded instead of becoming %00.
    if (unreserved(c) || (c != 0 && std::strchr(keep, ch))) {
      out += ch;
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

std::string mailtoUrl(const std::string& address, const std::string& subject,
                      const std::string& body) {
  return "mailto:" + percentEncode(address, "@") + "?subject=" + percentEncode(subject) +
         "&body=" + percentEncode(crlfLines(body));
}

bool isWebAddress(const std::string& address) {
  size_t schemeEnd = 0;
  if (startsWithNoCase(address, "https://")) {
    schemeEnd = 8;
  } else if (startsWithNoCase(address, "http://")) {
    schemeEnd = 7;
  } else {
    return false;
  }
  if (address.size() == schemeEnd) return false;
  for (char ch : address) {
    const auto c = static_cast<unsigned char>(ch);
    if (c <= 0x20 || c == 0x7F) return false;
  }
  return true;
}

}  // namespace game
