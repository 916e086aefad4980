/*
 * Checks, builds and escapes the UTF-8 text that the XML code handles. Decoding and encoding are
 * done by hand, and both take 0x80, 0x800 and 0x10000 as the limits between sequence lengths.
 */
#include "engine/formats/XmlText.h"

namespace eng {

size_t findInvalidXmlChar(std::string_view s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s.data());
  size_t n = s.size();
  for (size_t i = 0; i < n;) {
    unsigned char c = p[i];
    if (c < 0x80) {
      if (!isXmlChar(c)) return i;
      ++i;
      continue;
    }
    size_t len;
    uint32_t cp;
    // The smallest code point that needs this length. C0 80 decodes to 0, which is below 0x80, and
    // is refused as overlong.
    uint32_t minimum;
    if ((c & 0xE0) == 0xC0) {
      len = 2, cp = c & 0x1F, minimum = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3, cp = c & 0x0F, minimum = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4, cp = c & 0x07, minimum = 0x10000;
    } else {
      return i;
    }
    // A sequence cut off by the end of the text is reported at its lead byte.
    if (n - i < len) return i;
    for (size_t k = 1; k < len; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return i;
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    // Overlong forms and surrogates are not UTF-8; isXmlChar refuses the latter anyway.
    if (cp < minimum || !isXmlChar(cp)) return i;
    i += len;
  }
  return std::string_view::npos;
}

// The code point is not checked here, so callers must pass a valid one. 0x20AC takes the third
// branch and gives E2 82 AC.
void appendUtf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void appendXmlEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      // Escaping '>' keeps "]]>" out of the output, which XmlTokenizer::readText refuses in plain
      // text.
      case '>':
        out += "&gt;";
        break;
      case '\r':
        out += "&#13;";  // a literal CR would be read back as a line feed
        break;
      default:
        out += c;
    }
  }
}

}  // namespace eng
