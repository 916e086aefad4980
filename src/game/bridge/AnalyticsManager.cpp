/*
 * Passes progress reports straight to whichever host is current at the time of the call, so
 * without a host they are silently dropped.
 */
#include "game/bridge/AnalyticsManager.h"

#include "game/bridge/HostBridge.h"

namespace game {

AnalyticsManager& AnalyticsManager::getIntance() {
  // Never deleted, so it remains usable while other statics are being destroyed.
  static AnalyticsManager* instance = new AnalyticsManager();
  return *instance;
}

void AnalyticsManager::startLevel(const std::string& level) {
  getHostBridge().reportLevel(LevelReport::Start, level);
}

void AnalyticsManager::finishLevel(const std::string& level) {
  getHostBridge().reportLevel(LevelReport::Finish, level);
}

void AnalyticsManager::failLevel(const std::string& level) {
  getHostBridge().reportLevel(LevelReport::Fail, level);
}

void AnalyticsManager::useLevel(int32_t level) {
  getHostBridge().reportPlayerLevel(level);
}

}  // namespace game
