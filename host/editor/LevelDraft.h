#pragma once
// The level being made in the editor: its keys and its boards. A row board (top stars,
// animals, witches) is rows of 11 and 10 cells hanging from row 0; the rescue and machine
// boards are clusters, each on the 41-row grid of the game with its root in the middle
// (column 5 of row 20), 11 and 10 cells wide between the walls. Cells hold config numbers
// and buffs exactly as a level file writes them; objects of several cells are the cells of
// their shape holding the object's kind, grouped as the board groups them.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/board/BallTypes.h"
#include "game/data/GameTypes.h"

namespace editor {

inline constexpr int kClusterRows = 41;
inline constexpr int kRootRow = 20;
inline constexpr int kRootColumn = 5;
// Row boards show at least this many rows, and always a few empty ones below the last ball.
inline constexpr int kMinRowBoardRows = 14;
inline constexpr int kSpareRows = 4;
inline constexpr int kMaxRowBoardRows = 120;

// A cell of one board of the draft.
struct Spot {
  int col = 0;
  int row = 0;
  bool operator==(const Spot&) const = default;
};

inline int32_t ballNumber(game::BallType kind) {
  return static_cast<int32_t>(kind) * 10 + 1;
}

class Board {
 public:
  static int rowWidth(int row) { return row % 2 == 0 ? 11 : 10; }

  Board() = default;
  explicit Board(int rows) { ensureRows(rows); }
  // A cluster: the 41-row grid with `root` (a root config number) in the middle.
  static Board cluster(int32_t root);

  int rows() const { return static_cast<int>(numbers_.size()); }
  bool contains(Spot s) const;
  int32_t number(Spot s) const { return contains(s) ? numbers_[s.row][s.col] : 0; }
  int32_t buff(Spot s) const { return contains(s) ? buffs_[s.row][s.col] : 0; }
  void set(Spot s, int32_t number, int32_t buff);
  // Grows to at least `rows` rows of empty cells.
  void ensureRows(int rows);
  // One past the last row that holds a ball (0 for an empty board).
  int usedRows() const;
  int ballCount() const;
  // The cells of the object `s` belongs to (grouped as the board groups them); empty for a
  // cell outside every object.
  std::vector<Spot> objectAt(Spot s) const;

  const std::vector<std::vector<int32_t>>& numbers() const { return numbers_; }
  const std::vector<std::vector<int32_t>>& buffs() const { return buffs_; }
  bool operator==(const Board&) const = default;

 private:
  std::vector<std::vector<int32_t>> numbers_, buffs_;
};

struct LevelDraft {
  game::GameType mode = game::GameType::TopStars;
  int colours = 3;  // "WitchColor"
  int limit = 20;
  std::array<int32_t, 3> score = {2000, 8000, 14000};
  // The launcher's first two balls (colours; 0 leaves one to the launcher).
  std::array<int32_t, 2> bubbles = {0, 0};
  Board rowBoard{kMinRowBoardRows};
  // Rescue and machine clusters in file order; the last one is played first.
  std::vector<Board> clusters;

  bool usesClusters() const;
  // The root config number of the game type (0 for row boards).
  int32_t rootNumber() const;
  int boardCount() const { return usesClusters() ? static_cast<int>(clusters.size()) : 1; }
  Board& board(int index);
  const Board& board(int index) const;
  bool operator==(const LevelDraft&) const = default;
};

// A new level of `mode`: an empty row board, or one cluster holding its root.
LevelDraft newDraft(game::GameType mode);

// Switching the game type keeps both kinds of board (switching back finds them again); the
// clusters' roots take the new type's kind, and a cluster board always holds one cluster.
void changeMode(LevelDraft& draft, game::GameType mode);

}  // namespace editor
