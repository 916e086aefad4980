#pragma once
// Shared by the tests of the shop, daily-bonus, settings, help and guide pop-ups: the pop-up
// fixture with the sheets and the "guide" armature these pop-ups use, music recorded next to
// the sound effects, and the booster notices as a booster button would see them.

#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureDataStore.h"
#include "game/data/GameTypes.h"
#include "ui/PopupTestSupport.h"

namespace popuptest {

// Effects as the pop-up tests record them, and every music request in order:
// "stop" or "play <name> loop|once".
class MusicRecordingSound : public RecordingSound {
 public:
  void stopBackgroundMusic() override { music.push_back("stop"); }
  void playBackgroundMusic(const std::string& name, bool loop) override {
    music.push_back("play " + name + (loop ? " loop" : " once"));
  }
  std::vector<std::string> music;
};

// One "MossfinToolCountChanged" as a booster button sees it: the type it names and the
// stock of that type at that moment.
struct ToolNotice {
  int tool;
  int32_t stock;
  bool operator==(const ToolNotice&) const = default;
};

class MetaPopupTest : public PopupTest {
 protected:
  void SetUp() override {
    PopupTest::SetUp();
    auto& files = eng::FileUtils::getInstance();
    std::vector<std::string> paths = files.getSearchPaths();
    paths.push_back("xhdpi/animation");
    files.setSearchPaths(paths);
    auto& frames = eng::SpriteFrameCache::getInstance();
    for (const char* sheet : {"ui4", "setting", "popLayer1", "play"}) {
      const std::string name = sheet;
      ASSERT_TRUE(frames.addSpriteFramesWithFile(name + ".plist", name + ".pvr.ccz")) << name;
    }
    eng::ArmatureDataStore::getInstance().clear();
    data().setSoundOutput(&music_);

    eng::NotificationCenter::getInstance().addObserver(
        this, "MossfinToolCountChanged", [this](const eng::Value& v) {
          const auto tool = static_cast<game::ToolType>(v.asInt());
          toolNotices_.push_back({v.asInt(), data().getToolCount(tool)});
        });
  }
  void TearDown() override {
    eng::NotificationCenter::getInstance().removeAllObservers(this);
    eng::ArmatureDataStore::getInstance().clear();
    PopupTest::TearDown();
  }

  // Whether `node` is a sprite showing the cached frame `frameName`.
  static bool shows(const eng::Node* node, const std::string& frameName) {
    const auto* sprite = dynamic_cast<const eng::Sprite*>(node);
    eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    return sprite && frame && sprite->isFrameDisplayed(frame);
  }
  // The sprites among the children of `node` that show `frameName`.
  static int countShowing(eng::Node* node, const std::string& frameName) {
    int n = 0;
    for (const eng::Node* child : node->getChildren()) n += shows(child, frameName);
    return n;
  }
  // The clip a guide armature plays, after enough time that a clip played once would have
  // ended: -1 unless it is still playing.
  int loopingClip(eng::Armature* guide) {
    stepSeconds(4);
    if (!guide->isLoaded() || !guide->getAnimation()->isPlaying()) return -1;
    return guide->getAnimation()->getCurrentMovementIndex();
  }
  // The children of the test scene of type T.
  template <typename T>
  std::vector<T*> popupsOf() const {
    std::vector<T*> out;
    for (eng::Node* child : scene_->getChildren())
      if (auto* p = dynamic_cast<T*>(child)) out.push_back(p);
    return out;
  }

  MusicRecordingSound music_;
  std::vector<ToolNotice> toolNotices_;
};

}  // namespace popuptest
