/*
 * Turns XML text into a stream of start tags, end tags and text, one token per call of next(). The
 * first call validates the encoding of the whole input, so the scanners after it can work byte by
 * byte. The cursor pos_ and the line counter move forward together, and the stack open_ tells
 * next() whether it is outside the root, where only markup and spaces may stand, or inside it. An
 * error sets failed_, and later calls then return false. The input is held as a view, so its
 * buffer must outlive the tokenizer.
 */
#include "engine/formats/XmlTokenizer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "engine/formats/XmlText.h"

namespace eng {

namespace {

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
// Bytes from 0x80 up pass as part of a name, so non-ASCII letters are accepted without decoding;
// checkEncoding has already proved them valid UTF-8.
bool isNameStart(char c) {
  auto u = static_cast<unsigned char>(c);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || u >= 0x80;
}
bool isNameChar(char c) {
  return isNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// A short quote of the input for messages.
std::string excerpt(std::string_view s) {
  std::string out;
  for (char c : s.substr(0, 20)) {
    if (c == '\n' || c == '\r') break;
    out += c;
  }
  return out;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

}  // namespace

bool XmlTokenizer::fail(const std::string& message) {
  return failAt(line_, message);
}

// Returns false so that a reader can record the error and leave in one statement. Readers pass a
// saved line when the start of a construct says more than the place where the scan stopped.
bool XmlTokenizer::failAt(int line, const std::string& message) {
  failed_ = true;
  error_ = "line " + std::to_string(line) + ": " + message;
  return false;
}

// Clamps n to what is left and counts the line feeds it passes. A step that may cross a line feed
// must go through here, or later messages name the wrong line.
void XmlTokenizer::advance(size_t n) {
  n = std::min(n, in_.size() - pos_);
  line_ += static_cast<int>(std::count(in_.begin() + pos_, in_.begin() + pos_ + n, '\n'));
  pos_ += n;
}

void XmlTokenizer::skipSpaces() {
  while (!atEnd() && isSpace(peek())) advance(1);
}

bool XmlTokenizer::checkEncoding() {
  checked_ = true;
  // docStart_ moves past the byte-order mark too, so an XML declaration after it still counts as
  // standing at the start.
  if (in_.starts_with("\xEF\xBB\xBF")) pos_ = docStart_ = 3;
  size_t bad = findInvalidXmlChar(in_.substr(pos_));
  if (bad == std::string_view::npos) return true;
  bad += pos_;
  // line_ has not moved yet, so the line is counted from the start of the input.
  int line = 1 + static_cast<int>(std::count(in_.begin(), in_.begin() + bad, '\n'));
  char code[8];
  std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned char>(in_[bad]));
  return failAt(
      line, std::string("invalid character (byte ") + code + "): not UTF-8 or not allowed in XML");
}

bool XmlTokenizer::readName(std::string& out) {
  if (atEnd() || !isNameStart(peek())) {
    return fail(atEnd() ? "a name is missing at the end of the document"
                        : "a name is expected at '" + excerpt(in_.substr(pos_)) + "'");
  }
  // Names hold no line feeds, so pos_ can move without advance().
  size_t start = pos_;
  while (!atEnd() && isNameChar(peek())) ++pos_;
  out.assign(in_.substr(start, pos_ - start));
  return true;
}

bool XmlTokenizer::readEntity(std::string& out) {
  // At '&'.
  size_t semi = in_.find(';', pos_);
  // The limit of 12 keeps a stray '&' from pairing with a ';' far away. In "&#x1F600;" the
  // distance is 8.
  if (semi == std::string_view::npos || semi - pos_ > 12) {
    return fail("'&' must start an entity such as &amp; (found '" + excerpt(in_.substr(pos_)) +
                "')");
  }
  std::string_view ref = in_.substr(pos_ + 1, semi - pos_ - 1);
  if (ref == "lt") {
    out += '<';
  } else if (ref == "gt") {
    out += '>';
  } else if (ref == "amp") {
    out += '&';
  } else if (ref == "quot") {
    out += '"';
  } else if (ref == "apos") {
    out += '\'';
  } else if (ref.size() >= 2 && ref[0] == '#') {
    bool hex = ref[1] == 'x';
    std::string_view digits = ref.substr(hex ? 2 : 1);
    if (digits.empty()) return fail("empty character reference &" + std::string(ref) + ";");
    uint32_t v = 0;
    for (char c : digits) {
      int d = c >= '0' && c <= '9'          ? c - '0'
              : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
              : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                            : -1;
      if (d < 0) return fail("malformed character reference &" + std::string(ref) + ";");
      v = v * (hex ? 16 : 10) + static_cast<uint32_t>(d);
      // Stopping here keeps v from overflowing on long digit runs; isXmlChar then refuses the
      // value.
      if (v > 0x10FFFF) break;
    }
    if (!isXmlChar(v)) {
      return fail("character reference &" + std::string(ref) + "; is not a character XML allows");
    }
    // The result goes straight into the output and is not scanned again: &#60; yields a '<' that
    // is data, and &#13; keeps a carriage return that readText would turn into a line feed if it
    // stood literally.
    appendUtf8(out, v);
  } else {
    return fail("unknown entity &" + std::string(ref) + ";");
  }
  advance(semi + 1 - pos_);
  return true;
}

bool XmlTokenizer::skipProcessingInstruction() {
  // At "<?".
  int line = line_;
  bool atStart = pos_ == docStart_;
  advance(2);
  std::string target;
  if (!readName(target)) return false;
  if (equalsNoCase(target, "xml")) {
    // Another spelling, such as "XML", is refused, and so is a declaration after even one space.
    if (target != "xml" || !atStart) {
      return failAt(line, "the XML declaration may only stand at the very start");
    }
    std::vector<XmlAttribute> attrs;
    if (!readAttributes(attrs, true)) return false;
    // readAttributes stops at '?' without consuming it, so the closing "?>" is checked here.
    if (!startsWith("?>")) return fail("the XML declaration must end with '?>'");
    advance(2);
    bool version = false;
    for (const auto& a : attrs) {
      if (a.name == "version") {
        version = a.value.starts_with("1.");
      } else if (a.name == "encoding") {
        if (!equalsNoCase(a.value, "UTF-8")) {
          return failAt(line, "unsupported encoding '" + a.value + "' (only UTF-8 is read)");
        }
      } else if (a.name != "standalone") {
        return failAt(line, "unknown item '" + a.name + "' in the XML declaration");
      }
    }
    if (!version) return failAt(line, "the XML declaration needs version=\"1.x\"");
    return true;
  }
  size_t end = in_.find("?>", pos_);
  if (end == std::string_view::npos) return failAt(line, "unterminated processing instruction");
  advance(end + 2 - pos_);
  return true;
}

bool XmlTokenizer::skipComment() {
  // At "<!--".
  int line = line_;
  // The search starts after the four opening characters, so "<!-->" does not close itself. The
  // first "--" found must belong to "-->", hence "--->" is refused too.
  size_t end = in_.find("--", pos_ + 4);
  if (end == std::string_view::npos) return failAt(line, "unterminated comment");
  if (end + 2 >= in_.size() || in_[end + 2] != '>') {
    // Moves to the dashes so that the error names their line, not the comment's first.
    advance(end - pos_);
    return fail("'--' inside a comment");
  }
  advance(end + 3 - pos_);
  return true;
}

bool XmlTokenizer::skipDoctype() {
  // At "<!DOCTYPE".
  int line = line_;
  if (rootSeen_ || doctypeSeen_) return fail("a DOCTYPE may only stand once, before the root");
  doctypeSeen_ = true;
  advance(9);
  // While quote is set, '>', '<' and '[' are plain characters of a quoted identifier; only the
  // same quote mark ends it.
  char quote = 0;
  while (!atEnd()) {
    char c = peek();
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '[') {
      return fail("DOCTYPE internal subsets are not supported");
    } else if (c == '<') {
      return fail("'<' inside the DOCTYPE");
    } else if (c == '>') {
      advance(1);
      return true;
    }
    advance(1);
  }
  return failAt(line, "unterminated DOCTYPE");
}

// Reads attributes up to, but not past, the '>' or '/' (or '?' in a declaration); the caller
// checks what closes the tag.
bool XmlTokenizer::readAttributes(std::vector<XmlAttribute>& attributes, bool inDeclaration) {
  while (true) {
    size_t before = pos_;
    skipSpaces();
    if (atEnd()) return fail("the document ends inside a tag");
    char c = peek();
    if (c == '>' || c == '/' || (inDeclaration && c == '?')) return true;
    // No space was skipped, so this attribute touches what came before it, as in a="1"b="2".
    if (pos_ == before) {
      return fail("attributes must be separated by spaces at '" + excerpt(in_.substr(pos_)) + "'");
    }
    XmlAttribute attr;
    if (!readName(attr.name)) return false;
    for (const auto& a : attributes) {
      if (a.name == attr.name) return fail("duplicate attribute '" + attr.name + "'");
    }
    skipSpaces();
    if (atEnd() || peek() != '=') return fail("attribute '" + attr.name + "' has no '=' value");
    advance(1);
    skipSpaces();
    if (atEnd() || (peek() != '"' && peek() != '\'')) {
      return fail("the value of attribute '" + attr.name + "' must be quoted");
    }
    char quote = peek();
    advance(1);
    while (true) {
      if (atEnd()) return fail("unterminated value of attribute '" + attr.name + "'");
      char v = peek();
      if (v == quote) break;
      if (v == '<') return fail("'<' inside the value of attribute '" + attr.name + "'");
      if (v == '&') {
        // readEntity has already moved past the ';', and its output bypasses the space conversion
        // below, so &#10; stays a line feed.
        if (!readEntity(attr.value)) return false;
        continue;
      }
      // Attribute values read line breaks and tabs as spaces.
      attr.value += isSpace(v) ? ' ' : v;
      // CR LF gives one space: this step passes the CR and the next one the LF.
      if (v == '\r' && pos_ + 1 < in_.size() && in_[pos_ + 1] == '\n') advance(1);
      advance(1);
    }
    advance(1);
    attributes.push_back(std::move(attr));
  }
}

bool XmlTokenizer::readStartTag(XmlToken& token) {
  token = XmlToken{};
  token.kind = XmlToken::Kind::StartTag;
  token.line = line_;
  advance(1);
  if (!readName(token.name)) return false;
  if (rootSeen_ && open_.empty()) return fail("a second root element <" + token.name + ">");
  if (!readAttributes(token.attributes, false)) return false;
  if (startsWith("/>")) {
    token.selfClosing = true;
    advance(2);
  } else if (startsWith(">")) {
    advance(1);
  } else {
    return fail("'/' must be followed by '>' in <" + token.name + ">");
  }
  // open_ holds only the ancestors at this point, so 256 levels are accepted and the 257th fails.
  if (static_cast<int>(open_.size()) >= kMaxDepth) {
    return fail("elements nest deeper than " + std::to_string(kMaxDepth));
  }
  rootSeen_ = true;
  // A self-closing element is pushed as well; next() pops it when it delivers the matching end
  // tag.
  open_.push_back({token.name, token.line});
  pendingEnd_ = token.selfClosing;
  return true;
}

bool XmlTokenizer::readEndTag(XmlToken& token) {
  token = XmlToken{};
  token.kind = XmlToken::Kind::EndTag;
  token.line = line_;
  advance(2);
  if (!readName(token.name)) return false;
  skipSpaces();
  if (atEnd() || peek() != '>') return fail("malformed end tag </" + token.name + ">");
  advance(1);
  if (open_.empty()) return fail("</" + token.name + "> closes nothing");
  if (open_.back().name != token.name) {
    return fail("</" + token.name + "> does not close <" + open_.back().name +
                "> (opened at line " + std::to_string(open_.back().line) + ")");
  }
  open_.pop_back();
  return true;
}

// Gathers one run of character data up to the next tag or the end of input. The run may be empty,
// for instance when only comments stood there; it still returns true and leaves that case to
// next().
bool XmlTokenizer::readText(XmlToken& token) {
  token = XmlToken{};
  token.kind = XmlToken::Kind::Text;
  token.line = line_;
  std::string& text = token.text;
  while (!atEnd()) {
    char c = peek();
    if (c == '<') {
      if (startsWith("<![CDATA[")) {
        int line = line_;
        size_t end = in_.find("]]>", pos_ + 9);
        if (end == std::string_view::npos) return failAt(line, "unterminated CDATA section");
        std::string_view body = in_.substr(pos_ + 9, end - pos_ - 9);
        for (size_t i = 0; i < body.size(); ++i) {
          if (body[i] == '\r') {
            text += '\n';
            if (i + 1 < body.size() && body[i + 1] == '\n') ++i;
          } else {
            text += body[i];
          }
        }
        advance(end + 3 - pos_);
      } else if (startsWith("<!--")) {
        if (!skipComment()) return false;
      } else if (startsWith("<?")) {
        if (!skipProcessingInstruction()) return false;
      } else {
        break;
      }
    } else if (c == '&') {
      if (!readEntity(text)) return false;
    } else if (c == ']' && startsWith("]]>")) {
      return fail("']]>' is not allowed in text");
    } else if (c == '\r') {
      // Line ends read as a single line feed, whatever the file uses.
      text += '\n';
      advance(pos_ + 1 < in_.size() && in_[pos_ + 1] == '\n' ? 2 : 1);
    } else {
      text += c;
      advance(1);
    }
  }
  return true;
}

bool XmlTokenizer::next(XmlToken& token) {
  if (failed_) return false;
  if (!checked_ && !checkEncoding()) return false;
  // For <a/> the end tag is built from the top of open_ and pos_ does not move. This must come
  // before the loop: the element is still on open_, so the input after it would be read as its
  // content.
  if (pendingEnd_) {
    pendingEnd_ = false;
    token.kind = XmlToken::Kind::EndTag;
    token.text.clear();
    token.attributes.clear();
    token.selfClosing = false;
    token.name = open_.back().name;
    token.line = open_.back().line;
    open_.pop_back();
    return true;
  }
  while (!done_) {
    if (open_.empty()) {
      // Prolog or epilog: only markup and white space.
      skipSpaces();
      if (atEnd()) {
        if (!rootSeen_) return fail("the document has no root element");
        // Later calls skip the loop and return End again.
        done_ = true;
        break;
      }
      if (startsWith("<?")) {
        if (!skipProcessingInstruction()) return false;
      } else if (startsWith("<!--")) {
        if (!skipComment()) return false;
      } else if (startsWith("<!DOCTYPE")) {
        if (!skipDoctype()) return false;
      } else if (startsWith("</")) {
        XmlToken end;
        return readEndTag(end);  // fails: nothing is open
      } else if (startsWith("<!")) {
        return fail("unexpected markup '" + excerpt(in_.substr(pos_)) + "'");
      } else if (peek() == '<') {
        if (rootSeen_) {
          advance(1);
          std::string name;
          readName(name);
          return fail("a second root element <" + name + ">");
        }
        return readStartTag(token);
      } else {
        return fail("text outside the root element: '" + excerpt(in_.substr(pos_)) + "'");
      }
      continue;
    }
    if (atEnd()) {
      return fail("the document ends inside <" + open_.back().name + "> (opened at line " +
                  std::to_string(open_.back().line) + ")");
    }
    if (startsWith("</")) return readEndTag(token);
    // CDATA, comments and processing instructions fall through to readText, so the text around
    // them arrives as one token.
    if (peek() == '<' && !startsWith("<![CDATA[") && !startsWith("<!--") && !startsWith("<?")) {
      if (startsWith("<!")) return fail("unexpected markup '" + excerpt(in_.substr(pos_)) + "'");
      return readStartTag(token);
    }
    if (!readText(token)) return false;
    // White space between tags is not empty text: it is delivered like other text.
    if (!token.text.empty()) return true;
    // Only comments or processing instructions: look again.
  }
  token = XmlToken{};
  token.kind = XmlToken::Kind::End;
  token.line = line_;
  return true;
}

}  // namespace eng
