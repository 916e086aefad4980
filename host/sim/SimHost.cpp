#include "sim/SimHost.h"

#include "game/bridge/HostCallbacks.h"

namespace sim {

bool SimHostBridge::getHasAD(game::AdType type) {
  return videoReady_ && type == game::AdType::RewardedVideo;
}

void SimHostBridge::showAD(game::AdType type) {
  if (!getHasAD(type)) return;
  ++videosShown_;
  // Watched to the end; the answer joins the bridge's queue like a phone's would.
  game::onHostRewardResult(1);
}

}  // namespace sim
