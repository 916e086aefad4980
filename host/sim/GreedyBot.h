#pragma once
// The greedy bot: for every aim across the launcher's window (each half degree) and for the
// swapped ball, it predicts where the shot comes to rest, plays the shot on a copy of the
// grid and fires the one with the best outcome. It looks one shot ahead only.

#include <optional>
#include <string>
#include <vector>

#include "game/board/BallTypes.h"
#include "game/data/GameTypes.h"
#include "sim/BoardCodec.h"
#include "sim/SimAction.h"

namespace sim {

class AimPredictor;

// What the bot sees of the launcher.
struct LauncherView {
  game::BallType currentKind = game::BallType::Normal;
  game::ColorType currentColour = game::kColorNone;
  std::optional<game::BallType> nextKind;  // empty when there is no next ball
  game::ColorType nextColour = game::kColorNone;
  bool maySwap = true;  // false right after a swap, so the bot never swaps back and forth
};

class GreedyBot {
 public:
  // A person's aim: the chosen angle is off by a normal error of this spread (degrees), cut
  // at kAimErrorCut spreads, drawn from the game's generator so a seed still replays.
  static constexpr double kCasualAimError = 1.5;
  static constexpr double kAimErrorCut = 2.5;

  // `aimError` 0 is the exact greedy bot; kCasualAimError is the "casual" bot. A bot that
  // `weighsAimError` knows its hand misses: it fires where the aims around its aim pay too
  // (the "careful" bot), so its choices may differ from the exact bot's.
  explicit GreedyBot(double aimError = 0, bool weighsAimError = false)
      : aimError_(aimError), weighsAimError_(weighsAimError) {}
  // The bot of a --bot name ("greedy", "casual" or "careful").
  static GreedyBot named(const std::string& name);

  static constexpr double kLowestAim = 15.5;
  static constexpr double kHighestAim = 164.5;
  static constexpr double kAimStep = 0.5;

  // The value of one outcome on the copy of the grid (higher is better); on animals levels
  // the choice also weighs how firmly the animals still hang (GridModel::holdOf).
  static double scoreOutcome(const GridModel::Outcome& outcome, const GridModel& after,
                             const Cell& landed, game::GameType mode);

  // Whether a ball of this kind takes a shot that strikes it (it rests in no cell).
  static bool takesTheShot(game::BallType kind);

  // The action for the launcher as it stands.
  SimAction choose(const GridModel& grid, AimPredictor& predictor, const LauncherView& launcher,
                   game::GameType mode);

 private:
  struct Landing {
    Cell cell;
    std::optional<Cell> touched;  // the ball struck on the way in, when it takes the shot
    std::vector<double> angles;   // every aim that lands there, in order
    // How each aim strikes the cluster (the rescue and machine boards only).
    std::vector<std::optional<Strike>> strikes;
    size_t fired = 0;  // the aim fired at this landing: the middle of its longest run
  };
  std::vector<Landing> landings(AimPredictor& predictor, const GridModel& grid);
  // `inUse` is the launcher's ball in use once the shot is away.
  double bestFor(const GridModel& grid, const std::vector<Landing>& landings, game::BallType kind,
                 game::ColorType colour, game::ColorType inUse, game::GameType mode, double& angle);
  double bestByHand(const std::vector<Landing>& options, const std::vector<double>& scores,
                    double& angle) const;
  double withAimError(double angle) const;

  double aimError_ = 0;
  bool weighsAimError_ = false;
};

}  // namespace sim
