/*
 * Keeps one level draft in step with its undo history, its rule findings and its last saved text.
 * Edits, undo, redo, opening and starting a new level replace or alter the draft, then go through
 * changed(), which bumps the revision and checks the rules again. While a stroke is open, edits
 * skip the history, and endStroke() records the draft from before the stroke. Undo, redo, save and
 * a successful open close a running stroke first.
 */
#include "editor/EditorSession.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "editor/DraftFile.h"
#include "editor/Estimate.h"
#include "engine/io/AtomicFile.h"

namespace editor {

namespace fs = std::filesystem;

EditorSession& EditorSession::get() {
  static EditorSession* session = new EditorSession();  // lives as long as the process
  return *session;
}

EditorSession::EditorSession() {
  reset({});
}

// Defined here because the header only forward-declares Estimate, and unique_ptr needs the whole
// type to delete it.
EditorSession::~EditorSession() = default;

void EditorSession::reset(const std::string& folder) {
  folder_ = folder;
  path_.clear();
  history_.clear();
  brush_ = Brush::ball(10);
  fillMode_ = false;
  estimate_.reset();
  newLevel(game::GameType::TopStars);
  status_ = "Pick a ball below and touch the board to place it.";
}

void EditorSession::newLevel(game::GameType mode) {
  draft_ = newDraft(mode);
  path_.clear();
  savedText_ = levelText(draft_);
  history_.clear();
  boardIndex_ = draft_.boardCount() - 1;
  scroll_ = 0;
  changed();
}

void EditorSession::changed() {
  ++revision_;
  // Row boards are resized to leave spare rows past the used ones, within the minimum and maximum.
  if (!draft_.usesClusters()) {
    Board& board = draft_.rowBoard;
    board.ensureRows(
        std::min(kMaxRowBoardRows, std::max(kMinRowBoardRows, board.usedRows() + kSpareRows)));
  }
  // Undo or redo can bring back a draft with fewer boards: index 2 becomes 0 when one board is
  // left.
  boardIndex_ = std::clamp(boardIndex_, 0, draft_.boardCount() - 1);
  findings_ = checkDraft(draft_);
}

EditResult EditorSession::edit(const std::function<EditResult(LevelDraft&)>& edit) {
  // Copied first because the callback alters the draft in place.
  LevelDraft before = draft_;
  EditResult result = edit(draft_);
  if (!result.refused.empty()) status_ = "Not here: " + result.refused + ".";
  if (!result.changed) return result;
  if (inStroke_) {
    strokeChanged_ = true;
  } else {
    history_.record(before);
  }
  changed();
  return result;
}

void EditorSession::beginStroke() {
  inStroke_ = true;
  strokeChanged_ = false;
  strokeStart_ = draft_;
}

void EditorSession::endStroke() {
  // Three changing edits in a stroke give one undo step; a stroke that changed nothing gives none.
  if (inStroke_ && strokeChanged_) history_.record(strokeStart_);
  inStroke_ = false;
  strokeChanged_ = false;
}

bool EditorSession::undo() {
  endStroke();
  if (!history_.undo(draft_)) return false;
  changed();
  status_ = "Undone.";
  return true;
}

bool EditorSession::redo() {
  endStroke();
  if (!history_.redo(draft_)) return false;
  changed();
  status_ = "Redone.";
  return true;
}

void EditorSession::setBoardIndex(int index) {
  boardIndex_ = std::clamp(index, 0, draft_.boardCount() - 1);
  scroll_ = 0;
  // The draft is the same, so the findings still hold and only the revision moves.
  ++revision_;
}

bool EditorSession::unsaved() const {
  return levelText(draft_) != savedText_;
}

namespace {

bool readFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  bytes = text.str();
  return true;
}

}  // namespace

bool EditorSession::open(const std::string& path) {
  std::string bytes;
  const std::string name = fs::path(path).filename().string();
  if (!readFile(path, bytes)) {
    status_ = "Cannot open " + path + ": it cannot be read.";
    return false;
  }
  DraftRead read = readDraft(bytes, name);
  if (!read.ok()) {
    status_ = "Not opened: " + read.error + ".";
    return false;
  }
  endStroke();
  // The replaced draft goes into the history, so undo can bring it back after an open.
  history_.record(draft_);
  draft_ = std::move(read.draft);
  path_ = path;
  folder_ = fs::path(path).parent_path().string();
  // Taken from the draft, not the file's bytes, so a file merely laid out differently doesn't
  // count as unsaved.
  savedText_ = levelText(draft_);
  boardIndex_ = draft_.boardCount() - 1;
  scroll_ = 0;
  changed();
  status_ = "Opened " + name + (read.note.empty() ? "." : "; " + read.note + ".");
  return true;
}

bool EditorSession::save() {
  endStroke();
  std::string error;
  if (path_.empty()) {
    const std::string dir = folder_.empty() ? "." : folder_;
    if (!eng::atomic_file::ensureDirectory(dir, error)) {
      status_ = "Not saved: " + error + ".";
      return false;
    }
    // Takes the first free number: with my-level-1.txt and my-level-3.txt present, it picks
    // my-level-2.txt.
    for (int n = 1;; ++n) {
      const fs::path candidate = fs::path(dir) / ("my-level-" + std::to_string(n) + ".txt");
      if (!fs::exists(candidate)) {
        path_ = candidate.string();
        break;
      }
    }
  }
  const std::string text = levelText(draft_);
  if (!eng::atomic_file::write(path_, text, error)) {
    status_ = "Not saved: " + error + ".";
    return false;
  }
  savedText_ = text;
  ++revision_;
  status_ = "Saved " + fs::path(path_).filename().string() + ".";
  return true;
}

std::vector<std::string> EditorSession::levelFiles() const {
  std::vector<std::string> out;
  std::error_code ec;
  // With the error code passed, a folder that cannot be opened yields an empty list instead of an
  // exception.
  for (const auto& entry : fs::directory_iterator(folder_.empty() ? "." : folder_, ec)) {
    if (entry.is_regular_file() && entry.path().extension() == ".txt")
      out.push_back(entry.path().filename().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

void EditorSession::setEstimate(std::unique_ptr<Estimate> estimate) {
  estimate_ = std::move(estimate);
}

}  // namespace editor
