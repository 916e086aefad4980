#pragma once
// Undo and redo: the draft as it stood before each edit, and as it stood before each undo.

#include <vector>

#include "editor/LevelDraft.h"

namespace editor {

class EditHistory {
 public:
  static constexpr size_t kMaxSteps = 200;

  // Keeps `before` as the state the next undo goes back to; forgets what could be redone.
  void record(const LevelDraft& before);
  // Swaps `current` with the state one step back (or forward); false when there is none.
  bool undo(LevelDraft& current);
  bool redo(LevelDraft& current);
  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  void clear();

 private:
  std::vector<LevelDraft> undo_, redo_;
};

}  // namespace editor
