#pragma once
// The text format of the settings file.
//
//   LUMARIDS SETTINGS 1
//   <key>=<value>            one line per entry, sorted by key, both escaped
//   crc32 <8 hex digits>     over every byte before this line
//
// Escapes: "\\" for a backslash, "\=" for "=", "\n", "\r", "\t", and "\xHH" for any other
// control byte, so every entry stays on one line and the first bare "=" ends the key.
//
// Reading forgives what editors and other versions do to a sound file: CRLF line ends read
// as LF, and of a repeated key the last entry stands. A file whose first line names a later
// version ("LUMARIDS SETTINGS 2" and up) is read for every entry in this version's form and
// nothing else of it is checked. Anything else (a wrong first line, a missing or wrong
// checksum, bytes after it, a bad escape) makes the whole file damaged.

#include <map>
#include <string>

namespace eng::settings_format {

inline constexpr const char* kHeaderPrefix = "LUMARIDS SETTINGS ";
inline constexpr int kVersion = 1;
inline constexpr const char* kHeader = "LUMARIDS SETTINGS 1";

enum class Verdict {
  Intact,   // a file of this version, whole
  Newer,    // written by a later version: read as far as this one can, never to be written
  Damaged,  // nothing in it can be trusted
};

std::string escape(const std::string& text);
// False when `text` holds a bad escape.
bool unescape(const std::string& text, std::string& out);

std::string serialize(const std::map<std::string, std::string>& values);
// `body` (the first line and the entries) followed by its checksum line.
std::string seal(const std::string& body);
// Fills `values` from an intact or a newer file. For a damaged one `values` is left empty
// and `problem` says why; for a newer one `problem` holds its first line.
Verdict parse(const std::string& content, std::map<std::string, std::string>& values,
              std::string& problem);

}  // namespace eng::settings_format
