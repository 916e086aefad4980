#pragma once
// What one shot does on the bot's copy of the grid (GridModel::play): the board's rules that
// decide which balls a landing clears, drops or changes, without their timing, sounds or
// pictures. Effects that depend on a draw (a colour bomb set off by a bomb, a witch's new
// colour, where a dragon's fireballs or thrown balls go) are counted, not placed.
// ShotRules.cpp holds the landing, ShotSpread.cpp snow and area colour, ClusterMotion.cpp the
// cluster's turn and flight, KindsAtTheTurn.cpp the turn after the shot, WheelTurn.cpp the gear
// wheels' turn that ends it.

#include <optional>
#include <vector>

#include "sim/GridModel.h"

namespace sim {

class ShotRules {
 public:
  ShotRules(GridModel& grid, GridModel::Outcome& out, const ShotContext& context)
      : g_(grid), out_(out), context_(context) {}

  void play(int col, int row, game::BallType kind, game::ColorType colour,
            std::optional<Cell> touched);

 private:
  ModelBall& at(const Cell& c) { return g_.cells_[g_.index(c.col, c.row)]; }
  // The cluster's root cell. A cluster whose root went with the shot makes way for the next
  // one: it neither turns, flies nor turns its wheels any more.
  static constexpr Cell kRoot{GridModel::kClusterRadius, GridModel::kClusterRadius};
  bool clusterMakesWay() { return g_.shape() == GridModel::Shape::Cluster && !at(kRoot).present; }
  void empty(const Cell& c) {
    at(c) = ModelBall{};
    removed_.push_back(c);
  }
  void clear(const Cell& c, bool byBomb);
  void clearObject(int id);
  void clearLine(const Cell& from);
  void clearAround(const Cell& c, int rings);
  std::vector<Cell> within(const Cell& c, int rings) const;
  void match(const Cell& shot, game::BallType kind, game::ColorType colour);
  void dropLoose(const Cell& shot);
  std::vector<Cell> looseNear(const Cell& shot);
  void freeRescueRoot();
  void knockOutDragon(const Cell& c);

  // ShotSpread.cpp
  bool spreadNear(const Cell& shot);
  void snowFrom(const Cell& creator);
  void paintFrom(const Cell& areaBall);
  void countSpread();

  // ClusterMotion.cpp
  void moveCluster(const Cell& shot);
  void turnCluster(const ClusterPlace& place, const Strike& strike);
  void flyCluster(const ClusterPlace& place, const Strike& strike);

  // KindsAtTheTurn.cpp
  void specialTurn();

  // WheelTurn.cpp
  void turnWheels(const Cell& shot);
  bool turnWheelGroups(const std::vector<Cell>& wheels, bool counter);
  std::vector<Cell> wheelGroup(const Cell& seed, game::BallType kind) const;
  std::optional<Cell> nextRingCell(const Cell& from, std::vector<Cell>& visited,
                                   const std::vector<Cell>& group, bool counter) const;
  void turnRing(const std::vector<Cell>& ring);
  std::optional<Cell> nearCell(const Cell& c, int direction) const;
  bool holdsWheel(const Cell& c, game::BallType kind) const {
    const ModelBall& b = g_.cells_[g_.index(c.col, c.row)];
    return b.present && b.kind == kind;
  }

  GridModel& g_;
  GridModel::Outcome& out_;
  const ShotContext& context_;
  const bool settledBefore_ = g_.settled();
  std::vector<Cell> removed_;  // every cell the shot emptied, and the wheels' ring cells
  std::vector<Cell> snowed_;   // balls snowed over
  std::vector<Cell> painted_;  // balls painted the colour in use
  game::ColorType shotColour_ = game::kColorNone;
};

}  // namespace sim
