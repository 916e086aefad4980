#pragma once
// What the host reports back, from any of its threads: the native entry points and the
// desktop host both come through here. Each answer only joins the bridge's queue.

#include <cstdint>

namespace game {

// A rewarded video ended: 1 means watched to the end, anything else failure.
void onHostRewardResult(int32_t result);
// The rating dialog finished.
void onHostRateResult();

}  // namespace game
