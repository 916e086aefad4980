#pragma once
// Checks of a command line against the disk, made before a window opens, so a run that
// cannot do what was asked ends at once with a reason instead of running for nothing.

#include <string>

#include "game/app/LaunchOptions.h"

namespace game {

// The folders that mark a folder as holding the game's resources: its two picture sets and
// its levels.
inline constexpr const char* kResourceFolders[] = {"xhdpi", "xxhdpi", "levels"};

// "" when the resources are there (in `--resources`, else where the engine looks for them)
// and a screenshot's folder exists; otherwise what is wrong, naming the option and path.
std::string launchProblem(const LaunchOptions& options);

}  // namespace game
