/*
 * Starts the bridges in turn; the host must be set first, because the information and ads bridges
 * call it during their own start.
 */
#include "game/bridge/BridgeStartup.h"

#include "game/bridge/AnalyticsManager.h"
#include "game/bridge/JniAbout.h"
#include "game/bridge/JniAdAbout.h"

namespace game {

void initHostBridges() {
  tarn::JniAbout::init();
  JniAdAbout::getIntance().init();
  AnalyticsManager::getIntance().init();
}

}  // namespace game
