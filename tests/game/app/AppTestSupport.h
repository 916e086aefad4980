#pragma once
// Shared by the start-up, splash and score-bar tests: a fresh director, a private settings
// folder, clean caches, a host that records the advert calls, sound that is recorded instead
// of played, and an application object whose "window" is just a frame size.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "bridge/BridgeTestSupport.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/armature/ArmatureDataStore.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/storage/SettingsStore.h"
#include "game/app/AppDelegate.h"
#include "game/bridge/HostBridge.h"
#include "game/bridge/JniAdAbout.h"
#include "game/data/DataManager.h"
#include "game/data/SoundOutput.h"

namespace apptest {

// Music and effects as lines: "stop", "music bg-map.mp3 loop", "effect get_star1.mp3".
class RecordingSound : public game::SoundOutput {
 public:
  void stopBackgroundMusic() override { calls.push_back("stop"); }
  void playBackgroundMusic(const std::string& name, bool loop) override {
    calls.push_back("music " + name + (loop ? " loop" : " once"));
  }
  void playEffect(const std::string& name, bool, float, float, float) override {
    calls.push_back("effect " + name);
  }
  std::vector<std::string> effects() const {
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.rfind("effect ", 0) == 0) out.push_back(c.substr(7));
    return out;
  }
  std::vector<std::string> calls;
};

// The application object with a frame of a given size in place of a window.
class HeadlessApp : public game::AppDelegate {
 public:
  HeadlessApp(float width, float height) : width_(width), height_(height) {}

 protected:
  bool createView() override {
    eng::Director::getInstance().getView().setFrameSize(width_, height_);
    return true;
  }

 private:
  float width_, height_;
};

class AppTest : public testing::Test {
 protected:
  void SetUp() override {
    auto& director = eng::Director::getInstance();
    director.reset();
    director.setContentScaleFactor(1);
    director.getView().setFrameSize(1536, 2048);
    director.getView().setDesignResolutionSize(1536, 2048, eng::ResolutionPolicy::NoBorder);
    clearCaches();
    savedPaths_ = eng::FileUtils::getInstance().getSearchPaths();
    useSettingsFolder(dir_.str() + "/settings");

    auto host = std::make_unique<bridgetest::RecordingHost>();
    host_ = host.get();
    game::setHostBridge(std::move(host));
    game::JniAdAbout::getIntance().init();  // start-up does it too; a second call is harmless
    drainAds();
    host_->take();
    data().setSoundOutput(&sound_);
  }

  void TearDown() override {
    drainAds();
    game::setHostBridge(nullptr);
    data().setSoundOutput(nullptr);
    data().releaseLevelConfig();
    auto& director = eng::Director::getInstance();
    director.reset();
    director.setContentScaleFactor(1);
    clearCaches();
    eng::FileUtils::getInstance().setSearchPaths(savedPaths_);
    eng::SettingsStore::getInstance().reset();
  }

  // A new start of the game on the settings folder `dir`.
  void useSettingsFolder(const std::string& dir) {
    auto& settings = eng::SettingsStore::getInstance();
    settings.reset();
    settings.setDirectory(dir);
    data().init();
  }

  static void clearCaches() {
    eng::SpriteFrameCache::getInstance().removeSpriteFrames();
    eng::TextureCache::getInstance().removeAllTextures();
    eng::ArmatureDataStore::getInstance().clear();
  }

  // Runs frames until the ads bridge has handed every request to the host.
  void drainAds() {
    for (int i = 0; i < 100 && game::JniAdAbout::getIntance().getPendingCount() > 0; ++i)
      driver_.step();
  }
  // The advert calls the host received ("showAD 1" ...), leaving out the layout calls.
  std::vector<std::string> shownAds() {
    drainAds();
    std::vector<std::string> out;
    for (const auto& call : host_->take())
      if (call.rfind("showAD", 0) == 0) out.push_back(call);
    return out;
  }

  static game::DataManager& data() { return game::DataManager::getInstance(); }

  gametest::ScratchDir dir_;
  eng::HeadlessDriver driver_{60};
  bridgetest::RecordingHost* host_ = nullptr;
  RecordingSound sound_;
  std::vector<std::string> savedPaths_;
};

}  // namespace apptest
