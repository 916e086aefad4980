/*
 * Each test starts from reset singletons that are pointed at members of the fixture, and TearDown
 * detaches them again before those members are destroyed. A test drives its nodes, then reads the
 * outcome from `sound` and `collects`. addFrames and shows work as a pair: the first fills the
 * shared sprite-frame cache by name, the second looks a name up there and compares it with what a
 * node displays.
 */
#pragma once
// A running scene for the level's small nodes (targets, stars, looks, win effect): sounds
// and music recorded, "MossfinCollectChanged" recorded, a scratch settings folder, and
// sprite frames of chosen sizes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "engine/EngineFixture.h"
#include "engine/base/Value.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine/storage/SettingsStore.h"
#include "game/data/DataManager.h"
#include "game/data/SoundOutput.h"

namespace gametest {

class SoundLog : public game::SoundOutput {
 public:
  struct Music {
    std::string name;
    bool loop;
  };
  void stopBackgroundMusic() override {}
  void playBackgroundMusic(const std::string& name, bool loop) override {
    music.push_back({name, loop});
  }
  // Keeps the name alone; the flag and the three numbers are dropped, so tests cannot check them
  // here.
  void playEffect(const std::string& name, bool, float, float, float) override {
    effects.push_back(name);
  }
  std::vector<std::string> effects;
  std::vector<Music> music;
};

class LevelNodeTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto& settings = eng::SettingsStore::getInstance();
    settings.reset();
    // The folder is set before init(), so settings work done from there on uses the scratch
    // folder.
    settings.setDirectory(dir.str());
    data().init();
    data().setSoundOutput(&sound);
    eng::NotificationCenter::getInstance().addObserver(
        this, "MossfinCollectChanged", [this](const eng::Value& v) { collects.push_back(v); });
  }
  void TearDown() override {
    eng::NotificationCenter::getInstance().removeAllObservers(this);
    eng::SpriteFrameCache::getInstance().removeSpriteFrames();
    eng::TextureCache::getInstance().removeAllTextures();
    // The data manager is a singleton that outlives the fixture, so it must let go of the pointer
    // to `sound`. The observer above goes for the same reason: its lambda captures `this`.
    data().setSoundOutput(nullptr);
    eng::SettingsStore::getInstance().reset();
    EngineTest::TearDown();
  }

  static game::DataManager& data() { return game::DataManager::getInstance(); }

  // Puts a `w` × `h` frame under each name into the sprite-frame cache.
  static void addFrames(const std::vector<std::string>& names, int w = 100, int h = 100) {
    // Four bytes a pixel, all 255, gives opaque white. The cast comes first so that the product is
    // worked out in size_t; the default size needs 100 * 100 * 4 = 40000 bytes.
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 255);
    for (const std::string& name : names) {
      eng::Texture* texture = eng::Texture::createWithRGBA(px.data(), w, h, false);
      eng::SpriteFrameCache::getInstance().addSpriteFrame(
          eng::SpriteFrame::createWithTexture(texture), name);
    }
  }
  // False, not a crash, when the node is null or no Sprite, or when the cache lookup gives null. A
  // misspelt frame name therefore looks the same as a wrong picture.
  static bool shows(eng::Node* node, const std::string& frameName) {
    auto* sprite = dynamic_cast<eng::Sprite*>(node);
    eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    return sprite && frame && sprite->isFrameDisplayed(frame);
  }
  int effectCount(const std::string& name) const {
    int n = 0;
    // The comparison adds 1 for each exact match and 0 otherwise.
    for (const auto& e : sound.effects) n += e == name;
    return n;
  }

  ScratchDir dir;
  SoundLog sound;
  std::vector<eng::Value> collects;
};

}  // namespace gametest
