#pragma once
// Names the game shows to the player and the host.

namespace game {

// The window title and the name the host shows.
inline constexpr const char* kGameTitle = "Lumarids";

const char* versionString();

}  // namespace game
