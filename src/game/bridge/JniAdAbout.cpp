/*
 * Carries advert requests and host answers to the main thread through one locked queue. Producers
 * append events under the mutex, and the scheduled update takes one event per call and hands it to
 * the host, the settings or the notification observers. Readiness checks, web pages, mail and the
 * rating dialog skip the queue and call the host directly, so they belong on the main thread.
 * Until init has registered the update, queued events simply wait.
 */
#include "game/bridge/JniAdAbout.h"

#include <cstdint>

#include "engine/base/Log.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"
#include "engine/storage/SettingsStore.h"
#include "game/bridge/HostBridge.h"
#include "game/bridge/HostSettings.h"

namespace game {
namespace {

constexpr const char* kTag = "JniAdAbout";

// Truncates towards zero, saturating at the 32-bit range (NaN gives 0).
int32_t toPixels(float v) {
  // NaN is the one value that differs from itself.
  if (!(v == v)) return 0;
  // The literal rounds to 2147483648 as a float, so this also catches the first value that no
  // longer fits; casting such a value would be undefined behaviour.
  if (v >= 2147483647.f) return INT32_MAX;
  if (v <= -2147483648.f) return INT32_MIN;
  return static_cast<int32_t>(v);
}

}  // namespace

JniAdAbout& JniAdAbout::getIntance() {
  // Initialisation of a local static is thread-safe, which matters because host threads may also
  // arrive here.
  static JniAdAbout* instance = new JniAdAbout();  // keeps its first reference for ever
  return *instance;
}

bool JniAdAbout::init() {
  eng::Director& director = eng::Director::getInstance();
  director.getScheduler().scheduleUpdate(this, kUpdatePriority, false,
                                         [this](float dt) { update(dt); });
  // The rectangle is worked out from the window size, view scale and viewport at this moment, so
  // the director must already have them.
  setAdViewInfo(AdType::Banner, 0, 150, director.getWinSize().width, 150);
  return true;
}

int32_t JniAdAbout::enqueue(AdHandleInfo info) {
  std::lock_guard lock(mutex_);
  // Numbering and appending share one lock, so queue order and sequence order agree even when
  // several threads queue at once.
  info.sequence = nextSequence_++;
  pending_.push_back(info);
  return info.sequence;
}

int32_t JniAdAbout::showAd(AdType type, void* data) {
  // The last 0 is a placeholder that enqueue replaces with the real sequence number, which is
  // returned to the caller.
  return enqueue({0, type, AdEventKind::ShowAd, data, 0});
}

void JniAdAbout::hideAd(AdType type) {
  enqueue({0, type, AdEventKind::HideAd, nullptr, 0});
}

void JniAdAbout::watchVedioComplete(bool watched) {
  enqueue({watched ? 1 : -1, AdType::RewardedVideo, AdEventKind::VideoFinished, nullptr, 0});
}

void JniAdAbout::rateGameResult(bool done) {
  // The advert type is only filler here, as handle does not read it for rating or exit events.
  enqueue({done ? 1 : -1, AdType::Banner, AdEventKind::RateFinished, nullptr, 0});
}

void JniAdAbout::gameExit() {
  enqueue({0, AdType::Banner, AdEventKind::GameExit, nullptr, 0});
}

size_t JniAdAbout::getPendingCount() const {
  std::lock_guard lock(mutex_);
  return pending_.size();
}

void JniAdAbout::update(float) {
  AdHandleInfo next;
  {
    std::lock_guard lock(mutex_);
    // The counter restarts here rather than in enqueue, so it can run past the limit between two
    // updates. The check comes before the empty test and therefore also works on an idle queue.
    if (nextSequence_ > kMaxSequence) nextSequence_ = 1;
    if (pending_.empty()) return;
    // The event is copied out so that it can be removed before the lock is released; three queued
    // events need three updates, in the order they came.
    next = pending_.front();
    pending_.pop_front();
  }
  // Host calls and observers run without the lock, so they may queue again.
  handle(next);
}

void JniAdAbout::handle(const AdHandleInfo& info) {
  HostBridge& host = getHostBridge();
  switch (info.kind) {
    case AdEventKind::ShowAd:
    case AdEventKind::HideAd:
      ENG_LOGD(kTag, "JACA_AD_PACK_NAME=%s", kHostClass);
      ENG_LOGD(kTag, "JACA_AD_PACK_NAME_L=%s", kHostGetterSignature);
      if (info.kind == AdEventKind::ShowAd) {
        host.showAD(info.adType);
      } else {
        host.hideAD(info.adType);
      }
      break;
    case AdEventKind::VideoFinished:
      // Observers receive exactly 1 or -1, and a result of 0 would count as failure.
      eng::NotificationCenter::getInstance().postNotification("ShowRewardComplete",
                                                              eng::Value(info.result > 0 ? 1 : -1));
      break;
    case AdEventKind::GameExit:
      host.gameExit();
      break;
    case AdEventKind::RateFinished:
      // The flag is cleared before the notification, so observers that check it already see that
      // rating is no longer on offer. This happens whatever the result says.
      eng::SettingsStore::getInstance().setBoolForKey(kRateAvailableKey, false);
      eng::NotificationCenter::getInstance().postNotification("RateUsCompleted");
      break;
  }
}

bool JniAdAbout::getIsHasAD(AdType type) {
  // Asked directly because the caller needs the answer now; a show request still in the queue has
  // not reached the host at this point.
  return getHostBridge().getHasAD(type);
}

void JniAdAbout::setAdViewInfo(AdType type, float x, float y, float width, float height) {
  const eng::Director& director = eng::Director::getInstance();
  const eng::View& view = director.getView();
  const eng::Vec2 ui = director.convertToUI({x, y});
  const float sx = view.getScaleX();
  const float sy = view.getScaleY();
  const eng::Rect& r = view.getViewPortRect();
  // The viewport origin shifts the position but not the size: with origin 20 and scale 0.5, a ui.x
  // of 100 becomes 70, while a width of 640 becomes 320.
  const float px = r.origin.x + sx * ui.x;
  const float py = r.origin.y + sy * ui.y;
  const float pw = width * sx;
  const float ph = height * sy;
  const int t = static_cast<int>(type);
  ENG_LOGD(kTag,
           " JniAdAbout::setAdViewInfo:old,eType=%d,x=%f,y=%f,width=%f,height=%f,uiPoint.x=%f,"
           "uiPoint.y=%f",
           t, x, y, width, height, ui.x, ui.y);
  ENG_LOGD(kTag,
           " JniAdAbout::setAdViewInfo:old,eType=%d,scaleX=%f,scaleY=%f,rect.origin.x=%f,"
           "rect.origin.y=%f,rect.size.width=%f,rect.size.height=%f",
           t, sx, sy, r.origin.x, r.origin.y, r.size.width, r.size.height);
  ENG_LOGD(kTag, " JniAdAbout::setAdViewInfo:new:eType=%d,x=%f,y=%f,width=%f,height=%f", t, px, py,
           pw, ph);
  // Rounding is left to this last step, so the scaling above works on unrounded values.
  getHostBridge().setViewInfo(type, toPixels(px), toPixels(py), toPixels(pw), toPixels(ph));
}

void JniAdAbout::openUrlWithWebView(const std::string& address) {
  getHostBridge().openUrlWithWebView(address);
}

void JniAdAbout::sendMail(const std::string& address, const std::string& subject,
                          const std::string& body) {
  getHostBridge().sendMail(address, subject, body);
}

void JniAdAbout::rateGame() {
  getHostBridge().showRateGame();
}

}  // namespace game
