/*
 * Keeps whole drafts on two stacks with the newest at the back; undo and redo move one step
 * across, so only record can lengthen the history and has to trim it.
 */
#include "editor/EditHistory.h"

namespace editor {

void EditHistory::record(const LevelDraft& before) {
  undo_.push_back(before);
  if (undo_.size() > kMaxSteps) undo_.erase(undo_.begin());
  redo_.clear();
}

bool EditHistory::undo(LevelDraft& current) {
  if (undo_.empty()) return false;
  redo_.push_back(current);
  current = std::move(undo_.back());
  undo_.pop_back();
  return true;
}

bool EditHistory::redo(LevelDraft& current) {
  if (redo_.empty()) return false;
  undo_.push_back(current);
  current = std::move(redo_.back());
  redo_.pop_back();
  return true;
}

void EditHistory::clear() {
  undo_.clear();
  redo_.clear();
}

}  // namespace editor
