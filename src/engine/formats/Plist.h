#pragma once
// XML property lists (sprite-sheet frame lists, particle files) to and from eng::Value.
// dict -> Map, array -> Vector, string -> String, integer -> Int (32-bit), real -> Double,
// true/false -> Bool; date and data stay text (data as its base64 with white space removed).
// Layout and rules: docs/formats/plist.md.

#include <string>
#include <string_view>

#include "engine/base/Value.h"

namespace eng {

// Reads one property list. On failure returns false, leaves `out` null and sets `error` to
// "line N: ..." naming the problem.
bool parsePlist(std::string_view xml, Value& out, std::string& error);

// Writes `root` as a property list (tab indented, keys in sorted order). Refused with a message
// naming the place (such as "frames/a.png/rotated"): a null value, or a text holding something
// XML cannot carry (invalid UTF-8, control characters).
bool writePlist(const Value& root, std::string& out, std::string& error);

}  // namespace eng
