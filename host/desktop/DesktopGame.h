#pragma once
// Runs the game in a desktop window with the options of the command line.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EditorEntry.h"
#include "game/app/LaunchOptions.h"
#include "game/bridge/HostBridge.h"

namespace host {

// Makes the host behind the game for the options of the command line.
using HostFactory =
    std::function<std::unique_ptr<game::HostBridge>(const game::LaunchOptions& options)>;

// The process exit code: 0 after a normal close, 1 when the game could not start. Without
// `makeHost` the desktop host serves the game. `editor` may ask to start in the level editor.
int runDesktopGame(const game::LaunchOptions& options, const HostFactory& makeHost = {},
                   const EditorRequest& editor = {});

// A whole command line, `args` without the program name (the editor's --editor [FILE] among
// them): --help is printed, bad options are
// refused with the usage on standard error (exit code 2), anything else runs the game.
int runDesktopCommand(const std::string& program, const std::vector<std::string>& args,
                      const HostFactory& makeHost = {});

}  // namespace host
