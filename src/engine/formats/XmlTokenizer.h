#pragma once
// A small strict XML tokenizer for the game's data files. It checks well-formedness as it goes:
// one root element, matching end tags, quoted and unique attributes, known entities, valid UTF-8
// and no stray text outside the root. The prolog (XML declaration, one DOCTYPE without an
// internal subset), comments and processing instructions are skipped. Every error names its
// line: "line 12: ...".

#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct XmlAttribute {
  std::string name;
  std::string value;
};

struct XmlToken {
  enum class Kind { StartTag, EndTag, Text, End };
  Kind kind = Kind::End;
  std::string name;  // tags
  std::string text;  // Text: character data with entities and CDATA resolved
  std::vector<XmlAttribute> attributes;
  bool selfClosing = false;  // StartTag written as <a/>: its EndTag follows at once
  int line = 1;
};

class XmlTokenizer {
 public:
  // Elements nested deeper than this are refused, so hostile input cannot exhaust the stack of
  // a recursive reader.
  static constexpr int kMaxDepth = 256;

  explicit XmlTokenizer(std::string_view input) : in_(input) {}

  // The next token. Text comes only from inside the root element, merged across comments and
  // CDATA sections. False on malformed input, with error() set; End repeats once reached.
  bool next(XmlToken& token);
  const std::string& error() const { return error_; }

 private:
  struct Open {
    std::string name;
    int line;
  };

  bool fail(const std::string& message);
  bool failAt(int line, const std::string& message);
  bool startsWith(std::string_view s) const { return in_.substr(pos_).starts_with(s); }
  bool atEnd() const { return pos_ >= in_.size(); }
  char peek() const { return in_[pos_]; }
  void advance(size_t n);
  void skipSpaces();

  bool checkEncoding();
  bool readName(std::string& out);
  bool readEntity(std::string& out);
  bool skipProcessingInstruction();
  bool skipComment();
  bool skipDoctype();
  bool readStartTag(XmlToken& token);
  bool readEndTag(XmlToken& token);
  bool readText(XmlToken& token);
  bool readAttributes(std::vector<XmlAttribute>& attributes, bool inDeclaration);

  std::string_view in_;
  size_t pos_ = 0;
  int line_ = 1;
  size_t docStart_ = 0;  // after a byte-order mark
  bool checked_ = false;
  bool failed_ = false;
  bool done_ = false;
  bool rootSeen_ = false;
  bool doctypeSeen_ = false;
  bool pendingEnd_ = false;
  std::vector<Open> open_;
  std::string error_;
};

}  // namespace eng
