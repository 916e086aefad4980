#pragma once
// The journal of the level in play (LevelJournal.h), kept as "level-journal.txt" in the
// player's folder beside the settings. The play scene starts it; the launcher, the booster
// buttons, the shop, the continue offer and the tutorial clip record what the player does;
// the level's end removes it. A level left without an end (the window closed, the process
// killed) keeps it for the next start.
//
// Each action is appended and synced as it happens. Coins spent in the level are recorded
// first and then taken, in one store write with the count of the journal's purchases paid
// (DataManager::takeCoinsForPurchase), so a purchase is paid exactly once (docs/journal.md).
//
// Main thread only.

#include <cstdint>
#include <string>

#include "game/data/LevelJournal.h"

namespace game {

class PlayJournal {
 public:
  static constexpr const char* kFileName = "level-journal.txt";

  PlayJournal() = delete;

  // The journal's path in the player's folder; "" when there is no folder.
  static std::string path();
  // The header of the level about to start: the current level and its file's checksum,
  // the random generator as it stands and the display's layout.
  static JournalHeader headerForCurrentLevel();

  // A new level: writes the journal's header (replacing any journal there was) and records
  // from here on, counting frames from the director's present frame. `owner` is the
  // level's scene, which alone may detach it.
  static void begin(const JournalHeader& header, const void* owner);
  // Goes on recording a replayed level, its frames counting from `originFrame` (the
  // director's frame when the replay made the level's scene). The file is written again as
  // it was read, so an unfinished last line cannot end up in the middle.
  static void resume(const LevelJournal& journal, unsigned long originFrame, const void* owner);
  // Records `action` on the present frame; nothing unless a level is being recorded.
  static void record(JournalAction action);
  // Coins spent in the level (a Buy or ContinueCoins action with its price): recorded, then
  // taken. Without a journal the coins are simply taken. The caller checks the price.
  static void pay(JournalAction purchase);
  // The level ended (won, failed, left): the journal is removed.
  static void end();
  // The level's scene went without an end: recording stops and the file stays. Nothing
  // when `owner` no longer records (a new level has begun since).
  static void detach(const void* owner);

  static bool isRecording();
  // The game frames since the level's scene was made.
  static uint64_t currentFrame();

  // The journal in the player's folder, as read (no file: neither a journal nor an error).
  static JournalRead read();
  static bool exists();
};

}  // namespace game
