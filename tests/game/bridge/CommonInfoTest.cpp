/*
 * Checks how the host's JSON text becomes the common information record. The first tests call the
 * parser directly with good, mistyped and broken text; the later ones put the text in the
 * recording host and run start-up, which fetches it, logs it and fills the shared record.
 */
#include <gtest/gtest.h>

#include <string>

#include "BridgeTestSupport.h"
#include "game/bridge/CommonInfo.h"
#include "game/bridge/JniAbout.h"

namespace tarn {
namespace {

TEST(CommonInfo, ReadsTheHostRecord) {
  struct Case {
    const char* text;
    bool ok;
    const char* userId;
    const char* userName;
    int isDebug;
    const char* language;
  };
  // An empty userid gives "default" just as a missing one does. For IsDebug, -1.0 is accepted as
  // -1 because it is whole, while 1e30 does not fit an int and leaves 0.
  const Case cases[] = {
      {R"({"userid":"u1","UserName":"Ann","IsDebug":-1,"SystemLanaguage":"de"})", true, "u1", "Ann",
       -1, "de"},
      {R"({"UserName":"Ann"})", true, "default", "Ann", 0, ""},
      {R"({"userid":"","IsDebug":1})", true, "default", "", 1, ""},
      {R"({"IsDebug":-1.0})", true, "default", "", -1, ""},
      // Fields of the wrong type count as missing.
      {R"({"userid":42,"UserName":["x"],"IsDebug":"-1","SystemLanaguage":{}})", true, "default", "",
       0, ""},
      {R"({"IsDebug":true})", true, "default", "", 0, ""},
      {R"({"IsDebug":1e30})", true, "default", "", 0, ""},
      // Not a JSON object: the defaults.
      {"", false, "default", "", 0, ""},
      {"not json", false, "default", "", 0, ""},
      {R"({"userid":"u1")", false, "default", "", 0, ""},
      {R"({"userid":"u1"} trailing)", false, "default", "", 0, ""},
      {R"(["userid","u1"])", false, "default", "", 0, ""},
      {"42", false, "default", "", 0, ""},
      {"\"text\"", false, "default", "", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CommonInfo info;
    // A value left from earlier use must not survive: where the text gives no name, or is refused,
    // the result has to be empty and not "left over".
    info.userName = "left over";
    EXPECT_EQ(CommonInfo::parse(c.text, info), c.ok);
    EXPECT_EQ(info.userId, c.userId);
    EXPECT_EQ(info.userName, c.userName);
    EXPECT_EQ(info.isDebug, c.isDebug);
    EXPECT_EQ(info.systemLanguage, c.language);
  }
}

TEST(CommonInfo, SurvivesHostileText) {
  CommonInfo info;
  // A parser that recurses for each bracket could run out of stack here. The call has to return
  // false, with the default user id still in place.
  EXPECT_FALSE(CommonInfo::parse(std::string(100000, '['), info)) << "deep nesting";
  EXPECT_FALSE(CommonInfo::parse("{\"a\":" + std::string(100000, '{'), info));
  EXPECT_EQ(info.userId, "default");
}

class JniAboutTest : public bridgetest::BridgeTest {};

TEST_F(JniAboutTest, StartUpLogsTheTextAndFillsTheRecord) {
  gametest::LogCapture log;
  host_->commonInfo = R"({"userid":"u7","SystemLanaguage":"ja"})";
  // The shared record outlives a single test, so it is reset first; otherwise values from an
  // earlier test could pass for the ones read here.
  CommonInfo::shared() = {};
  JniAbout::init();
  EXPECT_EQ(host_->take(), std::vector<std::string>{"getCommonInfo"});
  ASSERT_FALSE(log.withTag("JniAbout").empty());
  // The first entry under the tag must be the host's text exactly as received.
  EXPECT_EQ(log.withTag("JniAbout")[0].message, host_->commonInfo);
  EXPECT_EQ(CommonInfo::shared().userId, "u7");
  EXPECT_EQ(CommonInfo::shared().systemLanguage, "ja");
}

TEST_F(JniAboutTest, EmptyOrBrokenTextLeavesTheDefaults) {
  for (const char* text : {"", "{broken"}) {
    SCOPED_TRACE(text);
    host_->commonInfo = text;
    CommonInfo::shared() = {};
    JniAbout::init();
    EXPECT_EQ(CommonInfo::shared().userId, "default");
    EXPECT_FALSE(CommonInfo::shared().isDebugBuild());
  }
}

}  // namespace
}  // namespace tarn
