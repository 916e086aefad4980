#pragma once
// The one application object of the process and the host's entry point that makes it.
// A newer application object replaces the older one, which is destroyed.

#include <memory>

#include "game/app/AppDelegate.h"

namespace game {

// Called once by the host when the game library starts: logs one line under "main" and
// makes the application object, kept by the owner below. Returns it.
AppDelegate& hostEntryPoint(const AppConfig& config = {});

// Hands `app` to the owner (null empties it); the previous object is destroyed.
void setAppDelegate(std::unique_ptr<AppDelegate> app);
// The application object kept now, or null.
AppDelegate* getAppDelegate();

}  // namespace game
