#include "game/bridge/UrlEncoding.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(UrlEncoding, PercentEncodesAllButUnreservedBytes) {
  EXPECT_EQ(percentEncode("Az09-._~"), "Az09-._~");
  EXPECT_EQ(percentEncode("a b&c=d?e#f/g+h%"), "a%20b%26c%3Dd%3Fe%23f%2Fg%2Bh%25");
  EXPECT_EQ(percentEncode("\xC3\xBC\n"), "%C3%BC%0A");
  EXPECT_EQ(percentEncode(std::string("a\0b", 3)), "a%00b");
  EXPECT_EQ(percentEncode("a@b/c", "@"), "a@b%2Fc");
}

TEST(UrlEncoding, MailLinkCannotBeTurnedIntoAnotherMail) {
  // An address or subject that tries to add fields or recipients stays one plain value.
  EXPECT_EQ(mailtoUrl("a@b.example?bcc=x@evil.example", "Hi&body=spam", "ok"),
            "mailto:a@b.example%3Fbcc%3Dx@evil.example?subject=Hi%26body%3Dspam&body=ok");
  EXPECT_EQ(mailtoUrl("a@b.example,c@d.example", "", ""),
            "mailto:a@b.example%2Cc@d.example?subject=&body=");
  // Line breaks in the body go as CR LF, whatever the text used.
  EXPECT_EQ(mailtoUrl("a@b", "s", "1\n2\r\n3\r4"),
            "mailto:a@b?subject=s&body=1%0D%0A2%0D%0A3%0D%0A4");
}

TEST(UrlEncoding, OnlyWebAddressesAreWebAddresses) {
  for (const char* ok : {"https://a.example", "http://a.example/x?y=1&z=%20", "HTTPS://A.example",
                         "https://a.example/\xC3\xBC"}) {
    EXPECT_TRUE(isWebAddress(ok)) << ok;
  }
  for (const char* bad :
       {"", "https://", "file:///etc/passwd", "javascript:alert(1)", "mailto:a@b", "ftp://a",
        "--help", "https://a.example/ b", "https://a.example/\n", "https://a.example\t",
        " https://a.example", "https://a.example/\x7F", "httpsx://a"}) {
    EXPECT_FALSE(isWebAddress(bad)) << bad;
  }
}

}  // namespace
}  // namespace game
