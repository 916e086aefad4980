#pragma once
// The desktop game's host. There are no adverts unless fake ads are on (for manual testing):
// then an interstitial is always ready and a rewarded video "plays" for a few seconds and
// reports itself watched from another thread, as a phone's host would. Web pages and mail
// open through the desktop's default handler; the way out asks "Leave the game?" in the
// game's own card and ends the engine loop on Yes; analytics
// reports go to a file in the data folder.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "game/bridge/HostBridge.h"

namespace Json {
class Value;
}

namespace game {

struct DesktopHostOptions {
  // The desktop game's command-line switch that turns fake ads on.
  static constexpr const char* kFakeAdsSwitch = "--fake-ads";

  bool fakeAds = false;
  double fakeVideoSeconds = 5.0;
};

// Where the desktop host sends what leaves the game; the defaults are the real ones.
struct DesktopHostHooks {
  // Opens an address with the desktop's default handler; false when it could not.
  std::function<bool(const std::string& address)> openAddress = openWithDesktop;
  // The host's two answers (called from the fake video's thread for videos).
  std::function<void(int32_t result)> rewardResult;
  std::function<void()> rateResult;
  // Where an analytics report goes (one JSON object); empty: the events file in the data
  // folder.
  std::function<void(Json::Value event)> recordEvent;

  // SDL's default handler: the address is passed as one argument, never through a shell.
  static bool openWithDesktop(const std::string& address);
};

class DesktopHostBridge : public HostBridge {
 public:
  struct FakeVideoState {
    bool playing = false;
    double secondsLeft = 0;
  };

  explicit DesktopHostBridge(DesktopHostOptions options = {}, DesktopHostHooks hooks = {});
  // A fake video still playing ends without a result.
  ~DesktopHostBridge() override;
  DesktopHostBridge(const DesktopHostBridge&) = delete;
  DesktopHostBridge& operator=(const DesktopHostBridge&) = delete;

  bool getHasAD(AdType type) override;
  void showAD(AdType type) override;
  void hideAD(AdType type) override;
  void setViewInfo(AdType type, int32_t x, int32_t y, int32_t width, int32_t height) override;
  // Only web addresses are opened; anything else is refused with a warning.
  void openUrlWithWebView(const std::string& address) override;
  void sendMail(const std::string& address, const std::string& subject,
                const std::string& body) override;
  // Opens the store listing, then reports the rating finished.
  void showRateGame() override;
  void gameExit() override;
  std::string getCommonInfo() override;
  void reportLevel(LevelReport report, const std::string& level) override;
  void reportPlayerLevel(int32_t level) override;

  // For the countdown overlay (any thread).
  FakeVideoState getFakeVideoState() const;
  // Ends a playing fake video at once, reported as not watched.
  void skipFakeVideo();
  int getFakeInterstitialCount() const;
  bool isFakeAds() const { return options_.fakeAds; }

 private:
  using Clock = std::chrono::steady_clock;
  void startFakeVideo();
  void runFakeVideo();

  DesktopHostOptions options_;
  DesktopHostHooks hooks_;

  mutable std::mutex mutex_;  // guards the fields below
  std::condition_variable wake_;
  bool videoPlaying_ = false;
  bool skipVideo_ = false;
  bool stopping_ = false;
  Clock::time_point videoEnds_;
  int interstitials_ = 0;
  std::thread videoThread_;  // started and joined on the main thread only
};

}  // namespace game
