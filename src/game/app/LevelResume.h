#pragma once
// Resuming a level from its journal (PlayJournal): the level is played again headless at
// full speed (nothing drawn, no sound, nothing said to the host, no analytics), every
// action on its own frame, until it waits for the player again; then it goes on as if it
// had never stopped. docs/journal.md tells the whole story.

#include <optional>
#include <string>

#include "game/data/LevelJournal.h"

namespace game {

// The journal waiting in the player's folder when it can be resumed: of a shipped level
// (1 to 1400) whose file has not changed, laid out for this display, in a version this game
// knows. Any other journal is removed, with one log line.
std::optional<LevelJournal> findResumableLevel();

struct ResumeResult {
  bool resumed = false;
  std::string problem;  // why the journal was given up; empty when resumed
  uint64_t frames = 0;  // frames replayed
};

// Replays `journal` and leaves its play scene running, waiting for the next shot (or for
// the continue offer's answer), with the journal recording again. Purchases the store has
// not been paid for yet are paid now, once. When the replay goes wrong the journal is
// removed with one log line and the level starts afresh. Call it between frames
// (eng::Director::runBetweenFrames): it steps frames itself.
ResumeResult resumeLevel(const LevelJournal& journal);

}  // namespace game
