/*
 * Applies brushes to a board, one cell at a time or over a connected region, and mirrors it. An
 * edit reports whether it changed the board and, if refused, why; an empty result means there was
 * nothing to do. paint holds the rules for a single cell, and fill gathers its region first and
 * then calls paint for each cell of it. In a cluster, the root cell is protected from both once it
 * holds a ball.
 */
#include "editor/Brush.h"

#include <algorithm>

#include "game/board/GameRuler.h"
#include "levelrules/LevelSheet.h"

namespace editor {

using game::BallType;

namespace {

// An empty root cell is not protected, so a cluster that lacks its root can still be given one.
bool isRootCell(const Board& board, Spot s, bool cluster) {
  return cluster && s == Spot{kRootColumn, kRootRow} && board.number(s) != 0;
}

bool isPlainNumber(int32_t n) {
  return n > 0 && n % 10 == 0;
}

void eraseObject(Board& board, const std::vector<Spot>& cells) {
  for (const Spot& c : cells) board.set(c, 0, 0);
}

// Both checking loops finish before the first write, so a refusal leaves the board untouched.
// Loose balls under the object are overwritten along with their overlays.
EditResult placeObject(Board& board, Spot at, BallType kind, bool cluster) {
  const std::vector<Spot> cells = objectCells(kind, at);
  for (const Spot& c : cells) {
    if (!board.contains(c)) return {false, "it does not fit on the board here"};
    if (isRootCell(board, c, cluster)) return {false, "it would cover the root"};
  }
  for (const Spot& c : cells) {
    const std::vector<Spot> other = board.objectAt(c);
    // The cells are compared in any order. The sizes are compared first because this form of
    // is_permutation takes for granted that the second range is as long as the first.
    const bool same = other.size() == cells.size() &&
                      std::is_permutation(other.begin(), other.end(), cells.begin()) &&
                      board.number(c) == ballNumber(kind);
    if (same) return {};  // already there
    if (!other.empty()) return {false, "it would cut into another object"};
  }
  for (const Spot& c : cells) board.set(c, ballNumber(kind), 0);
  return {true, {}};
}

}  // namespace

// For a kind of seven cells the shape is laid from a neighbour of `at`, one step in direction 1.
// The result may reach off the board, so placeObject checks each cell before writing.
std::vector<Spot> objectCells(BallType kind, Spot at) {
  levelrules::At anchor{at.col, at.row};
  if (levelrules::objectSize(kind) == 7) anchor = levelrules::LevelSheet::step(anchor, 1);
  std::vector<Spot> cells;
  for (const levelrules::At& c : levelrules::objectShape(kind, anchor))
    cells.push_back({c.col, c.row});
  return cells;
}

EditResult paint(Board& board, Spot at, const Brush& brush, bool cluster) {
  if (!board.contains(at)) return {false, "outside the board"};
  if (isRootCell(board, at, cluster)) return {false, "the root stays in the middle of its cluster"};
  const int32_t number = board.number(at);
  const int32_t buff = board.buff(at);
  switch (brush.kind) {
    case Brush::Kind::Ball: {
      if (number == brush.value) return {};
      const std::vector<Spot> object = board.objectAt(at);
      // Painting over one cell of an object clears the whole object first, so no part of it is
      // left behind.
      if (object.size() > 1) eraseObject(board, object);
      // An overlay survives only under a number ending in 0: painting 20 over a ball with overlay
      // 2 keeps the 2, while painting 231 resets it to 0.
      board.set(at, brush.value, isPlainNumber(brush.value) ? buff : 0);
      return {true, {}};
    }
    case Brush::Kind::Buff:
      if (number == 0) return {false, "an overlay needs a ball under it"};
      if (buff == brush.value) return {};
      board.set(at, number, brush.value);
      return {true, {}};
    case Brush::Kind::Object:
      return placeObject(board, at, game::GameRuler::getBallTypeWithNumber(brush.value), cluster);
    case Brush::Kind::Erase: {
      if (number == 0) return {};
      const std::vector<Spot> object = board.objectAt(at);
      // A cell that belongs to no object is erased alone.
      eraseObject(board, object.empty() ? std::vector<Spot>{at} : object);
      return {true, {}};
    }
  }
  return {};
}

EditResult fill(Board& board, Spot at, const Brush& brush, bool cluster) {
  if (!board.contains(at)) return {false, "outside the board"};
  if (brush.kind == Brush::Kind::Object) return {false, "objects are placed one at a time"};
  if (isRootCell(board, at, cluster)) return {false, "the root stays in the middle of its cluster"};
  if (!board.objectAt(at).empty()) return {false, "objects are not filled"};
  const int32_t number = board.number(at);
  const int32_t buff = board.buff(at);
  levelrules::LevelSheet sheet;
  // The sheet takes the numbers before any painting and serves only to find neighbours.
  sheet.grid = board.numbers();
  std::vector<Spot> region = {at};
  std::vector<std::vector<bool>> seen(board.numbers().size());
  for (size_t r = 0; r < seen.size(); ++r) seen[r].assign(board.numbers()[r].size(), false);
  seen[at.row][at.col] = true;
  // The region grows while it is walked, so the loop uses an index: push_back may move the
  // vector's storage and would break iterators. Cells join only when both number and overlay match
  // those of the starting cell.
  for (size_t i = 0; i < region.size(); ++i) {
    for (const levelrules::At& n : sheet.around({region[i].col, region[i].row})) {
      const Spot s{n.col, n.row};
      if (seen[s.row][s.col] || board.number(s) != number || board.buff(s) != buff) continue;
      if (isRootCell(board, s, cluster)) continue;
      seen[s.row][s.col] = true;
      region.push_back(s);
    }
  }
  EditResult result;
  for (const Spot& s : region) {
    const EditResult one = paint(board, s, brush, cluster);
    result.changed = result.changed || one.changed;
    if (!one.refused.empty() && result.refused.empty()) result.refused = one.refused;
  }
  // A reason is reported only when no cell changed. An overlay brush on an empty region is refused
  // on every cell, and the first reason is kept.
  if (result.changed) result.refused.clear();
  return result;
}

void mirror(Board& board) {
  // Writes go to a copy, because in place the left half would overwrite cells on the right before
  // they were read. In a row of 11 cells column 0 goes to 10 and column 5 stays; each overlay
  // moves with its number.
  Board flipped = board;
  for (int r = 0; r < board.rows(); ++r) {
    const int width = Board::rowWidth(r);
    for (int c = 0; c < width; ++c) {
      const Spot from{c, r};
      flipped.set({width - 1 - c, r}, board.number(from), board.buff(from));
    }
  }
  board = flipped;
}

}  // namespace editor
