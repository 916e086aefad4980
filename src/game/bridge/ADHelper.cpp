/*
 * Passes the screens' advert, rating and web page calls on to the JniAdAbout bridge. The only
 * state kept here is the watched-video mark; rating availability is read from the settings store.
 */
#include "game/bridge/ADHelper.h"

#include "engine/storage/SettingsStore.h"
#include "game/bridge/HostSettings.h"
#include "game/bridge/JniAdAbout.h"

namespace game {
namespace {

bool watchedVideoMark = false;  // main thread only

JniAdAbout& bridge() {
  return JniAdAbout::getIntance();
}

}  // namespace

void ADHelper::showADSInterstitials(bool) {
  bridge().showAd(AdType::Interstitial);
}

bool ADHelper::showVideoAd() {
  bridge().showAd(AdType::RewardedVideo);
  // Says only that the request was passed on, even when no video is ready.
  return true;
}

bool ADHelper::hasUnityAds_VideoReady() {
  return bridge().getIsHasAD(AdType::RewardedVideo);
}

bool ADHelper::isBannerShowing() {
  return bridge().getIsHasAD(AdType::Banner);
}

void ADHelper::showBannerADS() {
  bridge().showAd(AdType::Banner);
}

void ADHelper::rateApp(bool ask) {
  if (ask) bridge().rateGame();
}

void ADHelper::rateUs() {
  bridge().rateGame();
}

bool ADHelper::isRateAvailable() {
  return eng::SettingsStore::getInstance().getBoolForKey(kRateAvailableKey, true);
}

void ADHelper::showMoreGames() {
  bridge().openUrlWithWebView(getStoreListingUrl());
}

void ADHelper::goPolicyWeb() {
  bridge().openUrlWithWebView(getPrivacyPolicyUrl());
}

bool ADHelper::hasViewRewardInThisLevel() {
  return watchedVideoMark;
}

// showVideoAd leaves the mark alone, so callers must set it and clear it for each new level.
void ADHelper::setHasViewRewardInThisLevel(bool watched) {
  watchedVideoMark = watched;
}

}  // namespace game
