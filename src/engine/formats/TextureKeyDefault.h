#pragma once
// The key the game's packed textures are encrypted with. Its value lives in one place: the CMake
// cache option LUM_TEXTURE_KEY (four 32-bit hex parts, part 0 first), compiled into lumengine.
// The environment variable LUM_TEXTURE_KEY, in the same form, overrides it at run time.

#include <optional>
#include <string_view>

#include "engine/formats/PackedTexture.h"

namespace eng {

// Reads "0x1a2b3c4d,0x5e6f7a8b,0x9cadbecf,0xd0e1f203": exactly four parts of 1 to 8 hex digits,
// each with an optional 0x, separated by commas, spaces allowed around them. Anything else
// gives nothing.
constexpr std::optional<TextureKey> parseTextureKey(std::string_view text) {
  TextureKey key;
  size_t i = 0;
  auto skipSpaces = [&] {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  };
  for (int part = 0; part < 4; ++part) {
    skipSpaces();
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
      i += 2;
    }
    uint32_t v = 0;
    int digits = 0;
    for (; i < text.size(); ++i, ++digits) {
      char c = text[i];
      int d = c >= '0' && c <= '9'   ? c - '0'
              : c >= 'a' && c <= 'f' ? c - 'a' + 10
              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                     : -1;
      if (d < 0) break;
      v = (v << 4) | static_cast<uint32_t>(d);
    }
    if (digits < 1 || digits > 8) return std::nullopt;
    key.part[part] = v;
    skipSpaces();
    if (part < 3) {
      if (i >= text.size() || text[i] != ',') return std::nullopt;
      ++i;
    }
  }
  if (i != text.size()) return std::nullopt;
  return key;
}

// The key compiled in from LUM_TEXTURE_KEY.
TextureKey builtInTextureKey();

// The environment's LUM_TEXTURE_KEY when set and well formed (a malformed one is logged and
// ignored), otherwise the built-in key.
TextureKey defaultTextureKey();

}  // namespace eng
