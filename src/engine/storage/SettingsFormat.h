#pragma once
// The text format of the settings file.
//
//   LUMARIDS SETTINGS 1
//   <key>=<value>            one line per entry, sorted by key, both escaped
//   crc32 <8 hex digits>     over every byte before this line
//
// Escapes: "\\" for a backslash, "\=" for "=", "\n", "\r", "\t", and "\xHH" for any other
// control byte, so every entry stays on one line and the first bare "=" ends the key.
// Anything else (a wrong first line, a missing or wrong checksum, bytes after it, a bad
// escape, a repeated key) makes the whole file damaged.

#include <map>
#include <string>

namespace eng::settings_format {

inline constexpr const char* kHeader = "LUMARIDS SETTINGS 1";

std::string escape(const std::string& text);
// False when `text` holds a bad escape.
bool unescape(const std::string& text, std::string& out);

std::string serialize(const std::map<std::string, std::string>& values);
// `body` (the first line and the entries) followed by its checksum line.
std::string seal(const std::string& body);
// Fills `values` and returns true for an intact file; otherwise returns false and says why
// in `problem` (`values` is then left empty).
bool parse(const std::string& content, std::map<std::string, std::string>& values,
           std::string& problem);

}  // namespace eng::settings_format
