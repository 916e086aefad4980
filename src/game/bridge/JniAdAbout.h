#pragma once
// The ads and host-services bridge: a node that lives for the whole process, outside every
// scene. Show, hide and exit requests and the host's answers (video and rating results) wait
// in one queue, which the node's per-frame update drains one event per frame on the main
// thread; the answers reach the screens as notifications:
//   "ShowRewardComplete"  integer 1 (watched) or -1 (failed)
//   "RateUsCompleted"     no object
// The queue may be filled from any thread; everything else is main-thread only.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

#include "engine/scene/Node.h"
#include "game/bridge/AdTypes.h"

namespace game {

class JniAdAbout : public eng::Node {
 public:
  // The priority of the per-frame update among the scheduler's updates.
  static constexpr int kUpdatePriority = 10;
  // A sequence number above this starts again at 1 on the next frame.
  static constexpr int32_t kMaxSequence = 100000;
  // The host class whose singleton takes the advert calls, and its getter's signature.
  static constexpr const char* kHostClass = "com/tarn/ad/common/JniAdAbout";
  static constexpr const char* kHostGetterSignature = "()Lcom/tarn/ad/common/JniAdAbout;";

  // Created on first use (from any thread) and never destroyed; init() starts it.
  static JniAdAbout& getIntance();

  // Registers the per-frame update (runs whatever scene shows, never paused) and lays out
  // the banner. Called once at start-up; a second call changes nothing but the layout.
  bool init() override;
  void update(float dt) override;

  // --- queued: handled on a later frame, in order ---
  // Returns the sequence number given to the request. `data` stays with the event.
  int32_t showAd(AdType type, void* data = nullptr);
  void hideAd(AdType type);
  // The host's answers (any thread).
  void watchVedioComplete(bool watched);
  void rateGameResult(bool done);
  void gameExit();

  // --- direct host calls ---
  bool getIsHasAD(AdType type);
  // A rectangle in design units (origin bottom left, (x, y) its corner), sent in pixels.
  void setAdViewInfo(AdType type, float x, float y, float width, float height);
  void openUrlWithWebView(const std::string& address);
  void sendMail(const std::string& address, const std::string& subject, const std::string& body);
  void rateGame();

  // Events still waiting for a frame.
  size_t getPendingCount() const;

 private:
  JniAdAbout() = default;
  int32_t enqueue(AdHandleInfo info);
  void handle(const AdHandleInfo& info);

  mutable std::mutex mutex_;  // guards the two fields below
  std::deque<AdHandleInfo> pending_;
  int32_t nextSequence_ = 1;
};

}  // namespace game
