#pragma once
// What the editor puts on the board, and the edits it makes with it: placing one cell (a
// ball, an overlay, a whole object, or erasing), filling a region, and mirroring the board.
// An edit that cannot be made changes nothing and says why.

#include <cstdint>
#include <string>

#include "editor/LevelDraft.h"

namespace editor {

struct Brush {
  enum class Kind { Ball, Buff, Object, Erase };
  Kind kind = Kind::Ball;
  int32_t value = 10;  // a config number (Ball), a buff (Buff), a kind's number (Object)

  static Brush ball(int32_t number) { return {Kind::Ball, number}; }
  static Brush buff(game::BuffType buff) { return {Kind::Buff, static_cast<int32_t>(buff)}; }
  static Brush object(game::BallType kind) { return {Kind::Object, ballNumber(kind)}; }
  static Brush erase() { return {Kind::Erase, 0}; }
  bool operator==(const Brush&) const = default;
};

struct EditResult {
  bool changed = false;
  std::string refused;  // why nothing changed, when the edit was refused
};

// The cells an object of `kind` covers when placed at `at`: a seven-cell object around its
// centre `at`, the others from their top-left cell `at`. Cells off the board included.
std::vector<Spot> objectCells(game::BallType kind, Spot at);

// One cell. A ball replaces what is there (a whole object goes with its cell); an object is
// placed whole or not at all; the root of a cluster stays.
EditResult paint(Board& board, Spot at, const Brush& brush, bool cluster);
// The region of cells linked to `at` that look the same (the same number and overlay) takes
// the brush. Objects neither fill nor are filled.
EditResult fill(Board& board, Spot at, const Brush& brush, bool cluster);
// Left and right change places across the board's centre line.
void mirror(Board& board);

}  // namespace editor
