#pragma once
// The draft as a level file and back. Saving writes the game's own format in the compact
// layout of the campaign's files; the clusters of a rescue or machine board go one under the
// other, an empty row between them, each root on an even row in column 5, as the board reads
// them. Opening reads the file with the game's own level reader and refuses, with the
// reason, a file the game would refuse or one whose board the editor cannot hold.

#include <string>
#include <vector>

#include "editor/LevelDraft.h"
#include "levelrules/LevelSheet.h"

namespace editor {

// Where each row of the file's "tile_grid" comes from: a board of the draft and its row, or
// board -1 for a row that only separates clusters.
struct FileRow {
  int board = -1;
  int row = 0;
};

struct DraftText {
  std::string text;
  std::vector<FileRow> rows;
};

DraftText draftText(const LevelDraft& draft);
std::string levelText(const LevelDraft& draft);

struct DraftRead {
  LevelDraft draft;
  std::string error;  // why the file was refused, naming it; empty when it opened
  std::string note;   // what the game ignores in the file and the editor left out
  bool ok() const { return error.empty(); }
};

// `name` names the file in messages.
DraftRead readDraft(const std::string& bytes, const std::string& name);

}  // namespace editor
