/*
 * Holds the current host and substitutes a do-nothing one when there is none. Fetch the reference
 * per call, since replacing the host destroys the old one.
 */
#include "game/bridge/HostBridge.h"

namespace game {
namespace {

std::unique_ptr<HostBridge>& current() {
  static auto* bridge = new std::unique_ptr<HostBridge>();  // lives for the whole process
  return *bridge;
}

}  // namespace

void setHostBridge(std::unique_ptr<HostBridge> bridge) {
  current() = std::move(bridge);
}

HostBridge& getHostBridge() {
  static HostBridge absent;
  auto& bridge = current();
  return bridge ? *bridge : absent;
}

}  // namespace game
