#pragma once
// The greedy bot: for every aim across the launcher's window (each half degree) and for the
// swapped ball, it predicts where the shot comes to rest, plays the shot on a copy of the
// grid and fires the one with the best outcome. It looks one shot ahead only.

#include <optional>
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
  static constexpr double kLowestAim = 15.5;
  static constexpr double kHighestAim = 164.5;
  static constexpr double kAimStep = 0.5;

  // The value of one outcome on the copy of the grid (higher is better).
  static double scoreOutcome(const GridModel::Outcome& outcome, const GridModel& after,
                             const Cell& landed, game::GameType mode);

  // The action for the launcher as it stands.
  SimAction choose(const GridModel& grid, AimPredictor& predictor, const LauncherView& launcher,
                   game::GameType mode);

 private:
  struct Landing {
    Cell cell;
    std::vector<double> angles;  // every aim that lands there, in order
  };
  std::vector<Landing> landings(AimPredictor& predictor);
  double bestFor(const GridModel& grid, const std::vector<Landing>& landings, game::BallType kind,
                 game::ColorType colour, game::GameType mode, double& angle);
};

}  // namespace sim
