/*
 * Answers the game's host requests on a desktop: adverts are faked, while addresses, results and
 * analytics events go out through hooks. A fake video has its own thread: startFakeVideo() sets
 * the deadline and launches it, and runFakeVideo() sleeps until the deadline, a skip or
 * destruction, then reports and clears the playing flag. mutex_ guards the state that thread
 * shares with the callers, and it is not held while a hook runs.
 */
#include "game/bridge/desktop/DesktopHostBridge.h"

#include <SDL.h>
#include <json/writer.h>

#include <algorithm>
#include <cstdlib>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "game/bridge/HostCallbacks.h"
#include "game/bridge/HostSettings.h"
#include "game/bridge/UrlEncoding.h"
#include "game/bridge/desktop/AnalyticsEventsFile.h"
#include "game/ui/LeaveGameLayer.h"

namespace game {
namespace {

constexpr const char* kTag = "DesktopHost";
// Bounds the wait at an hour, so a huge option value cannot overflow the clock's duration when it
// is converted.
constexpr double kMaxFakeVideoSeconds = 3600;

const char* reportName(LevelReport report) {
  switch (report) {
    case LevelReport::Start:
      return "startLevel";
    case LevelReport::Finish:
      return "finishLevel";
    case LevelReport::Fail:
      return "failLevel";
  }
  return "level";
}

// "fr_CA.UTF-8" -> "fr"; empty when unknown.
std::string systemLanguage() {
  // The first variable that is set and not empty decides. Cutting at the first of "_.@" turns
  // "pt_BR.UTF-8" into "pt" and "C.UTF-8" into "C", which counts as English.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    if (!v || !*v) continue;
    std::string lang(v);
    lang = lang.substr(0, lang.find_first_of("_.@"));
    if (lang == "C" || lang == "POSIX") return "en";
    return lang;
  }
  return {};
}

}  // namespace

bool DesktopHostHooks::openWithDesktop(const std::string& address) {
  if (SDL_OpenURL(address.c_str()) != 0) {
    ENG_LOGW(kTag, "cannot open %s: %s", address.c_str(), SDL_GetError());
    return false;
  }
  return true;
}

DesktopHostBridge::DesktopHostBridge(DesktopHostOptions options, DesktopHostHooks hooks)
    : options_(options), hooks_(std::move(hooks)) {
  // Calling an empty std::function throws, so a hook the caller left empty gets its real target
  // here and the other methods can call the hooks unchecked.
  if (!hooks_.openAddress) hooks_.openAddress = DesktopHostHooks::openWithDesktop;
  if (!hooks_.rewardResult) hooks_.rewardResult = onHostRewardResult;
  if (!hooks_.rateResult) hooks_.rateResult = onHostRateResult;
  if (!hooks_.recordEvent)
    hooks_.recordEvent = [](Json::Value e) { AnalyticsEventsFile::append(std::move(e)); };
}

// The thread uses this object's mutex and hooks, so it must be joined before they are destroyed.
// The flag is set under the lock so that the wait cannot miss it; a result already being reported
// is allowed to finish.
DesktopHostBridge::~DesktopHostBridge() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (videoThread_.joinable()) videoThread_.join();
}

bool DesktopHostBridge::getHasAD(AdType type) {
  if (!options_.fakeAds) return false;
  if (type == AdType::Interstitial) return true;
  if (type == AdType::RewardedVideo) return !getFakeVideoState().playing;
  return false;
}

void DesktopHostBridge::showAD(AdType type) {
  if (!options_.fakeAds) {
    ENG_LOGD(kTag, "no advert of type %d on the desktop", static_cast<int>(type));
    return;
  }
  if (type == AdType::Interstitial) {
    std::lock_guard lock(mutex_);
    ++interstitials_;
    ENG_LOGI(kTag, "fake interstitial shown (%d so far)", interstitials_);
  } else if (type == AdType::RewardedVideo) {
    startFakeVideo();
  }
}

void DesktopHostBridge::hideAD(AdType type) {
  ENG_LOGD(kTag, "hide advert of type %d", static_cast<int>(type));
}

void DesktopHostBridge::setViewInfo(AdType type, int32_t x, int32_t y, int32_t width,
                                    int32_t height) {
  ENG_LOGD(kTag, "advert %d at %d,%d size %dx%d", static_cast<int>(type), x, y, width, height);
}

void DesktopHostBridge::openUrlWithWebView(const std::string& address) {
  if (!isWebAddress(address)) {
    ENG_LOGW(kTag, "refusing to open a non-web address: %s", address.c_str());
    return;
  }
  hooks_.openAddress(address);
}

void DesktopHostBridge::sendMail(const std::string& address, const std::string& subject,
                                 const std::string& body) {
  hooks_.openAddress(mailtoUrl(address, subject, body));
}

void DesktopHostBridge::showRateGame() {
  openUrlWithWebView(getStoreListingUrl());
  // Reported even when the page was refused or could not be opened.
  hooks_.rateResult();
}

void DesktopHostBridge::gameExit() {
  // A desktop player is asked first, in the game's own card; Yes ends the engine loop.
  askToLeaveGame([] { eng::Director::getInstance().end(); });
}

std::string DesktopHostBridge::getCommonInfo() {
  Json::Value info(Json::objectValue);
  info["userid"] = "desktop";
  info["UserName"] = "";
#ifdef NDEBUG
  info["IsDebug"] = 0;
#else
  info["IsDebug"] = -1;
#endif
  info["SystemLanaguage"] = systemLanguage();
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  return Json::writeString(builder, info);
}

void DesktopHostBridge::reportLevel(LevelReport report, const std::string& level) {
  Json::Value event(Json::objectValue);
  event["event"] = reportName(report);
  event["level"] = level;
  hooks_.recordEvent(std::move(event));
}

void DesktopHostBridge::reportPlayerLevel(int32_t level) {
  Json::Value event(Json::objectValue);
  event["event"] = "useLevel";
  event["level"] = level;
  hooks_.recordEvent(std::move(event));
}

// --- the fake rewarded video ------------------------------------------------------------

DesktopHostBridge::FakeVideoState DesktopHostBridge::getFakeVideoState() const {
  std::lock_guard lock(mutex_);
  if (!videoPlaying_) return {};
  const double left = std::chrono::duration<double>(videoEnds_ - Clock::now()).count();
  // The playing flag stays set while the result is being reported, after the deadline has passed,
  // so the time left can be negative and is raised to 0.
  return {true, std::max(0.0, left)};
}

void DesktopHostBridge::skipFakeVideo() {
  {
    std::lock_guard lock(mutex_);
    if (!videoPlaying_) return;
    skipVideo_ = true;
  }
  wake_.notify_all();
}

int DesktopHostBridge::getFakeInterstitialCount() const {
  std::lock_guard lock(mutex_);
  return interstitials_;
}

void DesktopHostBridge::startFakeVideo() {
  {
    std::lock_guard lock(mutex_);
    if (videoPlaying_) {
      ENG_LOGW(kTag, "a fake video is already playing");
      return;
    }
  }
  // The previous video's thread has reported (or is reporting) and ends by itself.
  if (videoThread_.joinable()) videoThread_.join();
  {
    // The state is reset before the thread starts, so the new video cannot see the last one's skip
    // or deadline. A negative or NaN length counts as 0 and ends at once as watched.
    std::lock_guard lock(mutex_);
    videoPlaying_ = true;
    skipVideo_ = false;
    const double seconds = options_.fakeVideoSeconds > 0 ? options_.fakeVideoSeconds : 0;
    const auto length = std::chrono::duration<double>(std::min(seconds, kMaxFakeVideoSeconds));
    videoEnds_ = Clock::now() + std::chrono::duration_cast<Clock::duration>(length);
  }
  ENG_LOGI(kTag, "fake rewarded video started (%.1f s)", options_.fakeVideoSeconds);
  // Assigning to a thread that is still joinable would terminate the program, hence the join
  // above.
  videoThread_ = std::thread([this] { runFakeVideo(); });
}

void DesktopHostBridge::runFakeVideo() {
  std::unique_lock lock(mutex_);
  // wait_until() returns the predicate's value: true when a skip or destruction ended the wait,
  // false when the deadline came first, which counts as watched. The predicate also absorbs
  // spurious wake-ups.
  const bool interrupted =
      wake_.wait_until(lock, videoEnds_, [this] { return skipVideo_ || stopping_; });
  const bool stopping = stopping_;
  const bool watched = !interrupted;
  // The hook must run unlocked: if it called getFakeVideoState(), that would take this same
  // non-recursive mutex and deadlock.
  lock.unlock();
  if (!stopping) {
    ENG_LOGI(kTag, "fake rewarded video %s", watched ? "watched" : "skipped");
    hooks_.rewardResult(watched ? 1 : 0);
  }
  // The video ends once its result is on its way: whoever sees it ended can count on it.
  lock.lock();
  videoPlaying_ = false;
}

}  // namespace game
