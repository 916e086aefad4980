#pragma once
// Runs the game in a desktop window with the options of the command line.

#include "game/app/LaunchOptions.h"

namespace host {

// The process exit code: 0 after a normal close, 1 when the game could not start.
int runDesktopGame(const game::LaunchOptions& options);

}  // namespace host
