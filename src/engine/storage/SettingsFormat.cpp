/*
 * Converts a key-value map to checksummed text and back. Writing escapes each entry, joins the
 * lines and seals them; reading checks the first line, then the checksum, and only then splits and
 * unescapes entries. The checksum covers the escaped bytes as stored, so it can be verified before
 * any entry is interpreted.
 */
#include "engine/storage/SettingsFormat.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>

namespace eng::settings_format {
namespace {

constexpr const char* kChecksumPrefix = "crc32 ";

uint32_t checksum(const char* data, size_t size) {
  // The inner call with a null buffer yields zlib's starting value, which the outer call extends
  // over the data.
  return static_cast<uint32_t>(
      crc32_z(crc32_z(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(data), size));
}

// Eight zero-padded lowercase digits give the line a fixed form, which parse relies on to compare
// it as text.
std::string checksumLine(const std::string& body) {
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
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\\') {
      // In "a\=b=c" this passes over index 2 and finds the separator at 4. Skipping pairs also
      // handles "\\=", where the second backslash is itself escaped and the "=" is bare.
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
    // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative and get taken for control
    // bytes.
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

// On failure `out` may hold the part decoded so far, so callers must check the result before using
// it.
bool unescape(const std::string& text, std::string& out) {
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
        // Both digits must exist: with "\x4" the second would lie past the end.
        if (i + 2 >= text.size()) return false;
        int hi = hexDigit(text[i + 1]);
        int lo = hexDigit(text[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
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
  // The map iterates in key order, so equal contents give identical bytes.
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

bool parse(const std::string& content, std::map<std::string, std::string>& values,
           std::string& problem) {
  values.clear();
  // Clearing here keeps entries read before the fault from leaking out as a partial result.
  auto fail = [&](const char* why) {
    values.clear();
    problem = why;
    return false;
  };
  if (content.empty()) return fail("the file is empty");

  const std::string header = std::string(kHeader) + '\n';
  if (content.compare(0, header.size(), header) != 0) return fail("unknown first line");

  // The checksum line is the last line and the file ends with its newline.
  if (content.back() != '\n') return fail("the file is cut short");
  // Starts before the final newline to find the one that precedes the checksum line. The matched
  // first line guarantees enough bytes for the subtraction.
  size_t lastStart = content.rfind('\n', content.size() - 2);
  if (lastStart == std::string::npos || lastStart + 1 < header.size()) {
    return fail("no checksum line");
  }
  ++lastStart;
  const std::string body = content.substr(0, lastStart);
  // Comparing through the end of the content also rejects uppercase digits or extra text on the
  // line.
  if (content.compare(lastStart, std::string::npos, checksumLine(body)) != 0) {
    return fail("checksum mismatch");
  }

  size_t pos = header.size();
  while (pos < body.size()) {
    // The body was cut just after a newline, so this search succeeds for each entry.
    size_t end = body.find('\n', pos);
    std::string line = body.substr(pos, end - pos);
    pos = end + 1;
    size_t sep = findSeparator(line);
    if (sep == std::string::npos) return fail("an entry without '='");
    std::string key, value;
    if (!unescape(line.substr(0, sep), key) || !unescape(line.substr(sep + 1), value)) {
      return fail("a bad escape");
    }
    // Keys are compared after unescaping, so "A" and "\x41" count as the same key.
    if (!values.emplace(std::move(key), std::move(value)).second) {
      return fail("a repeated key");
    }
  }
  return true;
}

}  // namespace eng::settings_format
