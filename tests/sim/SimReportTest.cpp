/*
 * Checks the texts a simulated game is turned into: the report of one game, the summary of many,
 * and the record a replay starts from. The structures are filled in by hand, written out and, for
 * reports and records, read back and compared, so the simulator program is never started. Report
 * tests start from one sample game, and the summary tests pass such games through summarise before
 * looking at its counts and its text. The tests share no state and may run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim/SimRecord.h"
#include "sim/SimReport.h"

namespace sim {
namespace {

// One fired shot and one swap, so that the optional fields appear both filled and empty in the
// JSON.
GameReport sampleReport() {
  GameReport r;
  r.level = 1000;
  // The largest 64-bit value, which shows up a writer that passes the seed through a signed or
  // floating type.
  r.seed = 18446744073709551615ull;
  r.gamemode = 1;
  r.result = "won";
  r.score = 12345;
  r.stars = 2;
  r.shotsFired = 1;
  r.movesLeft = 4;
  r.targetCount = 11;
  r.targetCollected = 11;
  ShotReport shot;
  shot.action = "90";
  shot.ballKind = 0;
  shot.ballColour = 2;
  shot.landed = Cell{5, 2};
  shot.cleared = 3;
  shot.score = 30;
  shot.movesLeft = 4;
  shot.state = 0;
  r.shots.push_back(shot);
  // All but the action keeps its default, which must come out as null for the ball and the cell
  // and as zeros for the rest.
  ShotReport swap;
  swap.action = "swap";
  r.shots.push_back(swap);
  // The rows differ in length, so nothing may assume a rectangular board. The buffs have the same
  // shape.
  r.board.grid = {{10, 0, 2}, {53, 101}};
  r.board.buffs = {{1, 0, 0}, {0, 3}};
  r.frames = 600;
  r.gameSeconds = 10.0;
  r.wallMs = 17;
  return r;
}

// The whole text is compared, so adding, renaming or moving a key fails here. wall_ms has to stay
// last: simtest::withoutWallTime cuts the text from that key to its end. A shot without a
// prediction has no key for it.
TEST(SimReport, JsonKeepsTheKeysInOrderAndReadsBack) {
  const std::string json = reportJson(sampleReport());
  EXPECT_EQ(json,
            "{\"level\":1000,\"seed\":18446744073709551615,\"gamemode\":1,\"result\":\"won\","
            "\"score\":12345,\"stars\":2,\"shots_fired\":1,\"moves_left\":4,"
            "\"target\":{\"count\":11,\"collected\":11},\"shots\":[{\"action\":\"90\","
            "\"ball\":{\"kind\":0,\"colour\":2},\"landed\":{\"col\":5,\"row\":2},\"cleared\":3,"
            "\"fell\":0,\"score\":30,\"moves_left\":4,\"combo\":0,\"state\":0},"
            "{\"action\":\"swap\",\"ball\":null,\"landed\":null,\"cleared\":0,\"fell\":0,"
            "\"score\":0,\"moves_left\":0,\"combo\":0,\"state\":0}],"
            "\"board\":[[10,0,2],[53,101]],\"buffs\":[[1,0,0],[0,3]],\"frames\":600,"
            "\"game_seconds\":10,\"wall_ms\":17}");
  std::optional<GameReport> back = parseReportJson(json);
  ASSERT_TRUE(back);
  // The reader's seed has lost its low digits, so it is put back before the texts are compared.
  back->seed = sampleReport().seed;  // beyond a double; the batch keeps its own copy
  EXPECT_EQ(reportJson(*back), json);
  // Cut-off JSON and valid JSON that is not an object both give an empty optional.
  EXPECT_FALSE(parseReportJson("{\"level\": 3"));
  EXPECT_FALSE(parseReportJson("[]"));
}

// A win is worth one star even below the first bar, so 50 still earns 1. The second and third bars
// count from the exact score: 199 gives 1, 200 gives 2, 300 gives 3. Without a win there are no
// stars, however high the score.
TEST(SimReport, StarsFollowTheWinCardRule) {
  const std::vector<int32_t> bars = {100, 200, 300};
  struct Case {
    const char* result;
    int32_t score;
    int stars;
  };
  for (const Case& c : std::vector<Case>{{"won", 50, 1},
                                         {"won", 199, 1},
                                         {"won", 200, 2},
                                         {"won", 299, 2},
                                         {"won", 300, 3},
                                         {"failed", 900, 0},
                                         {"unfinished", 900, 0}}) {
    EXPECT_EQ(starsForScore(c.result, c.score, bars), c.stars) << c.result << " " << c.score;
  }
}

TEST(SimReport, SummaryCountsResultsAndSpreads) {
  std::vector<GameReport> games;
  for (int i = 0; i < 10; ++i) {
    GameReport g;
    g.seed = static_cast<uint64_t>(10 - i);  // out of order on purpose
    // Games 0 to 6 are won, 7 and 8 failed, and 9 is unfinished.
    g.result = i < 7 ? "won" : (i < 9 ? "failed" : "unfinished");
    g.score = (i + 1) * 100;
    g.movesLeft = i;
    g.gameSeconds = 2;
    games.push_back(g);
  }
  RunSummary s = summarise(4, 1, games, 1);
  // The ten games and the one error passed as the last argument. Errors count as runs, so the win
  // rate is 7 / 11 and not 7 / 10.
  EXPECT_EQ(s.runs, 11);
  EXPECT_EQ(s.won, 7);
  EXPECT_EQ(s.failed, 2);
  EXPECT_EQ(s.unfinished, 1);
  EXPECT_EQ(s.errors, 1);
  EXPECT_NEAR(s.winRate(), 7.0 / 11, 1e-12);
  // The games were added with seeds 10 down to 1, so the summary has to sort them.
  EXPECT_EQ(s.games.front().seed, 1u);
  EXPECT_EQ(s.score.min, 100);
  // Percentiles are values from the list, not averages between two: of 100 to 1000 the median is
  // the fifth, 500, and p90 the ninth, 900.
  EXPECT_EQ(s.score.median, 500);
  EXPECT_EQ(s.score.p90, 900);
  EXPECT_EQ(s.score.max, 1000);
  // Covers the seven won games alone, whose best score is 700.
  EXPECT_EQ(s.winScore.count, 7);
  EXPECT_EQ(s.winScore.max, 700);
  EXPECT_DOUBLE_EQ(s.gameSeconds, 20);
  // 7 / 11 is 0.63636..., written with four decimals in the JSON and as a percentage with one in
  // the text.
  EXPECT_NE(summaryJson(s).find("\"win_rate\":0.6364"), std::string::npos);
  EXPECT_NE(summaryText(s).find("win rate 63.6 %"), std::string::npos);

  // An empty list is allowed and gives a count of 0; with a single value every percentile is that
  // value.
  EXPECT_EQ(spreadOf({}).count, 0);
  Spread one = spreadOf({5});
  EXPECT_EQ(one.p10, 5);
  EXPECT_EQ(one.p90, 5);
}

TEST(SimReport, PredictionsReadBackAndTheSummaryCountsThemByPathEnd) {
  // Predicted right, predicted wrong, a taken shot that rested nowhere, and none at all.
  GameReport g = sampleReport();
  g.shots[0].predicted = Prediction{Cell{5, 2}, "ball", false};
  // Still lands at (5, 2) like the shot it is copied from, so the prediction of (4, 0) misses.
  ShotReport wrong = g.shots[0];
  wrong.predicted = Prediction{Cell{4, 0}, "top", false};
  ShotReport taken = g.shots[0];
  // The shot rested nowhere and none was predicted to, which counts as agreement.
  taken.landed.reset();
  taken.predicted = Prediction{std::nullopt, "ball", true};
  // The braced list copies its elements before the vector is replaced, so shots[1] is still the
  // swap.
  g.shots = {g.shots[0], wrong, taken, g.shots[1]};

  std::optional<GameReport> back = parseReportJson(reportJson(g));
  ASSERT_TRUE(back);
  ASSERT_EQ(back->shots.size(), 4u);
  for (size_t i = 0; i < 3; ++i) {
    ASSERT_TRUE(back->shots[i].predicted) << i;
    EXPECT_EQ(back->shots[i].predicted->cell, g.shots[i].predicted->cell) << i;
    EXPECT_EQ(back->shots[i].predicted->end, g.shots[i].predicted->end) << i;
    EXPECT_EQ(back->shots[i].predicted->taken, g.shots[i].predicted->taken) << i;
  }
  EXPECT_FALSE(back->shots[3].predicted);
  EXPECT_NE(reportText(g).find("predicted (4, 0) at top MISSED"), std::string::npos);

  // The game is passed twice. Each has two shots ending at "ball", both right, and one at "top",
  // wrong; doubled, that is 4 of 4 and 0 of 2. The swap has no prediction and is not counted.
  RunSummary s = summarise(4, 1, {g, g}, 0);
  ASSERT_EQ(s.predictions.size(), 2u);
  EXPECT_EQ(s.predictions[0].end, "ball");
  EXPECT_EQ(s.predictions[0].shots, 4);
  EXPECT_EQ(s.predictions[0].agreed, 4);
  EXPECT_EQ(s.predictions[1].end, "top");
  EXPECT_EQ(s.predictions[1].shots, 2);
  EXPECT_EQ(s.predictions[1].agreed, 0);
  EXPECT_NE(summaryJson(s).find("\"predictions\":{\"ball\":{\"shots\":4,\"agreed\":4},"
                                "\"top\":{\"shots\":2,\"agreed\":0}}"),
            std::string::npos);
  // Without --predict the report is what it always was.
  EXPECT_EQ(summaryJson(summarise(4, 1, {sampleReport()}, 0)).find("predictions"),
            std::string::npos);
}

TEST(SimRecord, RoundTripsTheGameAndItsLevelFile) {
  GameSetup g;
  g.level = 1000;
  // Holds quotes and a line break, which must be escaped in the record and come back unchanged.
  g.levelFileText = "{\"gamemode\": 1,\n \"Limit\": 3}";
  g.seed = 18446744073709551615ull;
  g.windowWidth = 720;
  g.windowHeight = 1280;
  g.fps = 30;
  g.maxSeconds = 120;
  g.continueChoice = ContinueChoice::Coins;
  g.bot = "greedy";
  // As a double, 0.1 + 0.2 is 0.30000000000000004, so the angle must be written with 17
  // significant digits to read back as the same value. A shorter form would replay a slightly
  // different shot.
  const std::vector<SimAction> played = {SimAction::aim(0.1 + 0.2), SimAction::swap(),
                                         SimAction::fire(), SimAction::aim(164.5)};
  RecordRead back = parseRecord(recordText(g, played), "r.json");
  ASSERT_TRUE(back.ok()) << back.error;
  EXPECT_EQ(back.game.level, 1000);
  EXPECT_EQ(back.game.levelFileText, g.levelFileText);
  // Unlike the report's reader, this one must return the full 64-bit seed, since the replay
  // depends on it.
  EXPECT_EQ(back.game.seed, g.seed);
  EXPECT_EQ(back.game.windowWidth, 720);
  EXPECT_EQ(back.game.windowHeight, 1280);
  EXPECT_EQ(back.game.fps, 30);
  EXPECT_EQ(back.game.maxSeconds, 120);
  EXPECT_EQ(back.game.continueChoice, ContinueChoice::Coins);
  EXPECT_TRUE(back.game.bot.empty());  // a replay plays the actions alone
  EXPECT_EQ(back.game.actions, played);

  // The same without a level file and without actions. A record lacking its actions is refused, so
  // an empty list must still be written out.
  g.levelFileText.clear();
  g.seed = 7;
  back = parseRecord(recordText(g, {}), "r.json");
  ASSERT_TRUE(back.ok()) << back.error;
  EXPECT_EQ(back.game.seed, 7u);
  EXPECT_TRUE(back.game.levelFileText.empty());
  EXPECT_TRUE(back.game.actions.empty());
}

TEST(SimRecord, BadRecordsAreRefusedNamingTheFile) {
  // Opens a valid record and leaves it unfinished; each case adds its own fields and the closing
  // brace.
  const std::string head = "{\"format\": \"lumarids-sim record\", \"version\": 1, ";
  struct Case {
    std::string text;
    std::string message;
  };
  // From the fourth case on, the format and version are right and one field is absent or has a bad
  // value. Actions are numbered from 1 in the message, so the bad "jump" after "90" is action 2.
  const std::vector<Case> cases = {
      {"not json", "not a game record"},
      {"{\"format\": \"other\"}", "not a game record"},
      {"{\"format\": \"lumarids-sim record\", \"version\": 9}", "version 9"},
      {head + "\"seed\": 1, \"actions\": []}", "\"level\""},
      {head + "\"level\": 2.5, \"seed\": 1, \"actions\": []}", "\"level\""},
      {head + "\"level\": 2, \"actions\": []}", "\"seed\""},
      {head + "\"level\": 2, \"seed\": -3, \"actions\": []}", "\"seed\""},
      {head + "\"level\": 2, \"seed\": 1}", "\"actions\""},
      {head + "\"level\": 2, \"seed\": 1, \"actions\": [\"90\", \"jump\"]}", "action 2"},
      {head + "\"level\": 2, \"seed\": 1, \"actions\": [], \"window\": \"9\"}", "\"window\""},
      {head + "\"level\": 2, \"seed\": 1, \"actions\": [], \"continue\": \"x\"}", "\"continue\""},
      {head + "\"level\": 2, \"seed\": 1, \"actions\": [], \"level_file\": 4}", "\"level_file\""},
  };
  for (const Case& c : cases) {
    RecordRead r = parseRecord(c.text, "r.json");
    EXPECT_FALSE(r.ok()) << c.text;
    // rfind with position 0 matches only at the start of the text, so the message must begin with
    // the file name given to parseRecord.
    EXPECT_EQ(r.error.rfind("r.json: ", 0), 0u) << r.error;
    EXPECT_NE(r.error.find(c.message), std::string::npos) << c.text << " -> " << r.error;
  }
}

}  // namespace
}  // namespace sim
