/*
 * Keeps the one host and decides whether callers reach it, the do-nothing base class or the muted
 * wrapper. A reference from getHostBridge must not be kept across setHostBridge.
 */
#include "game/bridge/HostBridge.h"

namespace game {
namespace {

std::unique_ptr<HostBridge>& current() {
  static auto* bridge = new std::unique_ptr<HostBridge>();  // lives for the whole process
  return *bridge;
}

bool muted = false;

HostBridge& unmutedHost() {
  static HostBridge absent;
  auto& bridge = current();
  return bridge ? *bridge : absent;
}

// The host as a replay sees it.
class MutedHost : public HostBridge {
 public:
  // Calls not overridden here fall to the base class's empty bodies and so stay muted.
  bool getHasAD(AdType type) override { return unmutedHost().getHasAD(type); }
};

}  // namespace

void setHostBridge(std::unique_ptr<HostBridge> bridge) {
  current() = std::move(bridge);
}

HostBridge& getHostBridge() {
  static MutedHost quiet;
  return muted ? quiet : unmutedHost();
}

void setHostBridgeMuted(bool on) {
  muted = on;
}

bool isHostBridgeMuted() {
  return muted;
}

}  // namespace game
