#pragma once
// Shared by the host-bridge tests: a host that records what the game asks, and a fixture
// with a fresh director, a private settings folder and the two bridge notifications
// recorded with the frame and thread they arrived on.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "GameTestSupport.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "game/bridge/HostBridge.h"
#include "game/bridge/JniAdAbout.h"

namespace bridgetest {

// Records every host call as one line, e.g. "showAD 3" or "setViewInfo 1 0 1898 1536 150".
class RecordingHost : public game::HostBridge {
 public:
  bool getHasAD(game::AdType type) override {
    add("getHasAD " + num(type));
    return readyTypes.count(type) > 0;
  }
  void showAD(game::AdType type) override { add("showAD " + num(type)); }
  void hideAD(game::AdType type) override { add("hideAD " + num(type)); }
  void setViewInfo(game::AdType type, int32_t x, int32_t y, int32_t w, int32_t h) override {
    add("setViewInfo " + num(type) + " " + std::to_string(x) + " " + std::to_string(y) + " " +
        std::to_string(w) + " " + std::to_string(h));
  }
  void openUrlWithWebView(const std::string& address) override {
    add("openUrlWithWebView " + address);
  }
  void sendMail(const std::string& a, const std::string& s, const std::string& b) override {
    add("sendMail " + a + "|" + s + "|" + b);
  }
  void showRateGame() override { add("showRateGame"); }
  void gameExit() override { add("gameExit"); }
  std::string getCommonInfo() override {
    add("getCommonInfo");
    return commonInfo;
  }
  void reportLevel(game::LevelReport report, const std::string& level) override {
    add("reportLevel " + std::to_string(static_cast<int>(report)) + " " + level);
  }
  void reportPlayerLevel(int32_t level) override {
    add("reportPlayerLevel " + std::to_string(level));
  }

  void add(std::string call) { calls->push_back(std::move(call)); }
  // Returns and forgets the calls so far.
  std::vector<std::string> take() { return std::exchange(*calls, {}); }

  std::set<game::AdType> readyTypes;
  std::string commonInfo;
  // Where calls go; tests may share it with other recorders to see one order.
  std::shared_ptr<std::vector<std::string>> calls = std::make_shared<std::vector<std::string>>();

 private:
  static std::string num(game::AdType t) { return std::to_string(static_cast<int>(t)); }
};

// One bridge notification as an observer saw it.
struct Notice {
  std::string name;  // "ShowRewardComplete" or "RateUsCompleted"
  int value = 0;     // the integer object of "ShowRewardComplete"
  unsigned long frame = 0;
  std::thread::id thread;
};

class BridgeTest : public testing::Test {
 protected:
  void SetUp() override {
    auto& settings = eng::SettingsStore::getInstance();
    settings.reset();
    settings.setDirectory(dir_.str());
    auto& director = eng::Director::getInstance();
    director.reset();
    director.getView().setFrameSize(1536, 2048);
    director.getView().setDesignResolutionSize(1536, 2048, eng::ResolutionPolicy::NoBorder);
    director.runWithScene(eng::Scene::create());

    auto host = std::make_unique<RecordingHost>();
    host_ = host.get();
    game::setHostBridge(std::move(host));
    bridge().init();
    drain();
    host_->take();

    auto& center = eng::NotificationCenter::getInstance();
    center.addObserver(this, "ShowRewardComplete", [this](const eng::Value& v) {
      EXPECT_EQ(v.getType(), eng::Value::Type::Int);
      notices_.push_back({"ShowRewardComplete", v.asInt(), frame(), std::this_thread::get_id()});
    });
    center.addObserver(this, "RateUsCompleted", [this](const eng::Value& v) {
      EXPECT_TRUE(v.isNull());
      notices_.push_back({"RateUsCompleted", 0, frame(), std::this_thread::get_id()});
    });
  }

  void TearDown() override {
    eng::NotificationCenter::getInstance().removeAllObservers(this);
    drain();
    game::setHostBridge(nullptr);
    eng::Director::getInstance().reset();
    eng::SettingsStore::getInstance().reset();
  }

  static game::JniAdAbout& bridge() { return game::JniAdAbout::getIntance(); }
  static unsigned long frame() { return eng::Director::getInstance().getTotalFrames(); }

  // Runs frames until the bridge's queue is empty.
  void drain() {
    while (bridge().getPendingCount() > 0) driver_.step();
  }

  gametest::ScratchDir dir_;
  eng::HeadlessDriver driver_{60};
  RecordingHost* host_ = nullptr;
  std::vector<Notice> notices_;
  const std::thread::id mainThread_ = std::this_thread::get_id();
};

}  // namespace bridgetest
