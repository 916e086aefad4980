// The greedy bot against each game type's target, on fixture levels: its landing
// prediction on the turning and flying clusters, and games it wins.
#include <gtest/gtest.h>

#include <cstdlib>

#include "SimSupport.h"
#include "sim/AimPredictor.h"
#include "sim/SimGame.h"
#include "sim/SimReport.h"

namespace sim {
namespace {

GameSetup botSetup(const std::string& fixtureName, const std::string& bot, uint64_t seed) {
  GameSetup setup;
  std::string error;
  EXPECT_TRUE(loadLevelText(simtest::fixture(fixtureName), setup.levelFileText, error)) << error;
  setup.level = 1000;
  setup.bot = bot;
  setup.seed = seed;
  return setup;
}

TEST(BotTarget, OnTheRescueAndMachineBoardsEveryShotLandsWhereTheBotForesawIt) {
  int checked = 0;
  for (const char* name : {"bot_rescue.txt", "bot_machine.txt"}) {
    for (uint64_t seed : {1u, 2u, 3u}) {
      SCOPED_TRACE(std::string(name) + " seed " + std::to_string(seed));
      std::vector<std::optional<Cell>> predicted;
      GameHooks hooks;
      hooks.beforeAction = [&](const ActionContext& now) {
        predicted.push_back(now.action.kind == SimAction::Kind::Aim
                                ? now.predictor.landing(now.action.angle)
                                : std::nullopt);
      };
      const GameOutcome out = playGame(botSetup(name, "greedy", seed), nullptr, &hooks);
      ASSERT_TRUE(out.ok()) << out.error;
      ASSERT_EQ(predicted.size(), out.report.shots.size());
      for (size_t i = 0; i < predicted.size(); ++i) {
        const ShotReport& shot = out.report.shots[i];
        // A machine takes the shot it is struck by: no cell to compare.
        if (!shot.landed) continue;
        ASSERT_TRUE(predicted[i]) << shot.action;
        EXPECT_EQ(*predicted[i], *shot.landed) << shot.action;
        ++checked;
      }
    }
  }
  // Most shots land: only a shot into the machine has no cell.
  EXPECT_GE(checked, 8);
}

// Games of seeds 1 to 10 played by the simulator, and how many of them the bot wins.
int winsOfTenSeeds(const std::string& name, const std::string& bot) {
  gametest::ScratchDir dir;
  const simtest::Run run = simtest::runSim(
      "--level-file " + simtest::fixture(name) + " --bot " + bot + " --runs 10 --jobs 4", dir);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const std::string key = "\"won\":";
  const size_t at = run.out.find(key);
  if (at == std::string::npos) {
    ADD_FAILURE() << run.out;
    return -1;
  }
  return std::atoi(run.out.c_str() + at + key.size());
}

TEST(BotTarget, TheBotWinsLevelsOfEveryTargetThatAskForTheRightShots) {
  struct Case {
    const char* fixture;  // what the level asks the bot to see
    const char* bot;
    int atLeast;
  };
  const Case cases[] = {
      // Three animals deep in the cluster: cut loose, not buried.
      {"bot_animals.txt", "greedy", 7},
      {"bot_animals.txt", "casual", 5},
      // A witch beaten by a shot of its colour beside it, ahead of the matches at the edges.
      {"bot_witch.txt", "greedy", 8},
      {"bot_witch.txt", "casual", 7},
      // A ring of six around the rescue root, on a cluster that turns after each hit.
      {"bot_rescue.txt", "greedy", 10},
      {"bot_rescue.txt", "casual", 3},
      {"bot_rescue.txt", "careful", 9},
      // A machine behind a shield, struck through the gap beside it.
      {"bot_machine.txt", "greedy", 10},
      {"bot_machine.txt", "casual", 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fixture) + " " + c.bot);
    EXPECT_GE(winsOfTenSeeds(c.fixture, c.bot), c.atLeast);
  }
}

}  // namespace
}  // namespace sim
