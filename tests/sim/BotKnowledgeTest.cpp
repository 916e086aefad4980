// The greedy bot's first shot on small boards where the right choice depends on what a kind
// does after the shot: each board offers a shot that looks better to a bot that does not
// know the kind, and one that is better.
#include <gtest/gtest.h>

#include <functional>

#include "SimSupport.h"
#include "sim/AimPredictor.h"
#include "sim/SimGame.h"

namespace sim {
namespace {

using game::BallType;

struct Choice {
  SimAction action;
  std::optional<Cell> cell;    // where the first aimed shot rests
  GridModel::Outcome outcome;  // what the bot's copy says it does
};

// The greedy bot's first aimed shot on a fixture level (after a swap, if it swaps first);
// `adjust` may change the kinds the bot sees on its copy of the board.
Choice firstAim(const std::string& name, const std::function<void(GridModel&)>& adjust = {}) {
  GameSetup setup;
  std::string error;
  EXPECT_TRUE(loadLevelText(simtest::fixture(name), setup.levelFileText, error)) << error;
  setup.level = 1000;
  setup.actions = {SimAction::aim(90)};
  Choice choice;
  GameHooks hooks;
  hooks.beforeAction = [&](const ActionContext& now) {
    GridModel grid = now.grid;
    if (adjust) adjust(grid);
    GreedyBot bot;
    choice.action = bot.choose(grid, now.predictor, now.launcher, now.mode);
    LauncherView launcher = now.launcher;
    if (choice.action.kind == SimAction::Kind::Swap) {
      std::swap(launcher.currentColour, launcher.nextColour);
      launcher.maySwap = false;
      choice.action = bot.choose(grid, now.predictor, launcher, now.mode);
    }
    if (choice.action.kind != SimAction::Kind::Aim) return;
    std::optional<Cell> touched;
    choice.cell = now.predictor.landing(choice.action.angle, &touched);
    if (!choice.cell) return;
    ShotContext context;
    context.strike = now.predictor.lastStrike();
    context.inUse = launcher.nextColour;
    choice.outcome = grid.play(choice.cell->col, choice.cell->row, launcher.currentKind,
                               launcher.currentColour, touched, context);
  };
  const GameOutcome out = playGame(setup, nullptr, &hooks);
  EXPECT_TRUE(out.ok()) << out.error;
  return choice;
}

bool besides(const Cell& a, const Cell& b) {
  GridModel rows;
  rows.growTo(a.row + 1);
  for (const Cell& n : rows.neighbours(a.col, a.row)) {
    if (n == b) return true;
  }
  return false;
}

TEST(BotKnowledge, TheFirstShotWeighsWhatTheKindsDoAfterIt) {
  struct Case {
    const char* what;
    const char* fixture;
    std::function<void(GridModel&)> adjust;
    std::function<void(const Choice&)> check;
  };
  const Case cases[] = {
      {"balls on bats are carried off, not dropped: the pillar of two plain balls",
       "bot_bats.txt",
       {},
       [](const Choice& c) {
         EXPECT_EQ(c.outcome.fell, 2);
         EXPECT_EQ(c.outcome.carried, 0);
       }},
      {"a dragon struck burns three balls: better than a match of three",
       "bot_dragon.txt",
       {},
       [](const Choice& c) {
         EXPECT_EQ(c.outcome.matched, 0);
         EXPECT_EQ(c.outcome.fireballs, 3);
       }},
      {"a snow creator beside a match of four snows over its neighbours: the match of three",
       "bot_snow.txt",
       {},
       [](const Choice& c) {
         EXPECT_EQ(c.outcome.matched, 3);
         EXPECT_EQ(c.outcome.snowed, 0);
       }},
      {"an area-colour ball paints the row the next ball's colour",
       "bot_area.txt",
       {},
       [](const Choice& c) {
         ASSERT_TRUE(c.cell);
         EXPECT_TRUE(besides(*c.cell, {5, 1}));
         EXPECT_GE(c.outcome.painted, 8);
       }},
      {"a vortex at 1 turns its row into black holes: it is dropped, not the match of five",
       "bot_vortex.txt",
       {},
       [](const Choice& c) {
         EXPECT_EQ(c.outcome.matched, 3);
         EXPECT_EQ(c.outcome.blackHoles, 0);
       }},
      {"a three-eyed monster about to add three balls is dropped first", "bot_vortex.txt",
       [](GridModel& g) {
         g.at(2, 2).kind = BallType::ThreeEye;
         g.at(2, 2).count = 2;
       },
       [](const Choice& c) {
         EXPECT_EQ(c.outcome.matched, 3);
         EXPECT_EQ(c.outcome.spawned, 0);
       }},
      {"a colour changer takes another colour: the shot joins the plain ball",
       "bot_changer.txt",
       {},
       [](const Choice& c) {
         ASSERT_TRUE(c.cell);
         EXPECT_GE(c.cell->row, 3);
         EXPECT_EQ(c.outcome.lasting, 2);
       }},
      {"the machine's cluster slides into the walls and loses its outer balls",
       "sweep_machine.txt",
       {},
       [](const Choice& c) { EXPECT_GE(c.outcome.swept, 10); }},
      {"a gear wheel turns the gap above it into its last hold: the pair beside it would "
       "have kept the wheel up",
       "bot_wheel.txt",
       {},
       [](const Choice& c) {
         ASSERT_TRUE(c.cell);
         EXPECT_NE(*c.cell, (Cell{4, 2}));
         EXPECT_GE(c.outcome.fell, 5);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.check(firstAim(c.fixture, c.adjust));
  }
}

}  // namespace
}  // namespace sim
