/*
 * Turns property-list XML into a tree of Values. parsePlist hands the text to a PlistReader, which
 * pulls tokens one at a time from its tokenizer. readValue picks a case by element name, and
 * readDict and readArray call it again for their members, so nesting in the text becomes recursion
 * here. The caller reads a value's start tag, and the value's own method reads on through its end
 * tag. The first failure sets error_ and returns false through each level, so nothing is read
 * after it.
 */
#include <charconv>
#include <limits>

#include "engine/base/CharConv.h"
#include "engine/formats/Base64.h"
#include "engine/formats/Plist.h"
#include "engine/formats/XmlTokenizer.h"

namespace eng {

namespace {

bool isBlank(std::string_view s) {
  return s.find_first_not_of(" \t\n\r") == std::string_view::npos;
}

// The result is a view into `s`, so the text behind it must outlive it. Blank input gives an empty
// view.
std::string_view trim(std::string_view s) {
  size_t b = s.find_first_not_of(" \t\n\r");
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(" \t\n\r");
  return s.substr(b, e - b + 1);
}

// Limits a quotation in an error message to 24 bytes after trimming, plus "..." when it was cut.
std::string shorten(std::string_view s) {
  s = trim(s);
  return s.size() > 24 ? std::string(s.substr(0, 24)) + "..." : std::string(s);
}

// "YYYY-MM-DDTHH:MM:SSZ", the form property lists store dates in.
bool isIsoDate(std::string_view s) {
  // A 'd' stands for one digit and any other character for itself, 20 in all. Only the shape is
  // tested, not the calendar: "2024-13-01T00:00:00Z" passes, while "2024-1-01T00:00:00Z" fails on
  // its length.
  static constexpr std::string_view kPattern = "dddd-dd-ddTdd:dd:ddZ";
  if (s.size() != kPattern.size()) return false;
  for (size_t i = 0; i < s.size(); ++i) {
    if (kPattern[i] == 'd' ? (s[i] < '0' || s[i] > '9') : s[i] != kPattern[i]) return false;
  }
  return true;
}

class PlistReader {
 public:
  explicit PlistReader(std::string_view xml) : tok_(xml) {}

  // Takes exactly one value between the plist tags: the tag after that value must be the end tag,
  // so two values side by side are refused.
  bool read(Value& out) {
    XmlToken t;
    if (!next(t)) return false;
    if (t.kind != XmlToken::Kind::StartTag || t.name != "plist") {
      return failAt(t.line, "the root element must be <plist>, not <" + t.name + ">");
    }
    if (!nextTag(t, "plist")) return false;
    if (t.kind == XmlToken::Kind::EndTag) return failAt(t.line, "<plist> holds no value");
    if (!readValue(t, out)) return false;
    if (!nextTag(t, "plist")) return false;
    if (t.kind != XmlToken::Kind::EndTag) {
      return failAt(t.line, "<plist> holds more than one value (extra <" + t.name + ">)");
    }
    // Without this extra pull the tokenizer would never run over the text behind the root element.
    if (!next(t)) return false;
    return true;  // the tokenizer has checked that nothing but markup follows
  }

  const std::string& error() const { return error_; }

 private:
  bool next(XmlToken& t) {
    if (tok_.next(t)) return true;
    error_ = tok_.error();
    return false;
  }

  bool failAt(int line, const std::string& message) {
    error_ = "line " + std::to_string(line) + ": " + message;
    return false;
  }

  // The next tag inside container `parent`, skipping white space between elements.
  bool nextTag(XmlToken& t, const std::string& parent) {
    while (true) {
      if (!next(t)) return false;
      if (t.kind != XmlToken::Kind::Text) return true;
      if (!isBlank(t.text)) {
        return failAt(t.line, "unexpected text '" + shorten(t.text) + "' inside <" + parent + ">");
      }
    }
  }

  // The character data of a leaf element whose start tag was just read, up to its end tag.
  bool readLeafText(const XmlToken& start, std::string& text) {
    // A separate token keeps `start` intact for the message below. Text is appended because one
    // element's characters may come as several Text tokens.
    XmlToken t;
    text.clear();
    while (true) {
      if (!next(t)) return false;
      if (t.kind == XmlToken::Kind::Text) {
        text += t.text;
      } else if (t.kind == XmlToken::Kind::EndTag) {
        return true;
      } else {
        return failAt(t.line, "<" + t.name + "> is not allowed inside <" + start.name + ">");
      }
    }
  }

  bool readValue(const XmlToken& start, Value& out) {
    const std::string& n = start.name;
    if (n == "dict") return readDict(out);
    if (n == "array") return readArray(out);
    if (n == "key") return failAt(start.line, "<key> outside a <dict>");
    std::string text;
    if (n == "string") {
      if (!readLeafText(start, text)) return false;
      // Strings keep their white space, unlike the numbers and dates below, which are trimmed.
      out = Value(std::move(text));
      return true;
    }
    if (n == "integer") {
      if (!readLeafText(start, text)) return false;
      std::string_view s = trim(text);
      // std::from_chars rules allow a minus but no plus, so a leading plus is dropped first: "+12"
      // is converted as "12".
      if (!s.empty() && s[0] == '+') s.remove_prefix(1);
      int64_t v = 0;
      auto [end, ec] = eng::fromChars(s.data(), s.data() + s.size(), v);
      // Comparing `end` refuses trailing characters: "12px" stops after "12". A number too long
      // for 64 bits is still well formed, so it passes this test and gets the range message
      // instead.
      if (s.empty() || ec == std::errc::invalid_argument || end != s.data() + s.size()) {
        return failAt(start.line, "<integer> holds '" + shorten(text) + "', not a whole number");
      }
      // Reading into 64 bits lets a value just past the limit be compared: 2147483648 converts and
      // is refused here, while one too big for int64_t is caught through `ec`.
      if (ec == std::errc::result_out_of_range || v < std::numeric_limits<int32_t>::min() ||
          v > std::numeric_limits<int32_t>::max()) {
        return failAt(start.line, "<integer> " + shorten(text) + " is out of the 32-bit range");
      }
      out = Value(static_cast<int>(v));
      return true;
    }
    if (n == "real") {
      if (!readLeafText(start, text)) return false;
      std::string_view s = trim(text);
      if (!s.empty() && s[0] == '+') s.remove_prefix(1);
      double v = 0;
      auto [end, ec] = eng::fromChars(s.data(), s.data() + s.size(), v);
      if (s.empty() || ec == std::errc::invalid_argument || end != s.data() + s.size()) {
        return failAt(start.line, "<real> holds '" + shorten(text) + "', not a number");
      }
      // A well-formed number beyond what a double can hold, such as 1e999, ends here and not in
      // the message above.
      if (ec == std::errc::result_out_of_range) {
        return failAt(start.line, "<real> " + shorten(text) + " is out of range");
      }
      out = Value(v);
      return true;
    }
    if (n == "true" || n == "false") {
      if (!readLeafText(start, text)) return false;
      if (!isBlank(text)) return failAt(start.line, "<" + n + "> must be empty");
      out = Value(n == "true");
      return true;
    }
    if (n == "date") {
      if (!readLeafText(start, text)) return false;
      std::string_view s = trim(text);
      if (!isIsoDate(s)) {
        return failAt(start.line, "<date> '" + shorten(text) + "' is not YYYY-MM-DDTHH:MM:SSZ");
      }
      out = Value(std::string(s));
      return true;
    }
    if (n == "data") {
      if (!readLeafText(start, text)) return false;
      std::string compact;
      for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') compact += c;
      }
      // The decoding is only a check: `bytes` is dropped and the compact base64 text becomes the
      // value.
      std::vector<uint8_t> bytes;
      std::string why;
      if (!base64Decode(compact, bytes, why)) return failAt(start.line, "<data>: " + why);
      out = Value(std::move(compact));
      return true;
    }
    return failAt(start.line, "unknown element <" + n + ">");
  }

  bool readDict(Value& out) {
    ValueMap map;
    XmlToken t;
    while (true) {
      if (!nextTag(t, "dict")) return false;
      if (t.kind == XmlToken::Kind::EndTag) break;
      if (t.name != "key") return failAt(t.line, "<dict> expects a <key>, found <" + t.name + ">");
      // Kept because `t` moves on to the value's tag, while later messages about this key must
      // still point at its own line.
      int keyLine = t.line;
      std::string key;
      if (!readLeafText(t, key)) return false;
      if (!nextTag(t, "dict")) return false;
      if (t.kind == XmlToken::Kind::EndTag) {
        return failAt(keyLine, "key '" + shorten(key) + "' has no value");
      }
      // Two keys in a row mean that the first has no value; the same gap before the closing tag is
      // caught above.
      if (t.name == "key") return failAt(t.line, "key '" + shorten(key) + "' has no value");
      Value v;
      if (!readValue(t, v)) return false;
      // emplace keeps the first entry and reports the second. It is given a copy of `key`, so the
      // message can still quote it.
      if (!map.emplace(key, std::move(v)).second) {
        return failAt(keyLine, "duplicate key '" + shorten(key) + "'");
      }
    }
    out = Value(std::move(map));
    return true;
  }

  bool readArray(Value& out) {
    ValueVector list;
    XmlToken t;
    while (true) {
      if (!nextTag(t, "array")) return false;
      if (t.kind == XmlToken::Kind::EndTag) break;
      Value v;
      if (!readValue(t, v)) return false;
      list.push_back(std::move(v));
    }
    out = Value(std::move(list));
    return true;
  }

  XmlTokenizer tok_;
  std::string error_;
};

}  // namespace

bool parsePlist(std::string_view xml, Value& out, std::string& error) {
  out = Value();
  PlistReader reader(xml);
  // Built apart from `out`, which therefore receives either a complete tree or nothing.
  Value v;
  if (!reader.read(v)) {
    error = reader.error();
    return false;
  }
  out = std::move(v);
  return true;
}

}  // namespace eng
