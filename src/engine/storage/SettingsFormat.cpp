/*
 * Turns a map of settings into checksummed text and back. serialize escapes the entries into lines
 * and seal adds the checksum; parse evens out line ends, looks at the version, verifies the
 * checksum and only then splits and unescapes the entries. A damaged file yields no values at all,
 * while one from a later version yields the lines that can be read. No state is kept between
 * calls.
 */
#include "engine/storage/SettingsFormat.h"

#include <zlib.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace eng::settings_format {
namespace {

constexpr const char* kChecksumPrefix = "crc32 ";

uint32_t checksum(const char* data, size_t size) {
  // The inner call with Z_NULL gives zlib's starting value. crc32_z takes a size_t length, so a
  // long body is not cut to 32 bits.
  return static_cast<uint32_t>(
      crc32_z(crc32_z(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(data), size));
}

std::string checksumLine(const std::string& body) {
  // The line needs 16 bytes: 6 for the prefix, 8 digits, the newline and the terminator. Zero
  // padding keeps the width fixed, which the exact comparison in parse depends on.
  char line[32];
  std::snprintf(line, sizeof line, "%s%08x\n", kChecksumPrefix,
                static_cast<unsigned>(checksum(body.data(), body.size())));
  return line;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Position of the first "=" not preceded by an escaping backslash, or npos.
size_t findSeparator(const std::string& line) {
  // In `a\=b=c` the backslash at 1 makes the loop pass over the "=" at 2, and the result is 4.
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\\') {
      ++i;  // skip the escaped byte
    } else if (line[i] == '=') {
      return i;
    }
  }
  return std::string::npos;
}

}  // namespace

std::string escape(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    // Where char is signed, bytes from 0x80 up would be negative and pass the `< 0x20` test below;
    // as unsigned values they are copied unchanged, so UTF-8 text stays readable.
    auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '=':
        out += "\\=";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20 || c == 0x7f) {
          static const char* kHex = "0123456789abcdef";
          // The high four bits come first: 0x1f is written as `\x1f`.
          out += "\\x";
          out += kHex[c >> 4];
          out += kHex[c & 0xf];
        } else {
          out += ch;
        }
    }
  }
  return out;
}

bool unescape(const std::string& text, std::string& out) {
  // `text` and `out` must be different strings, as this would wipe the input. After a false return
  // `out` holds whatever was decoded up to the fault.
  out.clear();
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c != '\\') {
      // Raw control bytes are never written, so one here means damage.
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
      out += c;
      continue;
    }
    // A backslash as the last character has nothing to escape.
    if (++i >= text.size()) return false;
    switch (text[i]) {
      case '\\':
        out += '\\';
        break;
      case '=':
        out += '=';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case 'x': {
        // `i` stands on the "x" and two digits must follow: in `\x41` i + 2 is 3 with a size of 4,
        // which fits, while `\x4` has a size of 3 and is refused.
        if (i + 2 >= text.size()) return false;
        int hi = hexDigit(text[i + 1]);
        int lo = hexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
        // Moves to the second digit; the loop's own step then leaves the escape.
        i += 2;
        break;
      }
      default:
        return false;
    }
  }
  return true;
}

std::string serialize(const std::map<std::string, std::string>& values) {
  std::string body = kHeader;
  body += '\n';
  // The map iterates in key order, so equal settings give identical bytes.
  for (const auto& [key, value] : values) {
    body += escape(key);
    body += '=';
    body += escape(value);
    body += '\n';
  }
  return seal(body);
}

std::string seal(const std::string& body) {
  return body + checksumLine(body);
}

namespace {

// The version a first line names, or 0 when it names none.
int versionOf(const std::string& firstLine) {
  const size_t prefix = std::strlen(kHeaderPrefix);
  if (firstLine.compare(0, prefix, kHeaderPrefix) != 0 || firstLine.size() == prefix) return 0;
  int version = 0;
  const char* end = firstLine.data() + firstLine.size();
  auto [ptr, ec] = std::from_chars(firstLine.data() + prefix, end, version);
  // The whole rest of the line must be a number that fits an int. "2" gives 2, while "2b" or an
  // overflowing number gives 0 and so cannot pass for a later version.
  return ec == std::errc() && ptr == end ? version : 0;
}

// One "<key>=<value>" line; false when it is not one.
bool readEntry(const std::string& line, std::string& key, std::string& value) {
  const size_t sep = findSeparator(line);
  // The value may hold further bare "=" signs: `a=b=c` reads as key `a` and value `b=c`. On false,
  // `key` and `value` may have been partly overwritten.
  return sep != std::string::npos && unescape(line.substr(0, sep), key) &&
         unescape(line.substr(sep + 1), value);
}

}  // namespace

Verdict parse(const std::string& content, std::map<std::string, std::string>& values,
              std::string& problem) {
  values.clear();
  // Clearing here also drops entries read before the fault was met.
  auto fail = [&](const char* why) {
    values.clear();
    problem = why;
    return Verdict::Damaged;
  };
  if (content.empty()) return fail("the file is empty");

  // A raw CR is never written (it is escaped), so a CR before a line end is an editor's.
  std::string text = content;
  // The checksum was made over LF text, so CRs are removed before it is verified. Erasing leaves
  // the LF at `at`, where the search goes on.
  for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at)) {
    text.erase(at, 1);
  }

  const size_t headerEnd = text.find('\n');
  const std::string firstLine = text.substr(0, headerEnd);
  const int version = versionOf(firstLine);
  if (version > kVersion && headerEnd != std::string::npos) {
    // A later version may have added lines of its own: take what reads as an entry.
    std::string key, value;
    // Only lines ending in a newline are considered, so a cut-off last line is ignored. A checksum
    // line in this version's form has no "=" and drops out in readEntry.
    for (size_t pos = headerEnd + 1, end; (end = text.find('\n', pos)) != std::string::npos;
         pos = end + 1) {
      if (readEntry(text.substr(pos, end - pos), key, value)) values[key] = value;
    }
    problem = firstLine;
    return Verdict::Newer;
  }
  const std::string header = std::string(kHeader) + '\n';
  // Compared byte for byte, so a first line ending in "01" is refused although versionOf reads it
  // as 1.
  if (text.compare(0, header.size(), header) != 0) return fail("unknown first line");

  // The checksum line is the last line and the file ends with its newline.
  if (text.back() != '\n') return fail("the file is cut short");
  // Starts before the final newline to find the one ahead of the last line. The header check
  // guarantees at least 20 characters, so the subtraction cannot wrap.
  size_t lastStart = text.rfind('\n', text.size() - 2);
  // A file with only the header finds no earlier newline. With no entries, the newline found is
  // the header's own at 19, and 19 + 1 is not below 20, so an empty set of settings is accepted.
  if (lastStart == std::string::npos || lastStart + 1 < header.size()) {
    return fail("no checksum line");
  }
  ++lastStart;
  const std::string body = text.substr(0, lastStart);
  // Compares through to the end of the text, so upper-case digits or extra characters on this line
  // also fail.
  if (text.compare(lastStart, std::string::npos, checksumLine(body)) != 0) {
    return fail("checksum mismatch");
  }

  size_t pos = header.size();
  // `body` ends with a newline, so the find below succeeds on each pass and `pos` ends exactly at
  // the body's size.
  while (pos < body.size()) {
    size_t end = body.find('\n', pos);
    std::string line = body.substr(pos, end - pos);
    pos = end + 1;
    // readEntry would refuse such a line too; testing first gives the more exact message. A blank
    // line ends up here.
    if (findSeparator(line) == std::string::npos) return fail("an entry without '='");
    std::string key, value;
    if (!readEntry(line, key, value)) return fail("a bad escape");
    values[key] = std::move(value);  // of a repeated key, the last stands
  }
  return Verdict::Intact;
}

}  // namespace eng::settings_format
