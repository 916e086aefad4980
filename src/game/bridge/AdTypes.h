#pragma once
// Advert kinds and the host events that wait for the main thread.

#include <cstdint>

namespace game {

// Passed to the host as a Java int.
enum class AdType : int32_t {
  Banner = 1,
  Interstitial = 3,
  RewardedVideo = 5,
};

// What a pending host event asks for.
enum class AdEventKind : int32_t {
  ShowAd = 0,
  HideAd = 1,
  VideoFinished = 3,
  GameExit = 4,
  RateFinished = 5,
};

// One pending host event.
struct AdHandleInfo {
  int32_t result = 0;  // +1 success, -1 failure, 0 not applicable
  AdType adType = AdType::Banner;
  AdEventKind kind = AdEventKind::ShowAd;
  void* data = nullptr;  // the show request's caller data; never sent to the host
  int32_t sequence = 0;
};

}  // namespace game
