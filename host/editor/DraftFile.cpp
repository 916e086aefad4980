/*
 * Turns a draft into level text and level text into a draft. Writing gathers number rows and
 * overlay rows side by side, together with a table that says which draft row each file row came
 * from, and hands them to the compact writer. Reading parses first, checks the game type, fills in
 * the keys and only then the board, as one grid or as clusters cut out of it. A refusal returns at
 * once with the error set, so a caller has to look at ok() before it uses the draft.
 */
#include "editor/DraftFile.h"

#include <algorithm>

#include "game/board/GameRuler.h"
#include "game/data/LevelFile.h"
#include "levelrules/LevelText.h"

namespace editor {

using game::GameType;
using levelrules::Rows;

namespace {

// A row with no entries counts as empty too.
bool emptyRow(const std::vector<int32_t>& row) {
  return std::all_of(row.begin(), row.end(), [](int32_t n) { return n == 0; });
}

// The board reads a row of clusters as empty when its first 11 entries are.
bool emptyForClusters(const std::vector<int32_t>& row) {
  // Rows shorter than 11 entries are checked over their own length, so the end never runs past the
  // row.
  return std::all_of(row.begin(), row.begin() + std::min<long>(11, long(row.size())),
                     [](int32_t n) { return n == 0; });
}

// Gives rows() for a board with nothing on it; draftText caps that at the root's row.
int firstUsedRow(const Board& board) {
  for (int r = 0; r < board.rows(); ++r) {
    if (!emptyRow(board.numbers()[size_t(r)])) return r;
  }
  return board.rows();
}

}  // namespace

DraftText draftText(const LevelDraft& draft) {
  DraftText out;
  Rows grid, buffs;
  auto addRow = [&](int board, int row) {
    // The width follows the row's place in the file, not in the draft, because long and short rows
    // alternate down the file.
    const size_t width = static_cast<size_t>(Board::rowWidth(static_cast<int>(grid.size())));
    if (board < 0) {
      grid.emplace_back(width, 0);
      buffs.emplace_back(width, 0);
    } else {
      grid.push_back(draft.board(board).numbers()[size_t(row)]);
      buffs.push_back(draft.board(board).buffs()[size_t(row)]);
    }
    out.rows.push_back({board, row});
  };
  if (draft.usesClusters()) {
    for (int b = 0; b < draft.boardCount(); ++b) {
      const Board& cluster = draft.board(b);
      // The range is stretched to take in the root's row, so a cluster's root is written even when
      // the cells above or below it are blank.
      const int top = std::min(firstUsedRow(cluster), kRootRow);
      const int bottom = std::max(cluster.usedRows(), kRootRow + 1);
      if (b > 0) addRow(-1, 0);  // clusters are apart by an empty row
      // The root sits on an even row of the file, so the file's rows line up with the grid.
      if ((grid.size() + size_t(kRootRow - top)) % 2 != 0) addRow(-1, 0);
      for (int r = top; r < bottom; ++r) addRow(b, r);
    }
  } else {
    // A blank board still writes one row, so the grid is never without rows.
    const int rows = std::max(1, draft.rowBoard.usedRows());
    for (int r = 0; r < rows; ++r) addRow(0, r);
  }
  levelrules::LevelKeys keys;
  keys.mode = draft.mode;
  keys.colours = draft.colours;
  keys.limit = draft.limit;
  keys.score = draft.score;
  // The draft holds plain colours and the file holds ten times that: colours 3 and 0 are written
  // as 30 and 0. With neither ball set the key is left out.
  if (draft.bubbles[0] > 0 || draft.bubbles[1] > 0)
    keys.bubbles = std::array<int32_t, 2>{draft.bubbles[0] * 10, draft.bubbles[1] * 10};
  out.text = levelrules::compactLevelText(keys, grid, buffs);
  return out;
}

std::string levelText(const LevelDraft& draft) {
  return draftText(draft).text;
}

namespace {

std::string at(int col, int row) {
  return "column " + std::to_string(col) + ", row " + std::to_string(row);
}

// Rows of clusters as the board reads them: runs of rows that are not empty, each with the
// root from the first row that holds one (the last root of that row).
bool readClusters(const levelrules::LevelSheet& sheet, const std::string& name, LevelDraft& draft,
                  std::string& error, std::string& note) {
  draft.clusters.clear();
  const Rows& grid = sheet.grid;
  size_t r = 0;
  while (r < grid.size()) {
    if (emptyForClusters(grid[r])) {
      ++r;
      continue;
    }
    const size_t first = r;
    while (r < grid.size() && !emptyForClusters(grid[r])) ++r;
    // The outer loop stops after the first row with a root, while the inner one runs to the row's
    // end, which is how the last root of that row wins.
    int rootCol = -1, rootRow = -1;
    for (size_t k = first; k < r && rootRow < 0; ++k) {
      for (size_t j = 0; j < std::min<size_t>(11, grid[k].size()); ++j) {
        if (game::GameRuler::isRootType(game::GameRuler::getBallTypeWithNumber(grid[k][j])) &&
            grid[k][j] != 0) {
          rootCol = static_cast<int>(j);
          rootRow = static_cast<int>(k);
        }
      }
    }
    // The scan already stands past this run, so going on takes up the next one.
    if (rootRow < 0) {
      note = "the rows from " + std::to_string(first) +
             " hold no root, so the game leaves them out, and so did the editor";
      continue;
    }
    Board cluster(kClusterRows);
    for (size_t k = first; k < r; ++k) {
      for (size_t j = 0; j < grid[k].size(); ++j) {
        const int32_t n = grid[k][j];
        const int32_t buff = sheet.buffAt({int(j), int(k)});
        // Blanks are passed over before the wall check, so zeros beyond the walls do not get a
        // file refused.
        if (n == 0) continue;
        // Moves the cluster so that its root lands on the editor's root cell: an entry two rows
        // below and one column left of the root goes to kRootRow + 2, kRootColumn - 1.
        const Spot s{static_cast<int>(j) - rootCol + kRootColumn,
                     static_cast<int>(k) - rootRow + kRootRow};
        if (!cluster.contains(s)) {
          error = name + ": " + std::to_string(n) + " at " + at(int(j), int(k)) +
                  " lies outside the walls of its cluster (root at " + at(rootCol, rootRow) +
                  "), where the editor cannot hold it";
          return false;
        }
        cluster.set(s, n, buff);
      }
    }
    draft.clusters.push_back(std::move(cluster));
  }
  if (draft.clusters.empty()) {
    error = name + ": \"tile_grid\" holds no cluster with a root";
    return false;
  }
  return true;
}

}  // namespace

DraftRead readDraft(const std::string& bytes, const std::string& name) {
  DraftRead out;
  const game::LevelLoad load = game::parseLevelFile(bytes, name);
  if (!load.config) {
    out.error = load.error;
    return out;
  }
  const eng::Value& config = *load.config;
  const levelrules::LevelSheet sheet = levelrules::sheetOf(config);
  const int mode = static_cast<int>(sheet.mode);
  if (mode < 1 || mode > 5) {
    out.error = name + ": \"gamemode\" " + std::to_string(mode) +
                " is not a game type (1 top stars, 2 animals, 3 rescue, 4 witches, 5 machines)";
    return out;
  }
  LevelDraft& d = out.draft;
  // Starts from a new draft, so a key the file lacks, such as a missing third score, keeps the new
  // draft's value.
  d = newDraft(sheet.mode);
  // The colour count as the game works it out (absent, 0 or 6 to 9: five).
  int colours = config.has("WitchColor") ? sheet.colours : 5;
  // From 10 up the number is read digit by digit and the largest digit counts: 1234 gives 4
  // colours, while 17 gives 7, which the range check below turns into 5.
  if (colours >= 10) {
    int largest = 1;
    for (int v = colours; v > 0; v /= 10) largest = std::max(largest, v % 10);
    colours = largest;
  }
  d.colours = colours >= 1 && colours <= 5 ? colours : 5;
  d.limit = sheet.limit;
  for (size_t i = 0; i < 3 && i < sheet.score.size(); ++i) d.score[i] = sheet.score[i];
  if (config.has("Bubbles") && config["Bubbles"].asVector().size() >= 2) {
    for (size_t i = 0; i < 2; ++i) {
      const int32_t n = config["Bubbles"].asVector()[i].asInt();
      // Undoes the times ten of the writer: 30 gives 3, 72 is held down to 5, and 0 or less means
      // no fixed ball.
      d.bubbles[i] = n > 0 ? std::clamp(n / 10, 0, 5) : 0;
    }
  }
  if (d.usesClusters()) {
    if (!readClusters(sheet, name, d, out.error, out.note)) return out;
    return out;
  }
  // Checked before the board is made, so an oversized grid is refused and not cut.
  if (static_cast<int>(sheet.grid.size()) > kMaxRowBoardRows) {
    out.error = name + ": \"tile_grid\" has " + std::to_string(sheet.grid.size()) +
                " rows, more than the editor's " + std::to_string(kMaxRowBoardRows);
    return out;
  }
  d.rowBoard =
      Board(std::max<int>(kMinRowBoardRows, static_cast<int>(sheet.grid.size()) + kSpareRows));
  bool cut = false;
  for (size_t r = 0; r < sheet.grid.size(); ++r) {
    for (size_t c = 0; c < sheet.grid[r].size(); ++c) {
      const Spot s{int(c), int(r)};
      if (!d.rowBoard.contains(s)) {
        // Only a ball past the row's end is worth a note; extra zeros are dropped in silence.
        cut = cut || sheet.grid[r][c] != 0;
        continue;
      }
      d.rowBoard.set(s, sheet.grid[r][c], sheet.buffAt({int(c), int(r)}));
    }
  }
  if (cut)
    out.note = "entries past the 11 or 10 cells of a row, which the game ignores, were left out";
  return out;
}

}  // namespace editor
