/*
 * Builds property-list trees, turns them into XML text and reads that XML back into trees. A value
 * carries a type tag, and the payload field matching that tag is the one that counts. The writer
 * recurses through dicts and arrays, indenting by depth and escaping text; the reader walks the
 * input with a single offset, rebuilds values through the same factory functions and stops at the
 * first failure. Small helpers format brace-delimited points and rectangles and pull the numbers
 * back out.
 */
#include "core/Plist.h"

#include <cstdio>
#include <cstdlib>

namespace assetgen {

PlistValue PlistValue::string(std::string s) {
  PlistValue v(Type::String);
  v.str_ = std::move(s);
  return v;
}
PlistValue PlistValue::integer(long long i) {
  PlistValue v(Type::Integer);
  v.int_ = i;
  return v;
}
PlistValue PlistValue::real(double d) {
  PlistValue v(Type::Real);
  v.real_ = d;
  return v;
}
PlistValue PlistValue::boolean(bool b) {
  PlistValue v(Type::Bool);
  v.bool_ = b;
  return v;
}

// Appends without looking for an existing key, so a repeated key is stored twice and find returns
// the earlier one. The returned reference lets the caller fill the value in place, but the next
// set on this dict may reallocate the vector and invalidate it.
PlistValue& PlistValue::set(const std::string& key, PlistValue v) {
  dict_.emplace_back(key, std::move(v));
  return dict_.back().second;
}
// The reference has the same limit as the one from set: it holds until the next push on this
// array.
PlistValue& PlistValue::push(PlistValue v) {
  array_.push_back(std::move(v));
  return array_.back();
}
// Linear search in insertion order; null when the key is absent, which includes any value that is
// not a dict, since its entry list is empty.
const PlistValue* PlistValue::find(const std::string& key) const {
  for (const auto& [k, v] : dict_)
    if (k == key) return &v;
  return nullptr;
}
// Converts across scalar types, so a reader need not care whether a file holds 5 as an integer, a
// real or a string. Text without a leading number gives 0, as do dicts and arrays.
double PlistValue::number() const {
  switch (type_) {
    case Type::Integer:
      return static_cast<double>(int_);
    case Type::Real:
      return real_;
    case Type::Bool:
      return bool_ ? 1 : 0;
    case Type::String:
      return std::atof(str_.c_str());
    default:
      return 0;
  }
}

static void escape(std::string& out, const std::string& s) {
  for (char c : s) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
}

// Each value writes its own indentation and line end. A dict puts its keys one tab deeper than
// itself and passes depth + 1 on, so a key and its value line up.
void writeValue(std::string& out, const PlistValue& v, int depth) {
  std::string ind(static_cast<size_t>(depth), '\t');
  char buf[64];
  switch (v.type_) {
    case PlistValue::Type::Dict:
      out += ind + "<dict>\n";
      for (const auto& [k, item] : v.dict_) {
        out += ind + "\t<key>";
        escape(out, k);
        out += "</key>\n";
        writeValue(out, item, depth + 1);
      }
      out += ind + "</dict>\n";
      break;
    case PlistValue::Type::Array:
      out += ind + "<array>\n";
      for (const auto& item : v.array_) writeValue(out, item, depth + 1);
      out += ind + "</array>\n";
      break;
    case PlistValue::Type::String:
      out += ind + "<string>";
      escape(out, v.str_);
      out += "</string>\n";
      break;
    case PlistValue::Type::Integer:
      std::snprintf(buf, sizeof buf, "%lld", v.int_);
      out += ind + "<integer>" + buf + "</integer>\n";
      break;
    case PlistValue::Type::Real:
      // Six significant digits: 0.1234567 is written as 0.123457, so a real can come back slightly
      // changed after a round trip.
      std::snprintf(buf, sizeof buf, "%.6g", v.real_);
      out += ind + "<real>" + buf + "</real>\n";
      break;
    case PlistValue::Type::Bool:
      out += ind + (v.bool_ ? "<true/>\n" : "<false/>\n");
      break;
  }
}

std::string toPlistXml(const PlistValue& root) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\">\n";
  writeValue(out, root, 0);
  out += "</plist>\n";
  return out;
}

namespace {

// A reader for exactly the subset the writer produces (and the usual hand-written variants).
class Reader {
 public:
  explicit Reader(const std::string& s) : s_(s) {}

  bool parseDocument(PlistValue* out, std::string* error) {
    // Searching for the tag with its bracket skips the XML header and the DOCTYPE line, where the
    // word follows a space instead.
    size_t p = s_.find("<plist");
    if (p == std::string::npos) return fail(error, "no <plist> element");
    p = s_.find('>', p);
    if (p == std::string::npos) return fail(error, "unterminated <plist>");
    pos_ = p + 1;
    if (!parseValue(out, error)) return false;
    skipSpace();
    if (!consume("</plist>")) return fail(error, "expected </plist>");
    return true;
  }

 private:
  // The offset is where reading stopped: for a missing closing tag that is the start of the
  // element's text. A null error pointer is accepted.
  bool fail(std::string* error, const std::string& what) {
    if (error) *error = what + " at offset " + std::to_string(pos_);
    return false;
  }
  void skipSpace() {
    while (pos_ < s_.size() &&
           (s_[pos_] == ' ' || s_[pos_] == '\n' || s_[pos_] == '\t' || s_[pos_] == '\r'))
      ++pos_;
  }
  bool consume(const char* tok) {
    std::string t(tok);
    if (s_.compare(pos_, t.size(), t) != 0) return false;
    pos_ += t.size();
    return true;
  }
  // Takes everything up to the closing tag, white space included, and decodes the three entities
  // that escape writes. Any other ampersand is kept as it stands.
  bool text(const char* close, std::string* out, std::string* error) {
    size_t e = s_.find(close, pos_);
    if (e == std::string::npos) return fail(error, std::string("missing ") + close);
    std::string raw = s_.substr(pos_, e - pos_);
    pos_ = e + std::string(close).size();
    out->clear();
    for (size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == '&') {
        if (raw.compare(i, 5, "&amp;") == 0) {
          *out += '&';
          // The loop's own ++i adds the fifth character. Decoded output is not scanned again, so
          // "&amp;lt;" becomes "&lt;" and not "<".
          i += 4;
          continue;
        }
        if (raw.compare(i, 4, "&lt;") == 0) {
          *out += '<';
          i += 3;
          continue;
        }
        if (raw.compare(i, 4, "&gt;") == 0) {
          *out += '>';
          i += 3;
          continue;
        }
      }
      *out += raw[i];
    }
    return true;
  }
  // Recurses for nested values. The tokens include their closing bracket, so "<dict>" cannot match
  // "<dict/>". On failure out may already hold the items read so far.
  bool parseValue(PlistValue* out, std::string* error) {
    skipSpace();
    std::string t;
    if (consume("<dict/>")) {
      *out = PlistValue::dict();
      return true;
    }
    if (consume("<array/>")) {
      *out = PlistValue::array();
      return true;
    }
    if (consume("<true/>")) {
      *out = PlistValue::boolean(true);
      return true;
    }
    if (consume("<false/>")) {
      *out = PlistValue::boolean(false);
      return true;
    }
    if (consume("<dict>")) {
      *out = PlistValue::dict();
      for (;;) {
        skipSpace();
        if (consume("</dict>")) return true;
        if (!consume("<key>")) return fail(error, "expected <key>");
        std::string key;
        if (!text("</key>", &key, error)) return false;
        // A placeholder for parseValue to overwrite; the class has no default constructor.
        PlistValue v = PlistValue::boolean(false);
        if (!parseValue(&v, error)) return false;
        out->set(key, std::move(v));
      }
    }
    if (consume("<array>")) {
      *out = PlistValue::array();
      for (;;) {
        skipSpace();
        if (consume("</array>")) return true;
        PlistValue v = PlistValue::boolean(false);
        if (!parseValue(&v, error)) return false;
        out->push(std::move(v));
      }
    }
    if (consume("<string>")) {
      if (!text("</string>", &t, error)) return false;
      *out = PlistValue::string(t);
      return true;
    }
    if (consume("<integer>")) {
      // Text that is not a number becomes 0 here and in the real branch; it is not reported as an
      // error.
      if (!text("</integer>", &t, error)) return false;
      *out = PlistValue::integer(std::atoll(t.c_str()));
      return true;
    }
    if (consume("<real>")) {
      if (!text("</real>", &t, error)) return false;
      *out = PlistValue::real(std::atof(t.c_str()));
      return true;
    }
    return fail(error, "unknown element");
  }

  // A reference, so the text must outlive the Reader; parsePlistXml keeps both within one call.
  const std::string& s_;
  size_t pos_ = 0;
};

}  // namespace

bool parsePlistXml(const std::string& xml, PlistValue* out, std::string* error) {
  Reader r(xml);
  return r.parseDocument(out, error);
}

std::string plistPoint(double a, double b) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "{%.6g,%.6g}", a, b);
  return buf;
}

// For example, 2, 3, 40, 50 gives "{{2,3},{40,50}}".
std::string plistRect(int x, int y, int w, int h) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "{{%d,%d},{%d,%d}}", x, y, w, h);
  return buf;
}

// Braces, commas and spaces are just skipped, so nesting is not checked: "{{2,3},{40,50}}" yields
// 2, 3, 40, 50. Earlier contents of out are dropped first.
bool parseBraceNumbers(const std::string& s, std::vector<double>* out) {
  out->clear();
  const char* p = s.c_str();
  while (*p) {
    if (*p == '-' || *p == '.' || (*p >= '0' && *p <= '9')) {
      char* end = nullptr;
      out->push_back(std::strtod(p, &end));
      p = end;
    } else {
      ++p;
    }
  }
  return !out->empty();
}

}  // namespace assetgen
