#pragma once
// The advert and rating facade the screens call; it forwards to the host bridge.

namespace game {

class ADHelper {
 public:
  // The flag is not used.
  static void showADSInterstitials(bool flag);
  // Queues a rewarded video; its result comes back as "ShowRewardComplete". Returns true.
  static bool showVideoAd();
  // Whether the host has a rewarded video ready.
  static bool hasUnityAds_VideoReady();
  static void showBannerADS();
  // Design units reserved for the banner.
  static float getBannerHeight() { return 120.f; }
  // Whether the host has a banner to show (the screens keep room for it only then).
  static bool isBannerShowing();

  // Shows the rating dialog when `ask` is true.
  static void rateApp(bool ask);
  static void rateUs();
  // The stored "isRateAvailable"; true until a rating result has arrived.
  static bool isRateAvailable();

  static void showMoreGames();
  static void goPolicyWeb();

  // The watched-video mark: a rewarded video was started during the current level.
  static bool hasViewRewardInThisLevel();
  static void setHasViewRewardInThisLevel(bool watched);
};

}  // namespace game
