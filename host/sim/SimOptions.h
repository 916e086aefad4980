#pragma once
// The simulator's command line.
//
//   --level N | --level-file PATH [--as-level N]   the level to play
//   --seed S              seed of the game's random numbers (default 1)
//   --data-dir DIR        the settings folder (default: a fresh temporary folder)
//   --resources DIR       the game's resources (default: beside the program)
//   --window WxH          frame size the start-up sees (default 1080x1920)
//   --shots LIST | --bot NAME   what the player does
//   --runs K [--jobs J] [--progress]   seeds S .. S+K-1 in worker processes, and a summary
//   --continue decline|coins|video   answer to the out-of-shots offer
//   --fps F, --max-seconds T          frame rate and game-time limit
//   --screenshot PATH, --record PATH, --replay PATH, --report json|text, --predict, --until-win
// Values may also be given as --option=value.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sim/SimAction.h"

namespace sim {

enum class ContinueChoice { Decline, Coins, Video };
enum class ReportFormat { Json, Text };

const char* continueChoiceName(ContinueChoice choice);
std::optional<ContinueChoice> parseContinueChoice(const std::string& text);

// Everything one game needs; a record holds the same.
struct GameSetup {
  static constexpr int32_t kDefaultFileLevel = 1000;

  int32_t level = 0;          // the level number the game plays as
  std::string levelFileText;  // the level file's bytes when played from a file; else empty
  std::string levelFilePath;  // where those bytes came from (for messages)
  uint64_t seed = 1;
  int windowWidth = 1080;
  int windowHeight = 1920;
  double fps = 60;
  double maxSeconds = 3600;
  ContinueChoice continueChoice = ContinueChoice::Decline;
  std::vector<SimAction> actions;
  std::string bot;  // a bot's name, or empty to play `actions`
  std::string dataDir;
  std::string resources;
  std::string screenshotFile;
  bool predict = false;   // report where the bot's predictor said each shot would rest
  bool untilWin = false;  // a won game ends as it is won, before the celebration
};

struct SimOptions {
  GameSetup game;
  std::optional<int32_t> level;
  std::string levelFile;
  std::optional<int32_t> asLevel;
  bool haveShots = false;
  bool haveSeed = false;
  int runs = 0;           // 0: one game and its full report
  int jobs = 0;           // 0: one worker per core
  bool progress = false;  // a line on standard error as each game of the runs ends
  std::string recordFile;
  std::string replayFile;
  ReportFormat report = ReportFormat::Json;
  bool help = false;
};

struct SimParse {
  SimOptions options;
  std::string error;  // empty when the command line was understood
  bool ok() const { return error.empty(); }
};

// `args` without the program name. Checks each value and the combination of options; the
// level file itself is read later.
SimParse parseSimOptions(const std::vector<std::string>& args);
std::string simUsage(const std::string& program);

// Names the bots accept.
const std::vector<std::string>& botNames();

}  // namespace sim
