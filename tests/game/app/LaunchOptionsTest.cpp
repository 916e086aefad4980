/*
 * Checks how a list of command-line words turns into either filled-in options or an error text.
 * Each test hands the words straight to parseLaunchOptions, with no state shared between tests,
 * and inspects the LaunchParse it returns: ok() first, then the options or the error. One test
 * reads a long valid line, one pins the defaults, and one walks a table of refused lines, matching
 * only a piece of each message so the wording around it stays free to change.
 */
#include "game/app/LaunchOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game {
namespace {

// Values come in both spellings, as the next word (--level 1400) and after an equals sign
// (--resources=/opt/res). Two numbers sit on a limit: the seed is 2^64 - 1, the largest value 64
// bits hold, and 1400 is the last level accepted.
TEST(LaunchOptions, EveryOptionIsRead) {
  LaunchParse p = parseLaunchOptions(std::vector<std::string>{"--window",
                                                              "1080x2160",
                                                              "--fullscreen",
                                                              "--data-dir",
                                                              "/tmp/save",
                                                              "--resources=/opt/res",
                                                              "--seed",
                                                              "18446744073709551615",
                                                              "--fake-ads",
                                                              "--frames",
                                                              "90",
                                                              "--exit-after-splash",
                                                              "--fixed-step",
                                                              "--no-draw",
                                                              "--screenshot",
                                                              "shot.png",
                                                              "--level",
                                                              "1400",
                                                              "--tap",
                                                              "2.5,768,515",
                                                              "--tap=0,-10.5,2048"});
  ASSERT_TRUE(p.ok()) << p.error;
  const LaunchOptions& o = p.options;
  EXPECT_EQ(o.app.window.width, 1080);
  EXPECT_EQ(o.app.window.height, 2160);
  EXPECT_TRUE(o.app.fullscreen);
  EXPECT_EQ(o.dataDir, "/tmp/save");
  EXPECT_EQ(o.resources, "/opt/res");
  ASSERT_TRUE(o.seed.has_value());
  EXPECT_EQ(*o.seed, 18446744073709551615ull);
  EXPECT_TRUE(o.fakeAds);
  EXPECT_EQ(o.frames, 90ul);
  EXPECT_TRUE(o.exitAfterSplash);
  EXPECT_TRUE(o.fixedStep);
  EXPECT_FALSE(o.app.drawFrames);
  EXPECT_EQ(o.app.screenshotFile, "shot.png");
  EXPECT_EQ(o.level, 1400);
  // Unlike the other options, --tap may be repeated, and the taps keep the order they were given
  // in. The size is asserted first because the lines below index into the vector.
  ASSERT_EQ(o.taps.size(), 2u);
  EXPECT_DOUBLE_EQ(o.taps[0].time, 2.5);
  EXPECT_FLOAT_EQ(o.taps[0].x, 768);
  EXPECT_FLOAT_EQ(o.taps[0].y, 515);
  EXPECT_DOUBLE_EQ(o.taps[1].time, 0);
  // A negative coordinate is accepted, while a negative time is refused further down.
  EXPECT_FLOAT_EQ(o.taps[1].x, -10.5f);
  EXPECT_FALSE(o.help);
}

TEST(LaunchOptions, NothingGivenMeansTheDefaults) {
  LaunchParse p = parseLaunchOptions(std::vector<std::string>{});
  ASSERT_TRUE(p.ok());
  // A width of 0 and a level of 0 can only mean "not given", since the parser refuses both when
  // they are typed. A seed of 0 would be a real value, so the seed is optional instead.
  EXPECT_EQ(p.options.app.window.width, 0);
  EXPECT_TRUE(p.options.app.drawFrames);
  EXPECT_FALSE(p.options.seed.has_value());
  EXPECT_TRUE(p.options.dataDir.empty());
  EXPECT_EQ(p.options.level, 0);
  EXPECT_TRUE(p.options.taps.empty());
  EXPECT_TRUE(parseLaunchOptions(std::vector<std::string>{"--help"}).options.help);
}

TEST(LaunchOptions, BadCommandLinesAreRefusedWithAReason) {
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  };
  // The less obvious rows: 99999999999999999999 is above 2^64 - 1 and must not wrap or clamp,
  // "nan" would slip past a plain "less than zero" test on the time, and -h followed by --help
  // counts as one option given twice. A repeat is refused even when both values agree, as with the
  // two fives.
  const Case cases[] = {
      {{"--window"}, "--window needs a value"},
      {{"--window", "1080"}, "WIDTHxHEIGHT"},
      {{"--window", "0x100"}, "WIDTHxHEIGHT"},
      {{"--window", "-5x100"}, "WIDTHxHEIGHT"},
      {{"--window", "100x20000"}, "WIDTHxHEIGHT"},
      {{"--window", "10x10x10"}, "WIDTHxHEIGHT"},
      {{"--seed", "-1"}, "--seed"},
      {{"--seed", "12ab"}, "--seed"},
      {{"--seed", "99999999999999999999"}, "--seed"},
      {{"--frames", "0"}, "--frames"},
      {{"--data-dir", ""}, "non-empty"},
      {{"--fullscreen=yes"}, "takes no value"},
      {{"--windows", "10x10"}, "unknown option \"--windows\""},
      {{"play"}, "unknown option \"play\""},
      {{"--level", "0"}, "1 to 1400"},
      {{"--level", "1401"}, "1 to 1400"},
      {{"--level", "five"}, "1 to 1400"},
      {{"--tap", "1,2"}, "SECONDS,X,Y"},
      {{"--tap", "-1,2,3"}, "SECONDS,X,Y"},
      {{"--tap", "1,2,3,4"}, "SECONDS,X,Y"},
      {{"--tap", "1,,3"}, "SECONDS,X,Y"},
      {{"--tap", "nan,2,3"}, "SECONDS,X,Y"},
      {{"--level", "5", "--level", "6"}, "--level is given more than once"},
      {{"--level=5", "--level", "5"}, "--level is given more than once"},
      {{"--no-draw", "--no-draw"}, "--no-draw is given more than once"},
      {{"-h", "--help"}, "--help is given more than once"},
  };
  for (const Case& c : cases) {
    LaunchParse p = parseLaunchOptions(c.args);
    // Names the failing row by its first word, so every row needs at least one argument.
    SCOPED_TRACE(c.args[0]);
    EXPECT_FALSE(p.ok());
    EXPECT_NE(p.error.find(c.mentions), std::string::npos) << p.error;
  }
}

}  // namespace
}  // namespace game
