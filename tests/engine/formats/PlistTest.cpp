/*
 * Covers the property list reader and writer together with the base64 and compression helpers.
 * Reader tests go from text to a value tree, or to an error that begins with the line number.
 * Writer tests go back the other way and compare the tree read again with the one written. Damaged
 * input is tried by hand-made cases, by cutting a document at each length and by random byte
 * changes; each time the reader must return either a tree or an error.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Random.h"
#include "engine/formats/Base64.h"
#include "engine/formats/Compression.h"
#include "engine/formats/Plist.h"

namespace {

std::string wrap(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body +
         "\n</plist>\n";
}

eng::Value parseOk(const std::string& xml) {
  eng::Value v;
  std::string error;
  EXPECT_TRUE(eng::parsePlist(xml, v, error)) << error << "\n" << xml;
  return v;
}

// Also checks that a refusal leaves the output null, so half a tree never reaches the caller in
// the cases run through here.
std::string parseError(const std::string& xml) {
  eng::Value v;
  std::string error;
  EXPECT_FALSE(eng::parsePlist(xml, v, error)) << xml;
  EXPECT_TRUE(v.isNull());
  return error;
}

}  // namespace

TEST(Plist, ReadsEveryValueType) {
  eng::Value v = parseOk(wrap(R"(<dict>
  <key>name</key><string>ice &amp; fire &lt;3&gt; &quot;q&quot; &apos;a&apos; &#65;&#x42;&#x20AC;</string>
  <key>empty</key><string/>
  <key>count</key><integer>-42</integer>
  <key>big</key><integer>+2147483647</integer>
  <key>scale</key><real> 1.5e2 </real>
  <key>nan</key><real>nan</real>
  <key>yes</key><true/>
  <key>no</key><false></false>
  <key>when</key><date>2024-05-01T12:30:00Z</date>
  <key>blob</key><data>
    SGVs
    bG8=
  </data>
  <key>list</key><array><integer>1</integer><array/><dict/></array>
  <key>raw</key><string><![CDATA[a <b> & c]]><!-- skipped --> d</string>
</dict>)"));
  // The three references at the end give A, B and the euro sign, the last as three UTF-8 bytes.
  EXPECT_EQ(v["name"].asString(), "ice & fire <3> \"q\" 'a' AB\xE2\x82\xAC");
  // An empty element is an empty string, not null.
  EXPECT_EQ(v["empty"], eng::Value(""));
  EXPECT_EQ(v["count"], eng::Value(-42));
  EXPECT_EQ(v["big"], eng::Value(2147483647));
  EXPECT_EQ(v["scale"], eng::Value(150.0));
  EXPECT_TRUE(std::isnan(v["nan"].asDouble()));
  EXPECT_EQ(v["yes"], eng::Value(true));
  EXPECT_EQ(v["no"], eng::Value(false));
  EXPECT_EQ(v["when"].asString(), "2024-05-01T12:30:00Z");
  // Data stays base64 text in the tree: the line breaks and indentation are removed, but the bytes
  // are not decoded.
  EXPECT_EQ(v["blob"].asString(), "SGVsbG8=");
  ASSERT_EQ(v["list"].size(), 3u);
  EXPECT_TRUE(v["list"].at(1).isVector());
  EXPECT_TRUE(v["list"].at(2).isMap());
  // The CDATA part and the text after the comment are joined into one string, with the comment
  // left out and the blank before d kept.
  EXPECT_EQ(v["raw"].asString(), "a <b> & c d");
}

TEST(Plist, LineEndingsAndByteOrderMarkAreAccepted) {
  eng::Value v =
      parseOk("\xEF\xBB\xBF<plist>\r\n<array>\r\n<string>a\r\nb\rc</string></array></plist>");
  // Both CR LF and a lone CR are read as one newline, as XML requires.
  EXPECT_EQ(v.at(0).asString(), "a\nb\nc");
}

TEST(Plist, MalformedInputIsRefusedWithLineAndReason) {
  struct Case {
    std::string xml;
    const char* message;
  };
  // Messages are matched by part of their text, so the line number is checked only where a case
  // includes it. Some inputs sit right at an edge: 2147483648 is one more than the largest 32-bit
  // integer, 1e999 is beyond a double, and D800 is half of a surrogate pair, not a character. C3
  // 28 is a two-byte UTF-8 lead without its second byte, and E0 80 AF spells a slash in three
  // bytes where one is enough.
  const Case cases[] = {
      {"", "line 1: the document has no root element"},
      {"<plist>\n<string>a</strin>\n</plist>", "line 2: </strin> does not close <string>"},
      {"<plist>\n<dict>\n<key>a</key>\n</dict>\n</plist>", "line 3: key 'a' has no value"},
      {"<plist>\n<dict>\n<key>a</key><true/><key>a</key><false/></dict></plist>",
       "line 3: duplicate key 'a'"},
      {"<plist><dict><string>x</string></dict></plist>", "<dict> expects a <key>"},
      {"<plist><array>\n<integer>12x</integer></array></plist>", "line 2: <integer> holds '12x'"},
      {"<plist><integer>2147483648</integer></plist>", "out of the 32-bit range"},
      {"<plist><integer></integer></plist>", "not a whole number"},
      {"<plist><real>1.5.2</real></plist>", "not a number"},
      {"<plist><real>1e999</real></plist>", "out of range"},
      {"<plist><true>yes</true></plist>", "<true> must be empty"},
      {"<plist><date>yesterday</date></plist>", "<date> 'yesterday'"},
      {"<plist><data>SGV$</data></plist>", "<data>: base64: invalid character"},
      {"<plist><string>a<b/></string></plist>", "<b> is not allowed inside <string>"},
      {"<plist><array>text</array></plist>", "unexpected text 'text' inside <array>"},
      {"<plist><float>1</float></plist>", "unknown element <float>"},
      {"<plist><key>k</key></plist>", "<key> outside a <dict>"},
      {"<plist></plist>", "<plist> holds no value"},
      {"<plist><true/><false/></plist>", "holds more than one value"},
      {"<dict></dict>", "the root element must be <plist>"},
      {"<plist><string>a &nbsp; b</string></plist>", "unknown entity &nbsp;"},
      {"<plist><string>a & b</string></plist>", "'&' must start an entity"},
      {"<plist><string>&#0;</string></plist>", "not a character XML allows"},
      {"<plist><string>&#xD800;</string></plist>", "not a character XML allows"},
      {"<plist><string>&#12a;</string></plist>", "malformed character reference"},
      {"<plist><string>]]></string></plist>", "']]>' is not allowed"},
      {"<plist><string>a\x01</string></plist>", "invalid character (byte 0x01)"},
      {"<plist>\n\n<string>\xC3\x28</string></plist>", "line 3: invalid character (byte 0xC3)"},
      {"<plist><string>\xE0\x80\xAF</string></plist>", "invalid character"},  // overlong '/'
      {"<plist><true/></plist><plist/>", "a second root element <plist>"},
      {"<plist><true/></plist> tail", "text outside the root element"},
      {"<plist><string>abc", "the document ends inside <string>"},
      {"<plist a=1><true/></plist>", "must be quoted"},
      {"<plist a='1' a='2'><true/></plist>", "duplicate attribute 'a'"},
      {"<plist a='1'b='2'><true/></plist>", "separated by spaces"},
      {"<plist a='<'><true/></plist>", "'<' inside the value"},
      {"<?xml version=\"1.0\" encoding=\"UTF-16\"?><plist/>", "unsupported encoding 'UTF-16'"},
      {"<?xml encoding=\"UTF-8\"?><plist/>", "needs version"},
      {" <?xml version=\"1.0\"?><plist/>", "may only stand at the very start"},
      {"<!DOCTYPE plist [<!ENTITY x 'y'>]><plist/>", "internal subsets are not supported"},
      {"<!-- a -- b --><plist/>", "'--' inside a comment"},
      {"<plist><!-- open", "unterminated comment"},
      {"<plist><string><![CDATA[x</string></plist>", "unterminated CDATA"},
      {"</plist>", "closes nothing"},
      {"<plist/ >", "'/' must be followed by '>'"},
  };
  for (const auto& c : cases) {
    std::string error = parseError(c.xml);
    EXPECT_NE(error.find(c.message), std::string::npos)
        << "input: " << c.xml << "\nerror: " << error << "\nwanted: " << c.message;
  }
}

TEST(Plist, DeepNestingIsRefusedNotOverflowed) {
  // None of the arrays is closed, so the depth limit has to answer while the tags are being
  // opened. A reader that went one call deeper for each level without a limit could run out of
  // stack.
  std::string xml = "<plist>";
  for (int i = 0; i < 100000; ++i) xml += "<array>";
  EXPECT_NE(parseError(xml).find("nest deeper than"), std::string::npos);
}

TEST(Plist, TruncatedAndMutatedDocumentsFailCleanly) {
  const std::string doc = wrap(
      "<dict><key>frames</key><dict><key>a&amp;b</key><array><real>1.5</real><true/>"
      "<string>x</string></array></dict><key>n</key><integer>7</integer></dict>");
  // The 8 is the length of the closing tag. Only a newline follows it, so a cut from there on
  // would still be a complete document and must stay out of the loop.
  const size_t complete = doc.find("</plist>") + 8;
  // The returned text is not needed here: the helper itself checks that each cut is refused and
  // leaves no tree.
  for (size_t n = 0; n < complete; ++n) parseError(doc.substr(0, n));

  // Random byte changes: each result is either refused with a message or a valid tree.
  eng::Random::global().seed(2024);
  auto& rnd = eng::Random::global();
  for (int round = 0; round < 3000; ++round) {
    std::string bad = doc;
    // One to four edits. Two of them may hit the same byte or put back the old value, which is why
    // a successful parse is allowed.
    int edits = 1 + rnd.below(4);
    for (int e = 0; e < edits; ++e) {
      size_t at = static_cast<size_t>(rnd.below(static_cast<int32_t>(bad.size())));
      bad[at] = static_cast<char>(rnd.below(256));
    }
    eng::Value v;
    std::string error;
    if (!eng::parsePlist(bad, v, error)) {
      // Searching backwards from position 0 can match only at the very start, so this asks whether
      // the error begins with the line number.
      EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
    }
  }
}

TEST(Plist, WriterOutputReadsBackToTheSameTree) {
  eng::ValueMap inner;
  // The carriage return at the end has to be written as a character reference; left raw, it would
  // be read back as a newline and the trees would differ.
  inner["text"] = "a < b & c > d\ttab\nline \"q\" 'a' \xE2\x82\xAC\r";
  inner["neg"] = -7;
  inner["tenth"] = 0.1;
  // The largest finite double: rounding it up while printing would push it out of range on the way
  // back.
  inner["huge"] = 1.7976931348623157e308;
  // Infinity has to survive the round trip as well, although a finite number that is too large is
  // refused by the reader.
  inner["inf"] = HUGE_VAL;
  inner["ninf"] = -HUGE_VAL;
  inner["flag"] = false;
  inner["empty"] = "";
  eng::ValueMap root;
  root["inner"] = eng::Value(inner);
  root["list"] = eng::ValueVector{1, 2.5, "x", eng::ValueVector{}, eng::ValueMap{}};
  std::string xml, error;
  ASSERT_TRUE(eng::writePlist(eng::Value(root), xml, error)) << error;
  // The writer must choose the short form, not the 17 digits that show the binary error of 0.1.
  EXPECT_NE(xml.find("<real>0.1</real>"), std::string::npos);
  EXPECT_EQ(parseOk(xml), eng::Value(root));

  // NaN is not equal to itself, so it is written alone and checked with isnan instead of being
  // part of the tree compared above.
  eng::Value nan = parseOk([&] {
    std::string t;
    EXPECT_TRUE(eng::writePlist(eng::Value(std::nan("")), t, error));
    return t;
  }());
  EXPECT_TRUE(std::isnan(nan.asDouble()));
}

TEST(Plist, WriterRefusesWhatXmlCannotCarry) {
  struct Case {
    eng::Value value;
    const char* message;
  };
  eng::ValueMap withNull;
  withNull["frames"] = eng::ValueMap{{"a.png", eng::Value()}};
  eng::ValueMap badKey;
  badKey[std::string("k\x02")] = 1;
  // The error names the place of the bad value: keys and array positions joined by slashes, or
  // (root) for the value itself. In the third case the text at position 1 is at fault, and in the
  // fourth the key is, not its value.
  const Case cases[] = {
      {eng::Value(), "'(root)' is null"},
      {eng::Value(withNull), "'frames/a.png' is null"},
      {eng::Value(eng::ValueVector{"ok", "bell\x07"}), "the text at '1'"},
      {eng::Value(badKey), "the text at 'k\x02'"},
      {eng::Value(std::string("\xFF")), "cannot carry"},
  };
  for (const auto& c : cases) {
    std::string out, error;
    EXPECT_FALSE(eng::writePlist(c.value, out, error));
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
}

TEST(Base64, EncodesAndRefusesBadText) {
  // Lengths from 0 to 6 go twice through each remainder of three: one byte left over needs two
  // padding signs, two bytes need one, and a full group needs none.
  const std::string words[] = {"", "f", "fo", "foo", "foob", "fooba", "foobar"};
  const std::string coded[] = {"", "Zg==", "Zm8=", "Zm9v", "Zm9vYg==", "Zm9vYmE=", "Zm9vYmFy"};
  for (int i = 0; i < 7; ++i) {
    std::vector<uint8_t> bytes(words[i].begin(), words[i].end());
    EXPECT_EQ(eng::base64Encode(bytes), coded[i]);
    std::vector<uint8_t> back;
    std::string error;
    ASSERT_TRUE(eng::base64Decode(coded[i], back, error)) << error;
    EXPECT_EQ(back, bytes);
  }
  std::vector<uint8_t> out;
  std::string error;
  EXPECT_TRUE(eng::base64Decode("Zm9v\nYg", out, error));  // unpadded end, wrapped
  // Zm9v gives three bytes and the unpadded Yg one more.
  EXPECT_EQ(out.size(), 4u);
  // A single left-over character carries 6 bits, too few for a byte. The others have too little or
  // too much padding, padding in front, text after the padding, or a character outside the
  // alphabet.
  for (const char* bad : {"Z", "Zm9vY", "Zg=", "Zg===", "=Zg=", "Zg==Zg==", "Zm9v!"}) {
    EXPECT_FALSE(eng::base64Decode(bad, out, error)) << bad;
  }
}

TEST(Compression, InflateChecksLimitsAndDamage) {
  std::vector<uint8_t> data(5000, 'a');
  for (auto kind : {eng::CompressedStream::Zlib, eng::CompressedStream::Gzip}) {
    auto packed = eng::deflateBytes(data.data(), data.size(), kind);
    std::vector<uint8_t> out;
    std::string error;
    ASSERT_TRUE(eng::inflateBytes(packed.data(), packed.size(), 1 << 20, out, error)) << error;
    EXPECT_EQ(out, data);
    // The limit is one byte below the real size; the successful call above had plenty of room.
    EXPECT_FALSE(eng::inflateBytes(packed.data(), packed.size(), 4999, out, error));
    EXPECT_NE(error.find("beyond the limit"), std::string::npos);
    // The missing byte belongs to the checksum part at the end of the stream, so the data alone
    // being complete is not enough. Passing a smaller size leaves packed whole for the next step.
    EXPECT_FALSE(eng::inflateBytes(packed.data(), packed.size() - 1, 1 << 20, out, error));
    EXPECT_NE(error.find("ends early"), std::string::npos);
    // Comes last because it changes the buffer: a sound stream followed by one extra byte is
    // refused too.
    packed.push_back(0);
    EXPECT_FALSE(eng::inflateBytes(packed.data(), packed.size(), 1 << 20, out, error));
    EXPECT_NE(error.find("stray bytes"), std::string::npos);
  }
}
