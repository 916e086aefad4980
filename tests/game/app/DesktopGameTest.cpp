// The desktop game as a player starts it: the real program, headless.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "GameTestSupport.h"
#include "game/data/LevelJournal.h"

// POSIX leaves this declaration to the program. posix_spawn takes it below, so a game started
// without the shell sees the same environment as one started through run().
extern char** environ;

namespace {

const std::string kProgram = std::string(LUM_BINARY_DIR) + "/bin/lumarids";

// exitCode stays -1 unless a normal exit was seen, so a check against 0, 1 or 2 also fails for a
// run that never ended properly.
struct GameRun {
  int exitCode = -1;
  std::string out, err;
};

class DesktopGame : public testing::Test {
 protected:
  // Runs the game with `args` (SDL_VIDEODRIVER=dummy and the build's resources come from the
  // test environment).
  GameRun run(const std::string& args) {
    // Both files are reused by each run of a test: the shell empties them at the start, and their
    // text is copied into the GameRun before the next run can overwrite it.
    const std::string out = (dir_.path() / "stdout").string();
    const std::string err = (dir_.path() / "stderr").string();
    // The program and the two output paths are quoted here, but `args` goes to the shell as it is,
    // so callers put their own quotes round paths.
    const std::string command =
        LUM_TEST_LAUNCHER "'" + kProgram + "' " + args + " >'" + out + "' 2>'" + err + "'";
    const int status = std::system(command.c_str());
    GameRun r;
    // This is the shell's status. A game that dies by a signal gives 128 plus the signal number if
    // the shell waited for it, or -1 if the shell had replaced itself with the game; neither
    // passes for a clean exit.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = gametest::readFileBytes(out);
    r.err = gametest::readFileBytes(err);
    return r;
  }
  // The same folder for every run in a test, so settings, journal and events left by one run are
  // what the next one starts from.
  std::string dataDir() const { return (dir_.path() / "data").string(); }

  gametest::ScratchDir dir_;
};

TEST_F(DesktopGame, StartsHeadlessAndReachesTheMapWithEverySheetLoaded) {
  ASSERT_TRUE(std::filesystem::exists(kProgram));
  const std::string shot = (dir_.path() / "map.png").string();
  GameRun r = run("--window 1080x1920 --data-dir '" + dataDir() +
                  "' --seed 7 --fixed-step --exit-after-splash --screenshot '" + shot + "'");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::smatch m;
  // The two raw strings join into one pattern. The groups are 1 frame, 2 sheets, 3 sprite frames
  // and 4 scene; the times in milliseconds vary from run to run and are matched without being
  // captured.
  ASSERT_TRUE(std::regex_search(
      r.out, m,
      std::regex(R"(after splash: frame (\d+), \d+ ms \(first frame at \d+ ms\), sheets (\d+), )"
                 R"(textures \d+, sprite frames (\d+), scene (\S+))")))
      << r.out;
  // 1.25 s of logo at 60 frames a second, then one frame for the scene change.
  EXPECT_EQ(std::stoi(m[1]), 76);
  EXPECT_EQ(std::stoi(m[2]), 15);
  EXPECT_GT(std::stoi(m[3]), 200);
  EXPECT_EQ(m[4], "Map");
  EXPECT_EQ(r.err.find("[E]"), std::string::npos) << r.err;
  EXPECT_TRUE(std::filesystem::exists(shot));

  // Closing wrote the first-launch defaults to the data folder.
  const std::string settings =
      gametest::readFileBytes(std::filesystem::path(dataDir()) / "settings.txt");
  // The line breaks on both sides make this a whole-line match: COIN=2000 or a longer key ending
  // in COIN would not pass.
  EXPECT_NE(settings.find("\nCOIN=200\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("\nfLaunch=false\n"), std::string::npos) << settings;
}

// The width and height a PNG file's header gives; 0 × 0 for anything else.
std::pair<int, int> pngSize(const std::string& bytes) {
  // A PNG opens with an 8-byte signature, then the header chunk's length and type, 4 bytes each,
  // so width is at 16, height at 20 and 24 bytes are enough. The compare starts at 1 because the
  // signature's first byte is not a letter.
  if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
  auto word = [&](size_t at) {
    int v = 0;
    // Big-endian: 00 00 02 D0 gives 2 * 256 + 208 = 720. Without the cast a byte of 0x80 or more
    // could count as negative where char is signed.
    for (size_t i = 0; i < 4; ++i) v = v * 256 + static_cast<unsigned char>(bytes[at + i]);
    return v;
  };
  return {word(16), word(20)};
}

// A landscape window shows the whole portrait design in its middle; portrait windows keep
// their own shape.
TEST_F(DesktopGame, LandscapeWindowsShowTheWholeDesignPillarboxed) {
  struct Case {
    const char* window;
    std::pair<int, int> picture;
  };
  // The first two windows are wider than 3:4, so the picture is 720 * 3 / 4 = 540 wide. 600x800 is
  // exactly 3:4 and 540x960 is narrower, so both keep their size.
  for (const Case& c : {Case{"1280x720", {540, 720}}, Case{"720x720", {540, 720}},
                        Case{"540x960", {540, 960}}, Case{"600x800", {600, 800}}}) {
    const std::string shot = (dir_.path() / "frame.png").string();
    GameRun r = run(std::string("--window ") + c.window + " --data-dir '" + dataDir() +
                    "' --fixed-step --exit-after-splash --screenshot '" + shot + "'");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(pngSize(gametest::readFileBytes(shot)), c.picture) << c.window;
  }
}

TEST_F(DesktopGame, UnwritableDataFolderStillPlaysAndSaysSoOnce) {
  // A plain file as the parent stops the folder from being made even when the tests run as root,
  // which removed write permissions would not.
  dir_.write("blocker", "a file, not a folder");
  GameRun r = run("--window 720x1280 --data-dir '" + (dir_.path() / "blocker" / "data").string() +
                  "' --fixed-step --exit-after-splash");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("scene Map\n"), std::string::npos) << r.out;
  size_t count = 0;
  for (size_t at = r.err.find("settings cannot be saved"); at != std::string::npos;
       at = r.err.find("settings cannot be saved", at + 1))
    ++count;
  EXPECT_EQ(count, 1u) << r.err;
}

TEST_F(DesktopGame, HelpAndBadOptions) {
  GameRun help = run("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("Lumarids"), std::string::npos);
  EXPECT_NE(help.out.find("--window WxH"), std::string::npos);

  GameRun bad = run("--window 12");
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.err.find("WIDTHxHEIGHT"), std::string::npos) << bad.err;
  EXPECT_NE(bad.err.find("usage:"), std::string::npos);
}

TEST_F(DesktopGame, WhatCannotBeDoneAsAskedEndsTheRunAtOnce) {
  struct Case {
    std::string args;
    int exitCode;
    const char* says;
  };
  dir_.write("res/levels/level1.txt", "{}");
  const std::string scratch = dir_.path().string();
  const Case cases[] = {
      {"--resources '" + scratch + "/res'", 1, "no game resources there; it has no xhdpi folder"},
      {"--resources '" + scratch + "/nowhere'", 1, "no game resources there"},
      {"--screenshot '" + scratch + "/nowhere/shot.png'", 1, "/nowhere does not exist"},
      {"--level 5 --level 6", 2, "--level is given more than once"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    // The frame limit is a backstop: if an option were wrongly accepted, the run would still end
    // and fail on its exit code instead of hanging the test.
    GameRun r = run(c.args + " --data-dir '" + dataDir() + "' --fixed-step --frames 3");
    EXPECT_EQ(r.exitCode, c.exitCode);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
  // A screenshot that cannot be written at the end (a folder is in its way) fails the run.
  std::filesystem::create_directories(dir_.path() / "taken");
  // The folder that should hold the picture exists here, unlike in the case above, so the trouble
  // shows only when the file is written.
  GameRun r = run("--screenshot '" + scratch + "/taken' --data-dir '" + dataDir() +
                  "' --fixed-step --frames 3");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("taken could not be written"), std::string::npos) << r.err;
}

TEST_F(DesktopGame, LevelOptionAndScriptedTapsPlayALevelToTheWin) {
  // The build's resources, with a levels folder holding one level that a single shot wins.
  const std::filesystem::path res = dir_.path() / "res";
  std::filesystem::create_directories(res / "levels");
  // Links spare a copy of the resources, and the scratch folder's clean-up removes the links
  // without following them into the build's own folder.
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(LUM_BINARY_DIR) / "res")) {
    if (entry.path().filename() != "levels")
      std::filesystem::create_directory_symlink(entry.path(), res / entry.path().filename());
  }
  gametest::ScratchDir::writeTo(
      res / "levels" / "level5.txt",
      R"({"gamemode": 1, "WitchColor": 1, "Limit": 3, "Score": [1, 2, 100000000],
          "Bubbles": [10, 10], "tile_grid": [[0, 0, 0, 0, 0, 10, 10, 0, 0, 0, 0]]})");
  // The goal card's Play button, then shots under the gap between the two balls until one
  // is taken (the launcher ignores them while it is not ready).
  std::string taps = " --tap 2.2,768,515";
  // Taps are time,x,y: these fall every half second from 4 to 7.5. At 60 frames a second the 840
  // frames last 14 seconds, which leaves 6.5 after the last tap for the win to play out and be
  // saved.
  for (int i = 0; i < 8; ++i) taps += " --tap " + std::to_string(4 + 0.5 * i) + ",820,1739";
  GameRun r = run("--window 1536x2048 --data-dir '" + dataDir() + "' --resources '" + res.string() +
                  "' --seed 1 --fixed-step --no-draw --level 5" + taps + " --frames 840");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err.find("[E]"), std::string::npos) << r.err;

  const std::string settings =
      gametest::readFileBytes(std::filesystem::path(dataDir()) / "settings.txt");
  // Level 5 was beyond the furthest level: it was current for this run only.
  EXPECT_EQ(settings.find("\nCurLevel=5\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("\nLevelState5=3\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("\nFarestLevel=6\n"), std::string::npos) << settings;
  const std::string events =
      gametest::readFileBytes(std::filesystem::path(dataDir()) / "analytics-events.jsonl");
  // The pattern stops after the level's value, so whatever fields follow it in the line are free
  // to change.
  EXPECT_NE(events.find(R"({"event":"startLevel","level":"5")"), std::string::npos) << events;
  EXPECT_NE(events.find(R"({"event":"finishLevel","level":"5")"), std::string::npos) << events;
}

TEST_F(DesktopGame, KilledMidLevelItOffersTheLevelAtTheNextStartAndGoesOnWithIt) {
  const std::filesystem::path journalFile = std::filesystem::path(dataDir()) / "level-journal.txt";
  // A missing file reads as empty text, and text that yields no journal counts as no shots, so the
  // polling below can begin before the game has written anything.
  auto shotsIn = [](const std::string& text) {
    const game::JournalRead read = game::parseJournal(text, "level-journal.txt");
    return read.journal ? read.journal->actions : std::vector<game::JournalAction>{};
  };
  // Level 60 from its goal card, shots until the process is killed outright.
  std::vector<std::string> args = {kProgram, "--window", "1536x2048",    "--data-dir", dataDir(),
                                   "--seed", "1",        "--fixed-step", "--no-draw",  "--level",
                                   "60",     "--tap",    "2.2,768,515"};
  for (int i = 0; i < 6; ++i) {
    args.push_back("--tap");
    args.push_back(std::to_string(5 + 2 * i) + "," + std::to_string(620 + 60 * i) + ",1500");
  }
  // These pointers lead into the strings of `args`, so they are taken only after its last
  // push_back; growing it later would leave them dangling. posix_spawn needs the closing null.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // Spawned directly rather than through run(), because the test needs the game's own process id
  // to kill it, not a shell's.
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, kProgram.c_str(), &quiet, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&quiet);
  size_t shots = 0;
  // Waits at most 600 * 50 ms = 30 seconds, and stops as soon as three shots are on disk.
  for (int i = 0; i < 600 && shots < 3; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    shots = shotsIn(gametest::readFileBytes(journalFile)).size();
  }
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // Proves the kill ended the game; had it quit or failed by itself first, the status would be a
  // normal exit. The checks come after waitpid so that a failure leaves no process behind.
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_GE(shots, 3u) << "three shots are in the journal before the kill";
  // Read again now that the game is dead: it may have added shots between the last poll and the
  // kill, so this can hold more than `shots`.
  const std::vector<game::JournalAction> before = shotsIn(gametest::readFileBytes(journalFile));

  // The next start asks, Yes replays, and the next shot goes on the same journal.
  GameRun r = run("--window 1536x2048 --data-dir '" + dataDir() +
                  "' --fixed-step --no-draw --tap 2,570,1089 --tap 3,800,1500 --frames 300");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // This start was given no --level, so level 60 can only have come from what the killed run left
  // in the data folder.
  EXPECT_NE(r.err.find("level 60 resumed: " + std::to_string(before.size()) + " actions"),
            std::string::npos)
      << r.err;
  const std::vector<game::JournalAction> after = shotsIn(gametest::readFileBytes(journalFile));
  // The size has to be asserted first: std::equal walks `after` for the whole length of `before`
  // and does not check where it ends.
  ASSERT_EQ(after.size(), before.size() + 1) << "closed mid-level, the journal stays";
  EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
  // Frame numbers go on from the replayed part; a count restarted at the resume would put the new
  // shot before the old ones.
  EXPECT_GT(after.back().frame, before.back().frame);
  // The level's start was reported once, when it began.
  const std::string events =
      gametest::readFileBytes(std::filesystem::path(dataDir()) / "analytics-events.jsonl");
  // The events file holds the lines of both runs, so a second report at the resume would make this
  // 2.
  size_t starts = 0;
  for (size_t at = events.find(R"("startLevel")"); at != std::string::npos;
       at = events.find(R"("startLevel")", at + 1))
    ++starts;
  EXPECT_EQ(starts, 1u) << events;
}

TEST_F(DesktopGame, FrameLimitEndsTheRun) {
  // Without --exit-after-splash the frame limit is the only thing that ends this run, well inside
  // the 75 frames of logo.
  GameRun r = run("--data-dir '" + dataDir() + "' --fixed-step --frames 3");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out.find("after splash"), std::string::npos) << "three frames are still the splash";
}

}  // namespace
