#pragma once
// The host application behind the game: adverts, rating, web pages, mail, the way out, the
// host information record and the analytics reports. Every call runs on the main thread.
//
// The base class is the absent host: every call does nothing and every query answers false,
// so the game runs on without adverts or a rating dialog.

#include <cstdint>
#include <memory>
#include <string>

#include "game/bridge/AdTypes.h"

namespace game {

// The three level reports of the analytics service.
enum class LevelReport { Start, Finish, Fail };

class HostBridge {
 public:
  virtual ~HostBridge() = default;

  // Whether an advert of this type is ready to show.
  virtual bool getHasAD(AdType type) { return (void)type, false; }
  virtual void showAD(AdType type) { (void)type; }
  virtual void hideAD(AdType type) { (void)type; }
  // The advert's rectangle in screen pixels.
  virtual void setViewInfo(AdType type, int32_t x, int32_t y, int32_t width, int32_t height) {
    (void)type, (void)x, (void)y, (void)width, (void)height;
  }
  virtual void openUrlWithWebView(const std::string& address) { (void)address; }
  virtual void sendMail(const std::string& address, const std::string& subject,
                        const std::string& body) {
    (void)address, (void)subject, (void)body;
  }
  virtual void showRateGame() {}
  virtual void gameExit() {}
  // The host information text (a JSON object); empty when the host has none.
  virtual std::string getCommonInfo() { return {}; }

  // Analytics: a level report for the level text, and the player's level.
  virtual void reportLevel(LevelReport report, const std::string& level) {
    (void)report, (void)level;
  }
  virtual void reportPlayerLevel(int32_t level) { (void)level; }
};

// Chooses the host for the rest of the process; null means no host. Main thread, before the
// bridges start (a host replaced later is destroyed at once).
void setHostBridge(std::unique_ptr<HostBridge> bridge);
// The current host; the absent host until one is set.
HostBridge& getHostBridge();

// While a level is replayed from its journal the host hears nothing of it: with `muted` on,
// getHostBridge() drops every call (adverts, pages, analytics) and only asks the host
// whether an advert is ready, which changes nothing. Main thread.
void setHostBridgeMuted(bool muted);
bool isHostBridgeMuted();

}  // namespace game
