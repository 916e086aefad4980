#pragma once
// Shared by the pop-up tests: a fresh director on a 1536 x 2048 design area running one
// plain scene, the game's sheets, fonts and pictures from the generated resources, level
// files in a private folder, a recording host, recorded sound effects, and scene makers
// that count what the pop-ups ask for.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GameTestSupport.h"
#include "bridge/BridgeTestSupport.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/formats/TextureKeyDefault.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/io/FileUtils.h"
#include "engine/menu/MenuItem.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/storage/SettingsStore.h"
#include "game/bridge/ADHelper.h"
#include "game/bridge/HostBridge.h"
#include "game/bridge/JniAdAbout.h"
#include "game/data/DataManager.h"
#include "game/data/SoundOutput.h"
#include "game/ui/BasePopLayer.h"
#include "game/ui/SceneFactory.h"

namespace popuptest {

// Sound effects in the order they were played, with the game time they were played at.
class RecordingSound : public game::SoundOutput {
 public:
  struct Effect {
    std::string name;
    double time;
  };
  void stopBackgroundMusic() override {}
  void playBackgroundMusic(const std::string&, bool) override {}
  void playEffect(const std::string& name, bool, float, float, float) override {
    effects.push_back({name, eng::Director::getInstance().getTotalTime()});
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : effects) out.push_back(e.name);
    return out;
  }
  size_t count(const std::string& name) const {
    return static_cast<size_t>(std::count_if(effects.begin(), effects.end(),
                                             [&](const Effect& e) { return e.name == name; }));
  }
  std::vector<Effect> effects;
};

// A layer under the pop-ups that claims every touch that reaches it.
struct TouchCounter {
  eng::Layer* layer = nullptr;
  int began = 0;
};

class PopupTest : public testing::Test {
 protected:
  void SetUp() override {
    auto& settings = eng::SettingsStore::getInstance();
    settings.reset();
    settings.setDirectory((dir_.path() / "settings").string());

    auto& director = eng::Director::getInstance();
    director.reset();
    director.getView().setFrameSize(1536, 2048);
    director.getView().setDesignResolutionSize(1536, 2048, eng::ResolutionPolicy::NoBorder);
    scene_ = eng::Scene::create();
    sceneKeep_ = scene_;
    director.runWithScene(scene_);

    levels_ = dir_.path() / "levels";
    std::filesystem::create_directories(levels_);
    eng::FileUtils::getInstance().setSearchPaths({levels_.string(), "xxhdpi",
                                                  "xxhdpi/packedTexture", "effect", "fonts",
                                                  "numbers", "res", "sounds"});
    loadSheets();

    auto host = std::make_unique<bridgetest::RecordingHost>();
    host_ = host.get();
    game::setHostBridge(std::move(host));
    game::JniAdAbout::getIntance().init();
    drainHost();
    host_->take();

    data().init();
    data().releaseLevelConfig();
    data().setSoundOutput(&sound_);
    game::ADHelper::setHasViewRewardInThisLevel(false);
    eng::Random::global().seed(1);

    game::SceneFactory::setFactory(game::SceneType::Play, [this] { return makeScene(0); });
    game::SceneFactory::setFactory(game::SceneType::Map, [this] { return makeScene(1); });
  }

  void TearDown() override {
    eng::Director::getInstance().reset();
    drainHostQueueSilently();
    game::SceneFactory::setFactory(game::SceneType::Play, nullptr);
    game::SceneFactory::setFactory(game::SceneType::Map, nullptr);
    data().setSoundOutput(nullptr);
    data().releaseLevelConfig();
    game::setHostBridge(nullptr);
    eng::FileUtils::getInstance().setSearchPaths({});
    eng::SpriteFrameCache::getInstance().removeSpriteFrames();
    eng::TextureCache::getInstance().removeAllTextures();
    eng::SettingsStore::getInstance().reset();
  }

  static game::DataManager& data() { return game::DataManager::getInstance(); }

  // The sheets the pop-ups draw from; TearDown empties the caches again, as the other
  // suites do.
  static void loadSheets() {
    auto& frames = eng::SpriteFrameCache::getInstance();
    const eng::TextureKey key = eng::defaultTextureKey();
    for (int i = 0; i < 4; ++i)
      eng::TextureCache::getInstance().setPackedTextureKeyPart(i, key.part[i]);
    for (const char* sheet : {"ui", "ui2", "bottomADS", "popLayer", "balls2"}) {
      const std::string name = sheet;
      ASSERT_TRUE(frames.addSpriteFramesWithFile(name + ".plist", name + ".pvr.ccz")) << name;
    }
  }

  void writeLevel(int level, const std::string& text) const {
    gametest::ScratchDir::writeTo(levels_ / ("level" + std::to_string(level) + ".txt"), text);
  }
  // One of the shared level fixtures as the file of `level`.
  void copyLevelFixture(const std::string& fixture, int level) const {
    std::filesystem::copy_file(std::string(LUM_TEST_DATA_DIR) + "/game/levels/" + fixture,
                               levels_ / ("level" + std::to_string(level) + ".txt"),
                               std::filesystem::copy_options::overwrite_existing);
  }
  // A playable level with star thresholds 100, 200 and 300.
  void writePlayableLevel(int level) const {
    writeLevel(level,
               "{\"gamemode\": 1, \"tile_grid\": [[10, 20]], \"Limit\": 20, "
               "\"Score\": [100, 200, 300]}");
  }

  // Adds the pop-up to the scene at the play scene's pop-up order and keeps it alive for
  // the test, so it can be looked at after it has removed itself.
  template <typename T>
  T* show(T* popup, int z = 5) {
    EXPECT_NE(popup, nullptr);
    if (!popup) return nullptr;
    kept_.emplace_back(popup);
    scene_->addChild(popup, z);
    return popup;
  }

  void step(int frames = 1) { driver_.step(frames); }
  eng::HeadlessDriver& driver() { return driver_; }
  // Lets a scene change that a pop-up asked for happen, then runs the test's scene again.
  void backToTestScene() {
    step();
    eng::Director::getInstance().replaceScene(scene_);
    step();
  }
  void stepSeconds(double s) { driver_.stepSeconds(s); }
  // Runs frames until the pop-up takes input.
  void waitUnlocked(game::BasePopLayer* popup) {
    ASSERT_TRUE(driver_.stepUntil([&] { return !popup->getIsLock(); }, 600));
  }

  static eng::Vec2 centreOf(const eng::Node* node) {
    const eng::Size s = node->getContentSize();
    return node->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2));
  }
  // A press and release on the middle of `node` as it stands now.
  void tap(const eng::Node* node) { driver_.tap(centreOf(node)); }
  void tapAt(const eng::Vec2& p) { driver_.tap(p); }
  // Press and release with no frame in between: a second press before the next frame.
  void quickTap(const eng::Node* node) {
    driver_.touchBegan(centreOf(node));
    driver_.touchEnded(centreOf(node));
  }

  // A layer at the bottom of the scene that counts the touches reaching it.
  void addTouchCounter() {
    counter_.layer = eng::Layer::create();
    scene_->addChild(counter_.layer, 0);
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](eng::Touch*) {
      ++counter_.began;
      return true;
    };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        listener, counter_.layer);
  }

  // Runs frames until the host bridge has handed every queued request to the host.
  void drainHost() {
    driver_.stepUntil([] { return game::JniAdAbout::getIntance().getPendingCount() == 0; }, 100);
  }
  // Host calls so far, queued ones included, without the readiness questions the screens
  // keep asking ("getHasAD"); forgets them.
  std::vector<std::string> hostCalls() {
    drainHost();
    std::vector<std::string> calls;
    for (std::string& call : host_->take())
      if (call.rfind("getHasAD ", 0) != 0) calls.push_back(std::move(call));
    return calls;
  }
  static bool has(const std::vector<std::string>& calls, const std::string& call) {
    return std::find(calls.begin(), calls.end(), call) != calls.end();
  }

  eng::Scene* scene_ = nullptr;
  eng::RefPtr<eng::Scene> sceneKeep_;
  bridgetest::RecordingHost* host_ = nullptr;
  RecordingSound sound_;
  TouchCounter counter_;
  // Scenes the makers built: 0 play, 1 map.
  std::vector<int> scenesMade_;
  std::vector<eng::RefPtr<eng::Scene>> madeScenes_;

 private:
  eng::Scene* makeScene(int kind) {
    scenesMade_.push_back(kind);
    eng::Scene* scene = eng::Scene::create();
    madeScenes_.push_back(scene);
    return scene;
  }
  // Leaves no request of this test for the next one (the bridge lives for the process).
  void drainHostQueueSilently() {
    auto& bridge = game::JniAdAbout::getIntance();
    while (bridge.getPendingCount() > 0) bridge.update(0);
  }

  gametest::ScratchDir dir_;
  std::filesystem::path levels_;
  eng::HeadlessDriver driver_{60};
  std::vector<eng::RefPtr<eng::Node>> kept_;
};

}  // namespace popuptest
