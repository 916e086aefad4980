#include "game/bridge/Utf16.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(Utf16, RoundTripsEveryPlane) {
  const std::string samples[] = {
      "", "plain", "Zo\u00eb", "\u2713 \u20AC", "\U0001F388\U0010FFFF", std::string("a\0b", 3)};
  for (const std::string& s : samples) EXPECT_EQ(utf16ToUtf8(utf8ToUtf16(s)), s) << s;
  EXPECT_EQ(utf8ToUtf16("\U0001F388"), (std::u16string{0xD83C, 0xDF88}));
}

TEST(Utf16, BadUtf8BecomesReplacementCharacters) {
  struct Case {
    const char* in;
    std::u16string out;
  };
  const Case cases[] = {
      {"a\xFF"
       "b",
       u"a\uFFFDb"},
      {"\xC0\xAF", u"\uFFFD\uFFFD"},    // overlong "/"
      {"\xE0\x80\xAF", u"\uFFFD"},      // overlong, three bytes
      {"\xED\xA0\x80", u"\uFFFD"},      // a surrogate written in UTF-8
      {"\xF4\x90\x80\x80", u"\uFFFD"},  // above U+10FFFF
      {"\xE2\x82", u"\uFFFD"},          // cut short at the end
      {"\xE2\x82"
       "A",
       u"\uFFFDA"},                   // cut short before a letter
      {"\x80\x80", u"\uFFFD\uFFFD"},  // stray continuation bytes
  };
  for (const Case& c : cases) EXPECT_EQ(utf8ToUtf16(c.in), c.out) << c.in;
}

TEST(Utf16, UnpairedSurrogatesBecomeReplacementCharacters) {
  EXPECT_EQ(utf16ToUtf8(std::u16string{0xD83C}), "\uFFFD");
  EXPECT_EQ(utf16ToUtf8(std::u16string{0xDF88, 0xD83C}), "\uFFFD\uFFFD");
  EXPECT_EQ(utf16ToUtf8(std::u16string{u'a', 0xD83C, u'b'}), "a\uFFFDb");
}

}  // namespace
}  // namespace game
