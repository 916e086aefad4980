#pragma once
// The journal of a level in play: enough to play it again exactly, to the frame, after the
// game was closed or killed. A level follows from its file, the random generator's state
// as it began, the display it was laid out for and the player's actions, each on the game
// frame it took effect on (the game steps whole frames of 1/60 s).
//
// The text, one line per entry, each ending in " ~" and the CRC-32 of what comes before:
//
//   LUMARIDS JOURNAL 1 level=12 file=1a2b3c4d random=<16 hex>:<16 hex> frame=1080x1920
//       design=1536x2048 visible=1152x2048 scale=1 fps=60 ~89abcdef       (one line)
//   412 shot 0.342020154 0.939692616 ~...     the direction the shot flew off in
//   530 swap ~...                             the change-ball press
//   601 free ~...                             the free booster's ball taken or put back
//   640 load fire ~...                        a booster button with the booster in stock
//   700 buy bomb 80 1 ~...                    bought in the shop: price, purchase number
//   915 guide ~...                            the tutorial clip closed
//   1290 continue-coins 100 2 ~...            five more shots for coins
//   1400 continue-video ~...                  five more shots for a watched video
//
// Frames count from the frame the level's scene was made on and never go back. An
// unfinished last line (a write cut short) is left out; any other damage refuses the
// journal.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Random.h"
#include "game/data/GameTypes.h"

namespace game {

struct JournalHeader {
  static constexpr int kVersion = 1;

  int32_t level = 0;
  uint32_t levelChecksum = 0;  // CRC-32 of the level file's bytes
  eng::Random::State random;   // the generator just before the level's scene was made
  // The frame in pixels (for the record), and what the layout follows from: the design
  // and visible sizes in design units and the content scale. A journal replays only on the
  // same layout.
  std::string frame;
  std::string design;
  std::string visible;
  std::string scale;
  int32_t fps = 60;

  bool sameLayout(const JournalHeader& other) const {
    return design == other.design && visible == other.visible && scale == other.scale &&
           fps == other.fps;
  }
};

struct JournalAction {
  enum class Kind { Shot, Swap, FreeBooster, Load, Buy, ContinueCoins, ContinueVideo, Guide };

  uint64_t frame = 0;
  Kind kind = Kind::Shot;
  float dx = 0, dy = 0;            // Shot
  ToolType tool = ToolType::None;  // Load, Buy
  int32_t price = 0;               // Buy, ContinueCoins: the coins it cost
  int32_t purchase = 0;            // Buy, ContinueCoins: 1 for the level's first, and so on

  bool isPurchase() const { return kind == Kind::Buy || kind == Kind::ContinueCoins; }
  bool operator==(const JournalAction&) const = default;
};

struct LevelJournal {
  JournalHeader header;
  std::vector<JournalAction> actions;
  // The CRC-32 of the header line: tells this journal from any other.
  uint32_t id = 0;
};

// One line each, with its checksum and the line end.
std::string journalHeaderLine(const JournalHeader& header);
std::string journalActionLine(const JournalAction& action);
// `body` sealed as a journal line: " ~", its CRC-32 in hex and the line end.
std::string sealedJournalLine(const std::string& body);
// The id of the journal that starts with `header`.
uint32_t journalId(const JournalHeader& header);

struct JournalRead {
  std::optional<LevelJournal> journal;
  std::string error;      // why it was refused, naming `name`; empty when read
  bool tornTail = false;  // an unfinished last line was left out
};
JournalRead parseJournal(const std::string& text, const std::string& name);

// "color", "aimline", "fire", "bomb"; the journal's words for the boosters.
const char* toolWord(ToolType tool);

}  // namespace game
