#pragma once
// Small enumerations shared across the game: level mode, play state, boosters, level results.

#include <cstdint>

namespace game {

// A level's "gamemode": chooses the board and the target. Other values build no board.
enum class GameType : int32_t {
  TopStars = 1,
  Animals = 2,
  Rescue = 3,
  Witches = 4,
  Machines = 5,
};
inline constexpr int32_t kFirstGameType = static_cast<int32_t>(GameType::TopStars);
inline constexpr int32_t kLastGameType = static_cast<int32_t>(GameType::Machines);

enum class GameState : int32_t {
  Playing = 0,
  Failed = 1,
  WinPending = 2,
  Celebrating = 3,
  Won = 4,
};

// The boosters; the numeric value is part of the stored key "TOOL_TYPE_%d".
enum class ToolType : int32_t {
  Color = 0,
  AimLine = 1,
  Fire = 2,
  Bomb = 3,
  None = 4,
};

// The stored result of a level; a missing key reads as Locked.
enum class LevelState : int32_t {
  Locked = 0,
  Open = 1,
  OneStar = 2,
  TwoStars = 3,
  ThreeStars = 4,
};

}  // namespace game
