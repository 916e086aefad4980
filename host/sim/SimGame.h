#pragma once
// One game of a level, played headless the way a player plays it: the game starts up on a
// frame of the chosen size, the play scene of the level opens, its pop-ups are answered by
// pressing their buttons, and every action is a touch on the play field.

#include <functional>
#include <vector>

#include "game/data/GameTypes.h"
#include "sim/BoardCodec.h"
#include "sim/GreedyBot.h"
#include "sim/SimOptions.h"
#include "sim/SimReport.h"
#include "sim/SimRuns.h"

namespace sim {

class AimPredictor;

// The game as it stands before an action, the launcher ready.
struct ActionContext {
  AimPredictor& predictor;  // for the board as it stands
  const GridModel& grid;
  const LauncherView& launcher;
  game::GameType mode;
  const SimAction& action;  // what is played next
};

struct GameHooks {
  std::function<void(const ActionContext&)> beforeAction;
};

// Plays `setup` in this process; `played`, when given, receives the actions in the order
// they were played (the bot's included). The engine is one per process: the game takes it
// over and leaves it reset.
GameOutcome playGame(const GameSetup& setup, std::vector<SimAction>* played = nullptr,
                     const GameHooks* hooks = nullptr);

// The games of seeds first .. first + count - 1 (jobs = 0: one process per core). The game
// starts up once in this process; each game is a process forked from it.
BatchResult playSeeds(const GameSetup& setup, uint64_t first, int count, int jobs,
                      const GamesEnded& ended = {});

// Reads and checks a level file before a game starts: its bytes, or a message naming it.
bool loadLevelText(const std::string& path, std::string& text, std::string& error);

}  // namespace sim
