/*
 * Feeds word lists to parseSimOptions and checks the SimParse that comes back: either filled
 * options or an error text. One test reads accepted command lines field by field, and another
 * walks a table of refused ones and looks for a telling fragment in the error. The last test takes
 * an action list to text and back through actionListText and parseActionList, the form that
 * --shots takes on the command line. No state is shared between the tests, and nothing here starts
 * a game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/SimOptions.h"

namespace sim {
namespace {

SimParse parse(std::vector<std::string> args) {
  return parseSimOptions(args);
}

TEST(SimOptions, DefaultsAndEveryValue) {
  SimParse p = parse({"--level", "7"});
  ASSERT_TRUE(p.ok()) << p.error;
  // Parsed separately, since p must stay without --data-dir for the emptiness check at the end of
  // this block.
  EXPECT_TRUE(parse({"--level", "7", "--data-dir", "d"}).options.game.dataDir == "d");
  EXPECT_EQ(p.options.game.level, 7);
  EXPECT_EQ(p.options.game.seed, 1u);
  EXPECT_EQ(p.options.game.windowWidth, 1080);
  EXPECT_EQ(p.options.game.windowHeight, 1920);
  EXPECT_EQ(p.options.game.fps, 60);
  EXPECT_EQ(p.options.game.continueChoice, ContinueChoice::Decline);
  EXPECT_EQ(p.options.report, ReportFormat::Json);
  EXPECT_TRUE(p.options.game.actions.empty());
  EXPECT_TRUE(p.options.game.dataDir.empty());  // a fresh temporary folder later

  // Mixes the two spellings of an option: --level-file carries its value after "=", the others
  // take the next word.
  p = parse({"--level-file=x.txt",
             "--as-level",
             "12",
             "--seed",
             "18446744073709551615",
             "--window",
             "720x1280",
             "--shots",
             " 90, 60.5 ,swap,fire,bomb,120",
             "--runs",
             "8",
             "--jobs",
             "3",
             "--continue",
             "video",
             "--fps",
             "30",
             "--max-seconds",
             "90",
             "--report",
             "text"});
  ASSERT_TRUE(p.ok()) << p.error;
  const GameSetup& g = p.options.game;
  EXPECT_EQ(g.level, 12);
  EXPECT_EQ(g.levelFilePath, "x.txt");
  // This is 2^64 - 1, the largest 64-bit seed. Reading it through a double or a signed integer
  // would change it.
  EXPECT_EQ(g.seed, 18446744073709551615ull);
  EXPECT_EQ(g.windowWidth, 720);
  EXPECT_EQ(g.windowHeight, 1280);
  // The list was given as " 90, 60.5 ,swap,...", so blanks around an item must be dropped while
  // the order of the items is kept.
  const std::vector<SimAction> want = {SimAction::aim(90), SimAction::aim(60.5),
                                       SimAction::swap(),  SimAction::fire(),
                                       SimAction::bomb(),  SimAction::aim(120)};
  EXPECT_EQ(g.actions, want);
  EXPECT_EQ(p.options.runs, 8);
  EXPECT_EQ(p.options.jobs, 3);
  EXPECT_EQ(g.continueChoice, ContinueChoice::Video);
  EXPECT_EQ(g.fps, 30);
  EXPECT_EQ(g.maxSeconds, 90);
  EXPECT_EQ(p.options.report, ReportFormat::Text);

  p = parse({"--level-file", "x.txt", "--bot", "greedy"});
  ASSERT_TRUE(p.ok()) << p.error;
  // Without --as-level a level file is played under the default number, whereas the run above gave
  // 12 itself.
  EXPECT_EQ(p.options.game.level, GameSetup::kDefaultFileLevel);
  EXPECT_EQ(p.options.game.bot, "greedy");
}

TEST(SimOptions, BadCommandLinesAreRefusedWithTheReason) {
  struct Case {
    std::vector<std::string> args;
    std::string message;  // a part of the error
  };
  // The message needs to be only a fragment, so the wording around it may change freely. Actions
  // are counted from 1 and an empty item counts too: "90,,80" is refused for action 2.
  const std::vector<Case> cases = {
      {{}, "give the level"},
      {{"--level", "0"}, "from 1 to 1400"},
      {{"--level", "1401"}, "from 1 to 1400"},
      {{"--level", "3", "--level-file", "f"}, "only one of"},
      {{"--level", "3", "--as-level", "5"}, "--as-level goes with --level-file"},
      {{"--level", "3", "--shots", "90,up"}, "action 2 \"up\""},
      {{"--level", "3", "--shots", "90,,80"}, "action 2 \"\""},
      {{"--level", "3", "--shots", "nan"}, "action 1"},
      {{"--level", "3", "--shots", "90", "--bot", "greedy"}, "either --shots or --bot"},
      {{"--level", "3", "--bot", "clever"}, "unknown bot \"clever\""},
      {{"--level", "3", "--seed", "-1"}, "--seed wants"},
      {{"--level", "3", "--window", "1080"}, "WIDTHxHEIGHT"},
      {{"--level", "3", "--window", "0x100"}, "WIDTHxHEIGHT"},
      {{"--level", "3", "--runs", "0"}, "--runs wants"},
      {{"--level", "3", "--jobs", "2"}, "--jobs goes with --runs"},
      {{"--level", "3", "--runs", "2", "--record", "r"}, "leave out --runs"},
      {{"--level", "3", "--runs", "2", "--data-dir", "d"}, "leave out --runs"},
      {{"--level", "3", "--continue", "beg"}, "decline, coins or video"},
      {{"--level", "3", "--fps", "0"}, "--fps wants"},
      {{"--level", "3", "--max-seconds", "inf"}, "--max-seconds wants"},
      {{"--level", "3", "--report", "xml"}, "json or text"},
      {{"--level", "3", "--screenshot", ""}, "non-empty"},
      {{"--level"}, "--level needs a value"},
      {{"--replay", "r", "--seed", "4"}, "--replay plays the record's"},
      {{"--level", "3", "--frobnicate"}, "unknown option \"--frobnicate\""},
      {{"--help=1"}, "takes no value"},
  };
  for (const Case& c : cases) {
    SimParse p = parse(c.args);
    std::string line;
    // Joins the words again so that a failure shows which command line caused it.
    for (const auto& a : c.args) line += a + " ";
    EXPECT_FALSE(p.ok()) << line;
    EXPECT_NE(p.error.find(c.message), std::string::npos) << line << "-> " << p.error;
  }
  // Help is accepted without a level, although an empty command line is refused for lacking one.
  EXPECT_TRUE(parse({"--help"}).options.help);
}

TEST(SimActions, TextRoundTripsExactly) {
  // The sum 0.1 + 0.2 is not the double nearest to 0.3, so its text needs 17 significant digits to
  // read back as the same value. Whole and half degrees must still print short, as "-3" and
  // "15.5".
  const std::vector<SimAction> actions = {SimAction::aim(0.1 + 0.2), SimAction::aim(15.5),
                                          SimAction::aim(-3), SimAction::swap(), SimAction::bomb()};
  const std::string text = actionListText(actions);
  EXPECT_EQ(text, "0.30000000000000004,15.5,-3,swap,bomb");
  ActionListParse back = parseActionList(text);
  ASSERT_TRUE(back.ok()) << back.error;
  EXPECT_EQ(back.actions, actions);
}

}  // namespace
}  // namespace sim
