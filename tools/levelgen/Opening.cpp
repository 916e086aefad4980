#include "Opening.h"

namespace levelgen {

namespace {

struct Move {
  std::vector<Cell> group;
  int gain = 0;  // balls that leave the board: the group and whatever drops with it
};

// The best group a shot can complete: plain balls of one colour, at least two of them,
// next to a cell a shot reaches. Ties keep the first found, top row first.
Move bestMove(const HexGrid& grid) {
  const std::vector<bool> open = grid.exposed();
  std::vector<bool> seen(open.size(), false);
  Move best;
  for (const Cell& c : grid.cells()) {
    if (seen[grid.flatIndex(c)] || grid.colourAt(c) == game::kColorNone) continue;
    const std::vector<Cell> group = grid.group(c);
    bool reachable = false;
    for (const Cell& g : group) {
      seen[grid.flatIndex(g)] = true;
      reachable = reachable || open[grid.flatIndex(g)];
    }
    if (!reachable || group.size() < 2) continue;
    HexGrid after = grid;
    for (const Cell& g : group) after.set(g, 0);
    const int gain = static_cast<int>(group.size()) + after.dropUnanchored();
    if (gain > best.gain) best = {group, gain};
  }
  return best;
}

}  // namespace

std::array<int32_t, 2> chooseOpeningPair(const HexGrid& grid) {
  std::array<int32_t, 2> pair = {0, 0};
  HexGrid board = grid;
  for (int32_t& shot : pair) {
    const Move move = bestMove(board);
    if (move.group.empty()) break;
    shot = plainBallNumber(board.colourAt(move.group.front()));
    for (const Cell& g : move.group) board.set(g, 0);
    board.dropUnanchored();
  }
  return pair;
}

}  // namespace levelgen
