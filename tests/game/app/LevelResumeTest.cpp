// A level stopped at any frame and resumed from its journal is the game it would have been:
// the same board, score, moves, target, buckets and generator, to the frame.
#include <functional>
#include "ResumeFixture.h"
#include "engine/label/Label.h"
#include "game/app/LevelResume.h"
#include "game/level/WinLayer.h"

namespace resumetest {
namespace {

using Kind = Move::Kind;

struct Plan {
  const char* what;
  int shipped;  // the shipped level played
  std::vector<Move> moves;
};

// Levels of every board, played with shots, a swap, a booster bought and loaded.
std::vector<Plan> plans() {
  // The order matters: the test of the cut-off last line takes the plan at index 1 and relies on
  // its last move being a shot.
  return {
      {"row board",
       60,
       {aim(62),
        aim(118),
        {Kind::Swap},
        aim(80),
        {Kind::BuyFire},
        {Kind::LoadFire},
        aim(95),
        aim(70),
        aim(108)}},
      {"animals", 61, {aim(75), aim(100), {Kind::Swap}, aim(120), aim(66)}},
      {"rescue (round board)", 162, {aim(70), aim(112), aim(88), {Kind::Swap}, aim(60)}},
      {"machines (fly board)", 306, {aim(100), aim(65), aim(125), aim(84)}},
  };
}

class LevelResume : public ResumeTest {};

TEST_F(LevelResume, StoppedAtAnyFrameItResumesToTheSameGame) {
  for (const Plan& plan : plans()) {
    SCOPED_TRACE(plan.what);
    // Level 60 is played as 560 and 306 as 806, which stays within the 1400 levels the game
    // accepts; a higher number would make the resume give the journal up.
    const int level = 500 + plan.shipped;  // no tutorial clip at these numbers
    copyShippedLevel(plan.shipped, level);
    // The game played through, with what it looked like at each wait.
    eng::Random::global().seed(77);
    // The generator is seeded before the level starts, here and for every stopped run, because the
    // runs can only be compared if they draw the same random numbers from the first frame on.
    startLevel(level);
    std::vector<std::string> waits;
    ASSERT_TRUE(playMoves(plan.moves, 0, &waits));
    const std::string whole = snapshot();
    // There is one snapshot before each move and one after the last, so waits[n] is the game after
    // n moves. The comparisons after a resume index it that way.
    ASSERT_EQ(waits.size(), plan.moves.size() + 1);
    const uint64_t end = game::PlayJournal::currentFrame();
    kill();

    // Stopped at frames spread over the game: a shot in flight, balls falling, the board
    // waiting. However far it got, it goes on to the very same end.
    for (uint64_t stopAt : {end / 5, end / 3 + 7, end / 2 + 1, (end * 4) / 5, end - 1}) {
      // With an end at frame 1000 the stops fall on frames 200, 340, 501, 800 and 999, the last
      // being one frame short of the finish.
      SCOPED_TRACE("stopped at frame " + std::to_string(stopAt));
      eng::Random::global().seed(77);
      startLevel(level);
      killAt_ = stopAt;
      // playMoves returns false when killAt_ halts it, so a run that reached its end would fail
      // here instead of passing without having tested a stop.
      ASSERT_FALSE(playMoves(plan.moves, 0)) << "the run stops before its end";
      const game::JournalRead read = game::PlayJournal::read();
      ASSERT_TRUE(read.journal) << read.error;
      // Each move is one line of the journal.
      const size_t moves = read.journal->actions.size();
      // The journal is read before the kill, and its line count tells how far the run got. A shot
      // still in flight is already a line: stopped during the third move, the count is 3 and the
      // resume must settle at waits[3].
      kill();

      resumeFromMap();
      // It waits where the whole game waited after as many moves.
      EXPECT_EQ(snapshot(), waits[moves]);
      // Play goes on from the first move the journal does not hold, since the earlier ones were
      // made by the replay.
      ASSERT_TRUE(playMoves(plan.moves, moves));
      EXPECT_EQ(snapshot(), whole);
      kill();
    }
  }
}

// Two shots that clear nothing, then the continue offer; 200 coins buy five more shots.
constexpr const char* kTwoShots =
    R"({"gamemode": 1, "WitchColor": 2, "Limit": 2, "Score": [100, 200, 300],
        "Bubbles": [10, 20],
        "tile_grid": [[10, 20, 10, 20, 10, 20, 10, 20, 10, 20, 10],
                      [20, 10, 20, 10, 20, 10, 20, 10, 20, 10]]})";
constexpr int kContinueLevel = 505;
// The continue is move 2, counting from 0. The first five moves therefore end two shots after it
// and leave one shot to make, which is why the test below cuts at 5 and compares with waits[5].
const std::vector<Move> kWithContinue = {aim(80), aim(100), {Kind::Continue},
                                         aim(70), aim(110), aim(95)};

// Whether a host call is one a replay must not make again.
bool repeatsTheGame(const std::string& call) {
  // rfind with a start position of 0 can match only at the beginning, so this is a prefix test:
  // "reportLevel 1 505" matches whatever its numbers are.
  return call.rfind("reportLevel", 0) == 0 || call.rfind("reportPlayerLevel", 0) == 0 ||
         call.rfind("showAD", 0) == 0;
}

TEST_F(LevelResume, AContinueBoughtWithCoinsIsPaidOnceAndTheHostHearsNothingTwice) {
  writeLevel(kContinueLevel, kTwoShots);
  eng::Random::global().seed(3);
  startLevel(kContinueLevel);
  std::vector<std::string> waits;
  ASSERT_TRUE(playMoves(kWithContinue, 0, &waits));
  const std::string whole = snapshot();
  // The price is checked on the uninterrupted game first, so the same sum after a resume means one
  // payment and not none.
  EXPECT_EQ(data().getCurCoin(), kCoins - game::ProgressLayer::kContinuePrice);
  kill();

  // Stopped two shots after the continue: the offer's report and advert were made then.
  eng::Random::global().seed(3);
  startLevel(kContinueLevel);
  std::vector<std::string> before;
  // The run is halted at once and then let go again from move 0 with the stop cleared, so only the
  // second call plays the five moves.
  killAt_ = 1;
  ASSERT_FALSE(playMoves(kWithContinue, 0));
  killAt_ = 0;
  ASSERT_TRUE(playMoves({kWithContinue.begin(), kWithContinue.begin() + 5}, 0));
  // Kept as bytes because the game is played to its end further down, and the last part of the
  // test needs the journal as it stood after five moves.
  const std::string journal = gametest::readFileBytes(game::PlayJournal::path());
  kill();
  // The result is dropped: the call empties the host's record, so the loop below judges only what
  // the resume told it.
  host_->take();

  resumeFromMap();
  EXPECT_EQ(snapshot(), waits[5]);
  EXPECT_EQ(data().getCurCoin(), kCoins - game::ProgressLayer::kContinuePrice) << "not paid again";
  for (const std::string& call : host_->take()) {
    EXPECT_FALSE(repeatsTheGame(call)) << "the replay told the host " << call;
  }
  EXPECT_TRUE(sound_.effects.empty()) << "the replay plays no sound";
  ASSERT_FALSE(sound_.music.empty());
  EXPECT_EQ(sound_.music.back(), "bg-game.mp3 loop") << "the level's music plays on";
  ASSERT_TRUE(playMoves(kWithContinue, 5));
  EXPECT_EQ(snapshot(), whole);
  kill();

  // Stopped after the continue was recorded but before the store took the coins: the
  // resume takes them, once, however often the game is stopped again.
  gametest::ScratchDir::writeTo(game::PlayJournal::path(), journal);
  // The coins and the payment mark go back to their values before the purchase, while the journal
  // still holds the continue. The first pass of the loop must take the price, and the second must
  // find it already paid and leave the coins alone.
  eng::SettingsStore::getInstance().setIntegersForKeys({{"COIN", kCoins}, {"JOURNAL_PAID", 0}});
  for (int again = 0; again < 2; ++again) {
    kill();
    resumeFromMap();
    EXPECT_EQ(snapshot(), waits[5]) << "resumed " << again + 1 << " times";
    EXPECT_EQ(data().getCurCoin(), kCoins - game::ProgressLayer::kContinuePrice)
        << "resumed " << again + 1 << " times";
  }
}

TEST_F(LevelResume, AContinueForAWatchedVideoIsReplayedOnItsFrame) {
  // The video has to be ready before the level is played, or the continue offer would have none
  // for the Video move to watch.
  host_->readyTypes.insert(game::AdType::RewardedVideo);
  writeLevel(kContinueLevel, kTwoShots);
  const std::vector<Move> moves = {aim(80), aim(100), {Kind::Video}, aim(70), aim(110)};
  eng::Random::global().seed(6);
  startLevel(kContinueLevel);
  std::vector<std::string> waits;
  ASSERT_TRUE(playMoves(moves, 0, &waits));
  const std::string whole = snapshot();
  kill();

  eng::Random::global().seed(6);
  startLevel(kContinueLevel);
  // Four of the five moves: two shots, the video and one shot after it. The video is action 2 in
  // the journal, and the fifth move is left for after the resume.
  ASSERT_TRUE(playMoves({moves.begin(), moves.begin() + 4}, 0));
  const game::JournalRead read = game::PlayJournal::read();
  ASSERT_TRUE(read.journal);
  ASSERT_EQ(read.journal->actions.size(), 4u);
  EXPECT_EQ(read.journal->actions[2].kind, game::JournalAction::Kind::ContinueVideo);
  kill();
  resumeFromMap();
  EXPECT_EQ(snapshot(), waits[4]);
  for (const std::string& call : host_->take()) {
    EXPECT_FALSE(repeatsTheGame(call)) << "the replay told the host " << call;
  }
  EXPECT_TRUE(game::ADHelper::hasViewRewardInThisLevel()) << "the level's video was watched";
  ASSERT_TRUE(playMoves(moves, 4));
  EXPECT_EQ(snapshot(), whole);
}

TEST_F(LevelResume, AnUnfinishedLastLineIsLeftOutAndTheJournalGoesOnWithoutIt) {
  const Plan plan = plans()[1];
  copyShippedLevel(plan.shipped, 561);
  eng::Random::global().seed(9);
  startLevel(561);
  std::vector<std::string> waits;
  ASSERT_TRUE(playMoves(plan.moves, 0, &waits));
  const std::string whole = snapshot();
  const std::string text = gametest::readFileBytes(game::PlayJournal::path());
  kill();

  // The write of the last shot cut off in the middle of its line.
  const size_t lastLine = text.rfind('\n', text.size() - 2) + 1;
  // Six characters of the last line survive, without its newline.
  gametest::ScratchDir::writeTo(game::PlayJournal::path(), text.substr(0, lastLine + 6));
  resumeFromMap();
  EXPECT_EQ(snapshot(), waits[plan.moves.size() - 1]);
  // Written again without the cut line, so the next one does not run into it.
  EXPECT_EQ(gametest::readFileBytes(game::PlayJournal::path()), text.substr(0, lastLine));
  ASSERT_TRUE(playMoves(plan.moves, plan.moves.size() - 1));
  EXPECT_EQ(snapshot(), whole);
  // The last move, made again by hand, gives the same bytes as the uninterrupted run. Each line
  // starts with its frame, so the resumed game must also have reached that move on the same frame.
  EXPECT_EQ(gametest::readFileBytes(game::PlayJournal::path()), text);
}

TEST_F(LevelResume, AJournalThatCannotBeResumedIsGivenUpWithOneLogLine) {
  copyShippedLevel(60, 560);
  eng::Random::global().seed(4);
  startLevel(560);
  ASSERT_TRUE(playMoves({aim(70), aim(100)}, 0));
  const std::string text = gametest::readFileBytes(game::PlayJournal::path());
  kill();
  // The header is taken without its seal, which starts at " ~". withHeader changes one field and
  // seals the line anew, so these journals are refused for what they say and not as damaged. The
  // text to replace must occur in the header, since replace throws on a position that was not
  // found.
  const std::string header = text.substr(0, text.find(" ~"));
  const std::string actions = text.substr(text.find('\n') + 1);
  auto withHeader = [&](const std::string& from, const std::string& to) {
    std::string h = header;
    h.replace(h.find(from), from.size(), to);
    return game::sealedJournalLine(h) + actions;
  };
  std::string damaged = text;
  // Turns "shot" into "soot" in the first action, the line right below the header, and leaves the
  // old seal in place so that it no longer matches.
  damaged[damaged.find(" shot ") + 2] = 'o';

  struct Case {
    const char* what;
    std::string journal;
    const char* says;
    std::function<void()> meanwhile;
  } cases[] = {
      {"a version this game does not know", withHeader("JOURNAL 1", "JOURNAL 7"), "version 7", {}},
      {"a level that is not the game's",
       withHeader("level=560", "level=1401"),
       "level 1401 is not one of the game's",
       {}},
      {"a damaged line", damaged, "damaged line (line 2)", {}},
      {"a level file changed since", text, "level560.txt has changed since",
       [&] { copyShippedLevel(61, 560); }},
      {"another layout", text, "it was laid out for 1536x2048",
       [] {
         eng::Director::getInstance().getView().setDesignResolutionSize(
             1536, 2732, eng::ResolutionPolicy::NoBorder);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    copyShippedLevel(60, 560);
    gametest::ScratchDir::writeTo(game::PlayJournal::path(), c.journal);
    // This runs after the journal is written, so the world changes under a journal that was good.
    // Rows without a change hold an empty function, and calling one would throw.
    if (c.meanwhile) c.meanwhile();
    // Capture starts after the setup, so the single warning counted below comes from entering the
    // map.
    gametest::LogCapture log;
    EXPECT_EQ(enterMap(), nullptr) << "nothing to ask";
    EXPECT_FALSE(game::PlayJournal::exists()) << "the journal is removed";
    const auto warnings = log.withTag("LevelResume");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].message.find(c.says), std::string::npos) << warnings[0].message;
    // Undoes the layout change of the last row, so that a row added after it is not refused for
    // its layout.
    eng::Director::getInstance().getView().setDesignResolutionSize(1536, 2048,
                                                                   eng::ResolutionPolicy::NoBorder);
  }
}

TEST_F(LevelResume, AReplayThatGoesWrongStartsTheLevelAfresh) {
  copyShippedLevel(60, 560);
  eng::Random::global().seed(4);
  startLevel(560);
  ASSERT_TRUE(playMoves({aim(70), aim(100)}, 0));
  const std::string whole = snapshot();
  std::string text = gametest::readFileBytes(game::PlayJournal::path());
  kill();
  // A shot on the level's second frame, long before the launcher holds a ball.
  const size_t firstAction = text.find('\n') + 1;
  text.insert(firstAction, game::sealedJournalLine("2 shot 0 1"));
  gametest::ScratchDir::writeTo(game::PlayJournal::path(), text);

  gametest::LogCapture log;
  resumeFromMap();
  const auto warnings = log.withTag("LevelResume");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].message.find("line 2 no longer fits"), std::string::npos)
      << warnings[0].message;
  // The level from its start, under a journal of its own.
  EXPECT_EQ(playScene()->getShooter()->getCurrentBall(), nullptr);
  EXPECT_EQ(data().getCurScore(), 0);
  const game::JournalRead fresh = game::PlayJournal::read();
  // The old journal held the false shot and two real ones. An empty one that is still recording
  // shows it was replaced, so a later stop resumes the fresh game.
  ASSERT_TRUE(fresh.journal);
  EXPECT_TRUE(fresh.journal->actions.empty());
  EXPECT_TRUE(game::PlayJournal::isRecording());
}

TEST_F(LevelResume, StoppedDuringItsWinTheLevelIsWonOnResume) {
  writeLevel(kContinueLevel, playtest::kOneShotWin);
  data().setFarestLevel(kContinueLevel);
  eng::Random::global().seed(5);
  startLevel(kContinueLevel);
  ASSERT_TRUE(waitForPlayer());
  press(cellOnScreen(5, 1));
  // Zero means not seen yet. The loop notes the first frame of the celebration, and the second
  // run, with the same seed and the same press, reaches it on that frame too.
  uint64_t celebrating = 0;
  for (int i = 0; i < 1200 && !popup<game::WinLayer>(); ++i) {
    frame();
    if (!celebrating && layout()->getGameState() == game::GameState::Celebrating)
      celebrating = game::PlayJournal::currentFrame();
  }
  ASSERT_NE(popup<game::WinLayer>(), nullptr);
  ASSERT_NE(celebrating, 0u);
  const std::string won = snapshot();
  EXPECT_FALSE(game::PlayJournal::exists()) << "a won level leaves no journal";
  kill();

  eng::Random::global().seed(5);
  startLevel(kContinueLevel);
  ASSERT_TRUE(waitForPlayer());
  press(cellOnScreen(5, 1));
  while (game::PlayJournal::currentFrame() < celebrating + 20) frame();
  // Confirms that the stop, twenty frames in, still falls inside the celebration; if that were
  // shorter, the test would be stopping somewhere else.
  ASSERT_EQ(layout()->getGameState(), game::GameState::Celebrating);
  kill();

  resumeFromMap();
  // The winning shot is in the journal, so the replay carries the level past the point where the
  // player could act, and the card then comes with no further press.
  EXPECT_NE(layout()->getGameState(), game::GameState::Playing);
  for (int i = 0; i < 1200 && !popup<game::WinLayer>(); ++i) frame();
  ASSERT_NE(popup<game::WinLayer>(), nullptr) << "the win card comes";
  EXPECT_EQ(snapshot(), won);
  int finished = 0;
  // Adds one for each call that matches, as the comparison is worked out before the addition. The
  // 505 in the text is kContinueLevel and has to change with it.
  for (const std::string& call : host_->take()) finished += call == "reportLevel 1 505";
  EXPECT_EQ(finished, 1) << "the win is reported once, after the resume";
  EXPECT_FALSE(game::PlayJournal::exists());
}

TEST_F(LevelResume, NoGivesTheLevelUpAndTheBackKeyPutsTheQuestionOff) {
  copyShippedLevel(60, 560);
  eng::Random::global().seed(4);
  startLevel(560);
  ASSERT_TRUE(playMoves({aim(70)}, 0));
  kill();

  game::QuestionLayer* card = enterMap();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->getQuestionLabel()->getString(), "Continue level 560 where you left off?");
  // The back key closes the card without an answer, which must leave the journal in place; only No
  // removes it.
  EXPECT_TRUE(card->onBackKey());
  step();
  EXPECT_TRUE(game::PlayJournal::exists()) << "put off, not given up";

  card = enterMap();
  ASSERT_NE(card, nullptr) << "asked again the next time the map shows";
  tap(card->getNoItem());
  stepSeconds(1);
  EXPECT_FALSE(game::PlayJournal::exists());
  EXPECT_NE(findIn<game::MapScene>(running()), nullptr) << "the map stays";
  EXPECT_EQ(playScene(), nullptr);
  EXPECT_EQ(data().getCurLevel(), 560) << "the level stays the current one, as after leaving it";
  // With the journal gone there is nothing left to ask, so entering the map again gives no card.
  EXPECT_EQ(enterMap(), nullptr);
}

}  // namespace
}  // namespace resumetest
