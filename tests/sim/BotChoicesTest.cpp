// The bots' choices on a set of boards of every game type (a board of 96 full rows among
// them), kept in bot_choices.txt: a change that only makes the bot quicker leaves every
// action as it was, and the levels tuned with the bot keep their win rates. A change meant to
// alter the choices writes the file again (LUM_WRITE_BOT_CHOICES=1) and shows in its diff.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>

#include "SimSupport.h"
#include "sim/SimGame.h"

namespace sim {
namespace {

constexpr double kGameSeconds = 40;

struct Game {
  const char* board;
  const char* bot;
  uint64_t seed;
};

constexpr Game kGames[] = {
    {"choices_animals.txt", "greedy", 1},    {"choices_animals.txt", "casual", 2},
    {"choices_full_board.txt", "greedy", 1}, {"choices_full_board.txt", "casual", 2},
    {"choices_level60.txt", "greedy", 1},    {"choices_level60.txt", "casual", 2},
    {"choices_machines.txt", "greedy", 1},   {"choices_machines.txt", "casual", 2},
    {"choices_rescue.txt", "greedy", 1},     {"choices_rescue.txt", "casual", 2},
    {"choices_top_stars.txt", "greedy", 1},  {"choices_top_stars.txt", "casual", 2},
    {"choices_witches.txt", "greedy", 1},    {"choices_witches.txt", "casual", 2},
};

std::string keyOf(const Game& game) {
  return std::string(game.board) + " " + game.bot + " " + std::to_string(game.seed);
}

// "board bot seed: actions" lines, comments left out.
std::map<std::string, std::string> readChoices(const std::string& path) {
  std::map<std::string, std::string> choices;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    const size_t colon = line.find(": ");
    if (line.empty() || line[0] == '#' || colon == std::string::npos) continue;
    choices[line.substr(0, colon)] = line.substr(colon + 2);
  }
  return choices;
}

std::string playedActions(const Game& game) {
  GameSetup setup;
  std::string error;
  EXPECT_TRUE(loadLevelText(simtest::fixture(game.board), setup.levelFileText, error)) << error;
  setup.level = GameSetup::kDefaultFileLevel;
  setup.bot = game.bot;
  setup.seed = game.seed;
  setup.maxSeconds = kGameSeconds;
  std::vector<SimAction> played;
  const GameOutcome out = playGame(setup, &played);
  EXPECT_TRUE(out.ok()) << out.error;
  return actionListText(played);
}

TEST(BotChoices, EveryBoardIsPlayedAsRecorded) {
  const std::string path = simtest::fixture("bot_choices.txt");
  const std::map<std::string, std::string> recorded = readChoices(path);
  std::map<std::string, std::string> now;
  for (const Game& game : kGames) now[keyOf(game)] = playedActions(game);

  if (std::getenv("LUM_WRITE_BOT_CHOICES")) {
    std::ofstream out(path);
    out << "# The bots' actions on the boards choices_*.txt, each game played for " << kGameSeconds
        << " s of game time.\n"
        << "# Written by: LUM_WRITE_BOT_CHOICES=1 sim_tests --gtest_filter='BotChoices.*'\n";
    for (const auto& [key, actions] : now) out << key << ": " << actions << "\n";
    GTEST_SKIP() << "wrote " << path;
  }
  ASSERT_EQ(recorded.size(), std::size(kGames)) << path;
  for (const auto& [key, actions] : now) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(recorded.count(key));
    // Compared action by action, so a difference names the first shot that went otherwise.
    const ActionListParse want = parseActionList(recorded.at(key));
    const ActionListParse got = parseActionList(actions);
    ASSERT_TRUE(want.ok()) << want.error;
    for (size_t i = 0; i < std::min(want.actions.size(), got.actions.size()); ++i) {
      ASSERT_EQ(actionText(got.actions[i]), actionText(want.actions[i])) << "action " << i + 1;
    }
    EXPECT_EQ(got.actions.size(), want.actions.size());
  }
}

}  // namespace
}  // namespace sim
