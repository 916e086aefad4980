#pragma once
// The browser's host: the desktop host's choices (no adverts, web pages and mail by
// address, the store listing for a rating), with the page's own ways out. Addresses open in
// a new tab, analytics reports go to the browser's console, and the way out of the game
// does nothing, since a page cannot close its tab.

#include "game/bridge/desktop/DesktopHostBridge.h"

namespace host {

class WebHostBridge : public game::DesktopHostBridge {
 public:
  WebHostBridge();
  void gameExit() override;

  // Opens `address` in a new tab, without giving that page a hold on this one.
  static bool openInNewTab(const std::string& address);
};

}  // namespace host
