/*
 * Turns host answers into queued ads bridge events; a finished rating dialog is always queued as a
 * success.
 */
#include "game/bridge/HostCallbacks.h"

#include "game/bridge/JniAdAbout.h"

namespace game {

void onHostRewardResult(int32_t result) {
  JniAdAbout::getIntance().watchVedioComplete(result == 1);
}

void onHostRateResult() {
  JniAdAbout::getIntance().rateGameResult(true);
}

}  // namespace game
