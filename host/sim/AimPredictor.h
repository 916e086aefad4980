#pragma once
// Where a shot at a given angle comes to rest, worked out before it is fired: the board
// traces the path exactly as the aim guide does (ChessLayout::checkGuideLine), and the end
// of the path is snapped to a cell by the board's own landing rule.

#include <optional>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/math/Vec2.h"
#include "game/board/GuideCentre.h"
#include "sim/GridModel.h"
#include "sim/SimReport.h"

namespace game {
class BaseBall;
class ChessLayout;
class GuideBall;
}  // namespace game

namespace sim {

// The aim angle's direction: degrees above the horizontal, 90 straight up.
eng::Vec2 aimDirection(double degrees);

class AimPredictor {
 public:
  // How the last path traced by landing() ended.
  enum class PathEnd { None, Ball, TopWall, Bottom };
  static const char* endName(PathEnd end);

  // `launcher` is the launcher's world position, where every path starts.
  // `frameSeconds` is the length of the frames the shot will fly in.
  AimPredictor(game::ChessLayout* board, const eng::Vec2& launcher,
               double frameSeconds = 1.0 / 60.0);
  ~AimPredictor();
  AimPredictor(const AimPredictor&) = delete;
  AimPredictor& operator=(const AimPredictor&) = delete;

  // The corner points of the traced path, in world coordinates (the start first).
  const std::vector<eng::Vec2>& trace(double degrees);
  // The cell the shot would rest in (level-file coordinates on the row board, the cluster's
  // own grid on the rescue and machine boards, wherever it stands and however it is turned);
  // empty when the path ends at the bottom or the shot would leave the grid. `touched`, when
  // given, receives the cell of the ball the shot strikes (empty at the top wall).
  std::optional<Cell> landing(double degrees, std::optional<Cell>* touched = nullptr);
  PathEnd lastEnd() const { return end_; }
  // Where and how the last path traced by landing() met a ball: what turns or knocks away
  // the cluster of the rescue and machine boards. Empty when it met none.
  const std::optional<Strike>& lastStrike() const { return strike_; }

 private:
  // The balls of the board with their world centres, taken once: the board stands still
  // while a predictor is used.
  struct Ball {
    game::BaseBall* ball;
    eng::Vec2 centre;
    bool visible;
  };

  std::optional<Cell> cellOfWorld(const eng::Vec2& world) const;
  std::optional<Cell> snapToBall(const eng::Vec2& contact, game::BaseBall* touched);
  // The first ball whose touch circle the line from (px, py) along the unit (dx, dy) enters
  // ahead, and how far ahead; null when none (`hiddenOnly`: of the balls not shown).
  game::BaseBall* firstStruck(double px, double py, double dx, double dy, bool hiddenOnly,
                              double& distance) const;
  // Flies the traced path in the board's own steps from the launcher: the ball among
  // `nearContact` (those near the traced contact) that the shot strikes and the point it
  // strikes it from (`at`); null when the steps find none there.
  game::BaseBall* strikeInSteps(const std::vector<eng::Vec2>& path,
                                const std::vector<eng::Vec2>& heading,
                                const std::vector<const Ball*>& nearContact, eng::Vec2& at) const;
  // The balls within striking reach of a point on the path, in the board's order (kept in
  // nearContact_ until the next call).
  const std::vector<const Ball*>& ballsNear(const eng::Vec2& at);
  // The heading of each segment of a traced path.
  std::vector<eng::Vec2> headings(const std::vector<eng::Vec2>& path, double degrees) const;
  // Where a path that leaves the top of the view at `from` comes to rest; `path` and
  // `headings` are the traced path and its segments' headings up to there; `touched`, when
  // given, receives the cell of a ball struck above the view.
  std::optional<Cell> atTopEdge(const eng::Vec2& from, const eng::Vec2& direction,
                                const std::vector<eng::Vec2>& path,
                                const std::vector<eng::Vec2>& headings,
                                std::optional<Cell>* touched);

  game::ChessLayout* board_;
  eng::Vec2 launcher_;
  double frameSeconds_;
  bool rows_;  // the row board (not a cluster's)
  std::vector<Ball> balls_;
  std::vector<game::GuideCentre> guideCentres_;  // what the guide traces against
  std::vector<Ball> hidden_;                     // the balls not shown, for what the guide skips
  std::vector<size_t> byHeight_;                 // balls_ in the order of their centres' height
  std::vector<size_t> nearIndex_;                // scratch: balls_ within reach in height
  std::vector<const Ball*> nearContact_;         // scratch: the balls near a traced contact
  eng::RefPtr<game::GuideBall> guide_;
  eng::RefPtr<game::BaseBall> probe_;  // stands where the shot touches, for the landing rule
  std::vector<eng::Vec2> points_;
  PathEnd end_ = PathEnd::None;
  std::optional<Strike> strike_;
};

}  // namespace sim
