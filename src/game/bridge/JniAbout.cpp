/*
 * Fills the shared record from the host's text; an empty text leaves the record untouched, while
 * an unreadable one resets it to defaults.
 */
#include "game/bridge/JniAbout.h"

#include <string>

#include "engine/base/Log.h"
#include "game/bridge/CommonInfo.h"
#include "game/bridge/HostBridge.h"

namespace tarn {

void JniAbout::init() {
  const std::string text = game::getHostBridge().getCommonInfo();
  ENG_LOGD("JniAbout", "%s", text.c_str());
  if (!text.empty()) CommonInfo::parse(text, CommonInfo::shared());
}

}  // namespace tarn
