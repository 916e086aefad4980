/*
 * Turns a tree of Values into property-list XML. writePlist runs a PlistWriter, whose value()
 * writes one value with its indentation and calls itself for the members of arrays and dicts.
 * Along with the depth it passes down a path of keys and indexes, which serves only to name the
 * place in an error. Text is checked and escaped in text(). A refusal at any depth sets error_ and
 * ends the whole run.
 */
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/base/CharConv.h"
#include "engine/formats/Plist.h"
#include "engine/formats/XmlText.h"

namespace eng {

namespace {

class PlistWriter {
 public:
  bool write(const Value& root, std::string& out) {
    out_.clear();
    out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
    if (!value(root, 0, "")) return false;
    out_ += "</plist>\n";
    // `out` is assigned only here, so a refused tree leaves the caller's string as it was.
    out = std::move(out_);
    return true;
  }

  const std::string& error() const { return error_; }

 private:
  void indent(int depth) { out_.append(static_cast<size_t>(depth), '\t'); }

  bool text(std::string_view s, const std::string& path) {
    // The whole text is checked before any of it is appended. The offset counts bytes, and the
    // cast below makes byte 0xFF print as 255 instead of -1 where char is signed.
    size_t bad = findInvalidXmlChar(s);
    if (bad != std::string_view::npos) {
      error_ = "the text at '" + path + "' holds a character XML cannot carry (byte " +
               std::to_string(static_cast<unsigned char>(s[bad])) + " at offset " +
               std::to_string(bad) + ")";
      return false;
    }
    appendXmlEscaped(out_, s);
    return true;
  }

  // At the root the item stands alone; below it, "frames" and "a.png" give "frames/a.png".
  static std::string join(const std::string& path, const std::string& item) {
    return path.empty() ? item : path + "/" + item;
  }

  bool value(const Value& v, int depth, const std::string& path) {
    indent(depth);
    switch (v.getType()) {
      case Value::Type::Null:
        error_ = "the value at '" + (path.empty() ? std::string("(root)") : path) +
                 "' is null, which a property list cannot hold";
        return false;
      case Value::Type::Bool:
        out_ += v.asBool() ? "<true/>\n" : "<false/>\n";
        return true;
      case Value::Type::Int:
        out_ += "<integer>" + std::to_string(v.asInt()) + "</integer>\n";
        return true;
      case Value::Type::Double: {
        double d = v.asDouble();
        // The shortest exact text of a double takes at most 24 characters, as in
        // -2.2250738585072014e-308, so 64 leaves room.
        char buf[64];
        char* end = buf;
        if (std::isnan(d)) {
          end = buf + std::snprintf(buf, sizeof buf, "nan");
        } else if (std::isinf(d)) {
          end = buf + std::snprintf(buf, sizeof buf, d > 0 ? "inf" : "-inf");
        } else {
          // Shortest text that reads back to the same double.
          end = eng::toChars(buf, buf + sizeof buf, d).ptr;
        }
        out_ += "<real>";
        // The length comes from `end`, so the buffer needs no terminating zero.
        out_.append(buf, static_cast<size_t>(end - buf));
        out_ += "</real>\n";
        return true;
      }
      case Value::Type::String:
        out_ += "<string>";
        if (!text(v.asString(), path)) return false;
        out_ += "</string>\n";
        return true;
      case Value::Type::Vector: {
        const auto& list = v.asVector();
        if (list.empty()) {
          out_ += "<array/>\n";
          return true;
        }
        out_ += "<array>\n";
        for (size_t i = 0; i < list.size(); ++i) {
          if (!value(list[i], depth + 1, join(path, std::to_string(i)))) return false;
        }
        indent(depth);
        out_ += "</array>\n";
        return true;
      }
      case Value::Type::Map: {
        const auto& map = v.asMap();
        if (map.empty()) {
          out_ += "<dict/>\n";
          return true;
        }
        out_ += "<dict>\n";
        for (const auto& [key, item] : map) {
          // Made before the key is checked, so a bad key and a bad value are reported under the
          // same path.
          std::string itemPath = join(path, key);
          indent(depth + 1);
          out_ += "<key>";
          if (!text(key, itemPath)) return false;
          out_ += "</key>\n";
          if (!value(item, depth + 1, itemPath)) return false;
        }
        indent(depth);
        out_ += "</dict>\n";
        return true;
      }
    }
    return false;
  }

  std::string out_;
  std::string error_;
};

}  // namespace

bool writePlist(const Value& root, std::string& out, std::string& error) {
  PlistWriter w;
  if (w.write(root, out)) return true;
  error = w.error();
  return false;
}

}  // namespace eng
