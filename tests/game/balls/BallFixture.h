#pragma once
// A running scene with a board-like node for balls, recorded sounds and notifications, a
// scratch settings folder, and the game's generated armatures and particle files on the
// search path.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "engine/EngineFixture.h"
#include "engine/armature/ArmatureDataStore.h"
#include "engine/base/Value.h"
#include "engine/io/FileUtils.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/storage/SettingsStore.h"
#include "game/balls/BaseBall.h"
#include "game/data/DataManager.h"
#include "game/data/SoundOutput.h"

namespace gametest {

class RecordingSound : public game::SoundOutput {
 public:
  void stopBackgroundMusic() override {}
  void playBackgroundMusic(const std::string&, bool) override {}
  void playEffect(const std::string& name, bool, float, float, float) override {
    effects.push_back(name);
  }
  std::vector<std::string> effects;
};

class BallTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    savedPaths_ = eng::FileUtils::getInstance().getSearchPaths();
    eng::FileUtils::getInstance().setSearchPaths({kArmatures, kEffects});
    eng::ArmatureDataStore::getInstance().clear();
    auto& settings = eng::SettingsStore::getInstance();
    settings.reset();
    settings.setDirectory(dir.str());
    data().init();
    data().setSoundOutput(&sound);
    data().setLevelMode(game::GameType::TopStars);
    auto& centre = eng::NotificationCenter::getInstance();
    centre.addObserver(this, "updateScoreMsg",
                       [this](const eng::Value& v) { scores.push_back(v); });
    centre.addObserver(this, "MossfinCollectChanged",
                       [this](const eng::Value& v) { collects.push_back(v); });
    // The board's layer, with the element root that holds the balls inside it.
    layer = eng::Node::create();
    layer->setPosition(20, 30);
    scene->addChild(layer);
    root = eng::Node::create();
    root->setPosition(100, 200);
    layer->addChild(root);
  }
  void TearDown() override {
    eng::NotificationCenter::getInstance().removeAllObservers(this);
    eng::ArmatureDataStore::getInstance().clear();
    eng::FileUtils::getInstance().setSearchPaths(savedPaths_);
    eng::SpriteFrameCache::getInstance().removeSpriteFrames();
    eng::TextureCache::getInstance().removeAllTextures();
    data().setSoundOutput(nullptr);
    data().releaseLevelConfig();
    data().randomChangeColorArray();  // no level: no possible colours
    data().setLevelMode(static_cast<game::GameType>(0));
    eng::SettingsStore::getInstance().reset();
    EngineTest::TearDown();
  }

  static game::DataManager& data() { return game::DataManager::getInstance(); }

  // Loads a one-row level of `gamemode` whose "WitchColor" is `witchColor`, so the level's
  // possible colours are 1 to that number in some order.
  void loadLevel(int gamemode, int witchColor) {
    dir.write("level5.txt", "{\"gamemode\": " + std::to_string(gamemode) +
                                ", \"tile_grid\": [[10]], \"Limit\": 20, \"Score\": [1, 2, 3], "
                                "\"WitchColor\": " +
                                std::to_string(witchColor) + "}");
    eng::FileUtils::getInstance().setSearchPaths({dir.str(), kArmatures, kEffects});
    data().releaseLevelConfig();
    data().setCurLevel(5);
    ASSERT_NE(data().getCurLevelConfig(), nullptr);
    data().randomChangeColorArray();
    ASSERT_EQ(data().getPossibleColors().size(), static_cast<size_t>(witchColor));
  }

  // Puts `w` × `h` frames of those names into the sprite-frame cache, so sprites made from
  // them have a size and animations have frames to show.
  static void addFrames(const std::vector<std::string>& names, int w = 104, int h = 104) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 255);
    for (const std::string& name : names) {
      // A texture of its own, so no two frames look the same to a sprite.
      eng::Texture* texture = eng::Texture::createWithRGBA(px.data(), w, h, false);
      eng::SpriteFrameCache::getInstance().addSpriteFrame(
          eng::SpriteFrame::createWithTexture(texture), name);
    }
  }
  // Whether `node` is a sprite showing the cached frame `name`.
  static bool shows(eng::Node* node, const std::string& name) {
    auto* sprite = dynamic_cast<eng::Sprite*>(node);
    eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    return sprite && frame && sprite->isFrameDisplayed(frame);
  }

  // A ball of `kind` under the element root at `at`, its look built.
  game::BaseBall* addBall(game::BallType kind, eng::Vec2 at = {0, 0}, game::ColorType color = -1) {
    game::BaseBall* ball = game::BaseBall::create(kind);
    if (color >= 0) ball->setColorType(color);
    ball->setPosition(at);
    root->addChild(ball);
    ball->initNode();
    return ball;
  }

  // The first node named `name` in the tree under `node` (`node` included).
  static eng::Node* find(eng::Node* node, const std::string& name) {
    if (!node) return nullptr;
    if (node->getName() == name) return node;
    for (eng::Node* child : node->getChildren()) {
      if (eng::Node* hit = find(child, name)) return hit;
    }
    return nullptr;
  }

  bool played(const std::string& effect) const {
    for (const auto& e : sound.effects) {
      if (e == effect) return true;
    }
    return false;
  }

  // Where the generated resource tree keeps the armatures.
  static constexpr const char* kArmatures = "xhdpi/animation";
  static constexpr const char* kEffects = "effect";

  ScratchDir dir;
  RecordingSound sound;
  std::vector<eng::Value> scores;
  std::vector<eng::Value> collects;
  eng::Node* layer = nullptr;
  eng::Node* root = nullptr;

 private:
  std::vector<std::string> savedPaths_;
};

}  // namespace gametest
