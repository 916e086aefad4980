#pragma once
// The simulator's host: no adverts except a rewarded video when the continue offer is to be
// answered by one, which then "plays" at once and reports itself watched. Nothing waits on
// a clock or a thread, so a game depends on its seed and actions alone.

#include "game/bridge/HostBridge.h"
#include "game/data/SoundOutput.h"

namespace sim {

class SimHostBridge : public game::HostBridge {
 public:
  explicit SimHostBridge(bool videoReady) : videoReady_(videoReady) {}
  bool getHasAD(game::AdType type) override;
  void showAD(game::AdType type) override;
  int getVideosShown() const { return videosShown_; }

 private:
  bool videoReady_;
  int videosShown_ = 0;
};

// Plays nothing.
class SilentSound : public game::SoundOutput {
 public:
  void stopBackgroundMusic() override {}
  void playBackgroundMusic(const std::string&, bool) override {}
  void playEffect(const std::string&, bool, float, float, float) override {}
};

}  // namespace sim
