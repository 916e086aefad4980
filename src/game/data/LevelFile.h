#pragma once
// Level files: "level%d.txt", one JSON object each, found through the file search paths.
//
// The object is read into the engine's dictionary tree: true and false become 1 and 0 and
// every number is truncated toward zero to a signed 32-bit integer (saturating at the ends).
// A file that cannot be played is refused with a message saying why.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/Value.h"
#include "game/data/GameTypes.h"

namespace game {

// What a level file may ask for. A level outside these bounds is refused: the shipped levels
// stay far inside them (at most 135 shots and 32 rows), and larger ones would overflow the
// launcher's counts or make a board too tall to play.
inline constexpr int32_t kMaxLevelLimit = 999;  // "Limit", from 1
inline constexpr size_t kMaxLevelRows = 200;    // rows of "tile_grid"

struct LevelLoad {
  std::optional<eng::Value> config;  // the level dictionary; empty when refused
  std::string error;                 // why the file was refused, naming it; empty when loaded
  uint32_t checksum = 0;             // CRC-32 of the file's bytes, when they were read
};

std::string levelFileName(int32_t level);

// Finds, reads, parses and checks the file of `level`.
LevelLoad loadLevelFile(int32_t level);

// Parses the bytes of a level file (a leading UTF-8 byte-order mark is skipped) and checks
// the keys every level needs: "gamemode" (a game type), "tile_grid" (at most kMaxLevelRows
// rows), "Limit" (1 to kMaxLevelLimit) and three "Score" entries.
LevelLoad parseLevelFile(const std::string& bytes, const std::string& fileName);

}  // namespace game
