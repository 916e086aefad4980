#pragma once
// The editor's work, kept across scenes: the level being made and its history, the file it
// belongs to, the brush, and what the board rules find. The editor scene is rebuilt from it
// whenever it shows again (after a play of the level, say); one per process.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/Brush.h"
#include "editor/DraftChecks.h"
#include "editor/EditHistory.h"
#include "editor/LevelDraft.h"

namespace editor {

class Estimate;

class EditorSession {
 public:
  static EditorSession& get();

  // A fresh session on a new top-stars level; `folder` is where files are opened and saved.
  void reset(const std::string& folder);

  const LevelDraft& draft() const { return draft_; }
  // An edit of the draft: `edit` changes it and answers what it did; a change is one step
  // of undo and the board rules run again.
  EditResult edit(const std::function<EditResult(LevelDraft&)>& edit);
  // Several edits in one undo step (a stroke of the pencil): begin, then edit(), then end.
  void beginStroke();
  void endStroke();
  bool undo();
  bool redo();
  bool canUndo() const { return history_.canUndo(); }
  bool canRedo() const { return history_.canRedo(); }

  // --- files --------------------------------------------------------------------------
  // Opens a level file; false (with the reason in the status) when it is refused, and the
  // draft stays as it was.
  bool open(const std::string& path);
  // Writes the draft to its file, or to a new one in the folder when it has none.
  bool save();
  void newLevel(game::GameType mode);
  const std::string& path() const { return path_; }
  // The file Save writes to from now on.
  void setPath(const std::string& path) { path_ = path; }
  const std::string& folder() const { return folder_; }
  // Whether the draft differs from what was last opened or saved.
  bool unsaved() const;
  // The level files of the folder, by name.
  std::vector<std::string> levelFiles() const;

  // --- what the editor shows ----------------------------------------------------------
  const Brush& brush() const { return brush_; }
  void setBrush(const Brush& brush) { brush_ = brush; }
  bool fillMode() const { return fillMode_; }
  void setFillMode(bool on) { fillMode_ = on; }
  int boardIndex() const { return boardIndex_; }
  void setBoardIndex(int index);
  float scroll() const { return scroll_; }
  void setScroll(float scroll) { scroll_ = scroll; }
  const std::string& status() const { return status_; }
  void setStatus(const std::string& text) { status_ = text; }
  const std::vector<DraftFinding>& findings() const { return findings_; }
  // Counts every change of the draft, so views know when to redraw.
  unsigned revision() const { return revision_; }

  // The bot's estimate of the draft, when one has been asked for.
  Estimate* estimate() const { return estimate_.get(); }
  void setEstimate(std::unique_ptr<Estimate> estimate);

 private:
  EditorSession();
  ~EditorSession();
  void changed();

  LevelDraft draft_;
  EditHistory history_;
  bool inStroke_ = false;
  bool strokeChanged_ = false;
  LevelDraft strokeStart_;
  std::string folder_;
  std::string path_;
  std::string savedText_;
  Brush brush_ = Brush::ball(10);
  bool fillMode_ = false;
  int boardIndex_ = 0;
  float scroll_ = 0;
  std::string status_;
  std::vector<DraftFinding> findings_;
  unsigned revision_ = 0;
  std::unique_ptr<Estimate> estimate_;
};

}  // namespace editor
