#pragma once
// A whole game headless for the play-scene tests: a fresh director on a 1536 x 2048 design
// area, the generated resource tree with every sprite sheet loaded as the splash loads
// them, level files in a private folder, the game's scene makers, a host that records what
// it is asked, and recorded music and sound effects.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "bridge/BridgeTestSupport.h"
#include "engine/app/HeadlessDriver.h"
#include "engine/armature/ArmatureDataStore.h"
#include "engine/base/Random.h"
#include "engine/formats/TextureKeyDefault.h"
#include "engine/io/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/storage/SettingsStore.h"
#include "game/app/AppDelegate.h"
#include "game/app/PlayScene.h"
#include "game/app/SceneFlow.h"
#include "game/app/SplashScene.h"
#include "game/balls/WinEffect.h"
#include "game/board/BaseChessBoard.h"
#include "game/board/ChessLayoutRow.h"
#include "game/bridge/ADHelper.h"
#include "game/bridge/HostBridge.h"
#include "game/bridge/JniAdAbout.h"
#include "game/data/DataManager.h"
#include "game/data/SoundOutput.h"
#include "game/shooter/Shooter.h"
#include "game/ui/ArmatureHelper.h"
#include "game/ui/SceneFactory.h"

namespace playtest {

// Music and effects as they were asked for, with the game time of each effect.
class RecordingSound : public game::SoundOutput {
 public:
  struct Effect {
    std::string name;
    double time;
  };
  void stopBackgroundMusic() override {}
  void playBackgroundMusic(const std::string& name, bool loop) override {
    music.push_back(name + (loop ? " loop" : " once"));
  }
  void playEffect(const std::string& name, bool, float, float, float) override {
    effects.push_back({name, eng::Director::getInstance().getTotalTime()});
  }
  int count(const std::string& name) const {
    int n = 0;
    for (const Effect& e : effects) n += e.name == name;
    return n;
  }
  std::vector<std::string> music;
  std::vector<Effect> effects;
};

// A top-stars level whose top row holds two balls of colour 1 in columns 5 and 6: one shot
// of colour 1 under them clears all three and frees every top star.
inline constexpr const char* kOneShotWin =
    R"({"gamemode": 1, "WitchColor": 1, "Limit": 3, "Score": [1, 2, 100000000],
        "Bubbles": [10, 10],
        "tile_grid": [[0, 0, 0, 0, 0, 10, 10, 0, 0, 0, 0]]})";
// Alternating colours 1 and 2 along the top row, with one shot: nothing can be cleared.
inline constexpr const char* kOneShotFail =
    R"({"gamemode": 1, "WitchColor": 2, "Limit": 1, "Score": [100, 200, 300],
        "Bubbles": [10, 20],
        "tile_grid": [[10, 20, 10, 20, 10, 20, 10, 20, 10, 20, 10]]})";

class PlaySceneTest : public testing::Test {
 protected:
  void SetUp() override {
    auto& settings = eng::SettingsStore::getInstance();
    settings.reset();
    settings.setDirectory((dir_.path() / "settings").string());

    auto& director = eng::Director::getInstance();
    director.reset();
    director.setContentScaleFactor(1);
    director.getView().setFrameSize(1536, 2048);
    director.getView().setDesignResolutionSize(1536, 2048, eng::ResolutionPolicy::NoBorder);

    levels_ = dir_.path() / "levels";
    std::filesystem::create_directories(levels_);
    savedPaths_ = eng::FileUtils::getInstance().getSearchPaths();
    eng::FileUtils::getInstance().setSearchPaths({levels_.string(), "xxhdpi",
                                                  "xxhdpi/packedTexture", "xxhdpi/animation",
                                                  "effect", "fonts", "numbers", "res", "sounds"});
    clearCaches();
    loadSheets();
    game::ArmatureHelper::preAddFile(game::AppDelegate::kPreloadedArmature);

    auto host = std::make_unique<bridgetest::RecordingHost>();
    host_ = host.get();
    game::setHostBridge(std::move(host));
    game::JniAdAbout::getIntance().init();
    drainHost();

    data().init();
    data().releaseLevelConfig();
    data().setSoundOutput(&sound_);
    data().setCurCoin(200);
    game::ADHelper::setHasViewRewardInThisLevel(false);
    eng::Random::global().seed(11);
    game::registerSceneMakers();
  }

  void TearDown() override {
    eng::Director::getInstance().reset();
    auto& bridge = game::JniAdAbout::getIntance();
    while (bridge.getPendingCount() > 0) bridge.update(0);
    game::SceneFactory::setFactory(game::SceneType::Play, nullptr);
    game::SceneFactory::setFactory(game::SceneType::Map, nullptr);
    game::WinEffect::setWinLayerMaker({});
    game::setOpeningLevel(0);
    data().setSoundOutput(nullptr);
    data().releaseLevelConfig();
    data().setPlayBgName("");
    game::setHostBridge(nullptr);
    eng::FileUtils::getInstance().setSearchPaths(savedPaths_);
    clearCaches();
    eng::SettingsStore::getInstance().reset();
  }

  static game::DataManager& data() { return game::DataManager::getInstance(); }

  static void clearCaches() {
    eng::SpriteFrameCache::getInstance().removeSpriteFrames();
    eng::TextureCache::getInstance().removeAllTextures();
    eng::ArmatureDataStore::getInstance().clear();
  }
  // Every sheet of the game, as the splash loads them.
  static void loadSheets() {
    auto& textures = eng::TextureCache::getInstance();
    const eng::TextureKey key = eng::defaultTextureKey();
    for (int i = 0; i < 4; ++i) textures.setPackedTextureKeyPart(i, key.part[i]);
    textures.setPackedTexturesPremultiplied(true);
    for (const char* sheet : game::kSplashSheets) {
      const std::string name = sheet;
      ASSERT_TRUE(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(name + ".plist",
                                                                               name + ".pvr.ccz"))
          << name;
    }
  }

  void writeLevel(int level, const std::string& text) const {
    gametest::ScratchDir::writeTo(levels_ / ("level" + std::to_string(level) + ".txt"), text);
  }
  // A shipped level from the build's resource tree as the file of `level`.
  void copyShippedLevel(int shipped, int level) const {
    const std::filesystem::path from = std::filesystem::path(LUM_BINARY_DIR) / "res" / "levels" /
                                       ("level" + std::to_string(shipped) + ".txt");
    std::filesystem::copy_file(from, levels_ / ("level" + std::to_string(level) + ".txt"),
                               std::filesystem::copy_options::overwrite_existing);
  }
  void selectLevel(int level) {
    data().releaseLevelConfig();
    data().setCurLevel(level);
    ASSERT_NE(data().getCurLevelConfig(), nullptr) << data().getLevelLoadError();
  }

  // Runs the play scene of the current level as the running scene, as a scene change does.
  game::PlayScene* runPlayScene() {
    eng::Scene* scene = game::PlayScene::createScene();
    EXPECT_NE(scene, nullptr);
    if (!scene) return nullptr;
    eng::Director::getInstance().runWithScene(scene);
    step();
    return playScene();
  }
  // The play scene now running, or null.
  static game::PlayScene* playScene() { return findIn<game::PlayScene>(running()); }
  static eng::Scene* running() { return eng::Director::getInstance().getRunningScene(); }

  // The first child of `parent` of type T, or null.
  template <typename T>
  static T* findIn(eng::Node* parent) {
    if (!parent) return nullptr;
    for (eng::Node* child : parent->getChildren()) {
      if (auto* found = dynamic_cast<T*>(child)) return found;
    }
    return nullptr;
  }
  // The pop-up of type T on the play scene, or null.
  template <typename T>
  static T* popup() {
    return findIn<T>(playScene());
  }

  // Frames until the launcher holds its first ball and takes touches.
  void waitForShooter() {
    ASSERT_TRUE(driver_.stepUntil(
        [this] {
          game::Shooter* s = shooter();
          return s && s->getCurrentBall() && !s->getIsLock() && s->getShootLock() <= 0;
        },
        1200));
  }
  static game::Shooter* shooter() {
    game::PlayScene* scene = playScene();
    return scene ? scene->getShooter() : nullptr;
  }
  static game::ChessLayoutRow* board() {
    game::PlayScene* scene = playScene();
    if (!scene || !scene->getChessBoard()) return nullptr;
    return dynamic_cast<game::ChessLayoutRow*>(scene->getChessBoard()->getChessLayout());
  }
  // The world position of cell (col, row) as the board stands now.
  static eng::Vec2 cellOnScreen(int col, int row) {
    game::ChessLayoutRow* b = board();
    return b->getElementRoot()->convertToWorldSpace(b->getPosFromIndex(col, row));
  }
  // A shot: press at `target` and release there.
  void shootAt(const eng::Vec2& target) { driver_.tap(target); }

  static eng::Vec2 centreOf(const eng::Node* node) {
    const eng::Size s = node->getContentSize();
    return node->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2));
  }
  void tap(const eng::Node* node) { driver_.tap(centreOf(node)); }
  // Frames until the pop-up takes input.
  template <typename T>
  void waitUnlocked(T* popup) {
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(driver_.stepUntil([&] { return !popup->getIsLock(); }, 600));
  }

  void step(int frames = 1) { driver_.step(frames); }
  void stepSeconds(double s) { driver_.stepSeconds(s); }
  static double now() { return eng::Director::getInstance().getTotalTime(); }

  void drainHost() {
    driver_.stepUntil([] { return game::JniAdAbout::getIntance().getPendingCount() == 0; }, 100);
  }

  gametest::ScratchDir dir_;
  std::filesystem::path levels_;
  std::vector<std::string> savedPaths_;
  eng::HeadlessDriver driver_{60};
  bridgetest::RecordingHost* host_ = nullptr;
  RecordingSound sound_;
};

}  // namespace playtest
