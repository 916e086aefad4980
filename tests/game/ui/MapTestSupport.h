#pragma once
// Shared by the map tests: the meta pop-ups' fixture (director, generated resources,
// recording host, sound and music) with the map's sheet, a clock the test moves by hand, and
// helpers to enter the map and drag it.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "MetaPopupSupport.h"
#include "engine/base/RefPtr.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "game/ui/MapLayout.h"
#include "game/ui/MapScene.h"
#include "game/ui/TimeMills.h"

namespace maptest {

class MapTest : public popuptest::MetaPopupTest {
 protected:
  void SetUp() override {
    MetaPopupTest::SetUp();
    ASSERT_TRUE(
        eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("map.plist", "map.pvr.ccz"));
    game::setCurrentTimeMillsSource([this] { return nowMs_; });
  }

  void TearDown() override {
    game::setCurrentTimeMillsSource(nullptr);
    mapScene_ = nullptr;
    MetaPopupTest::TearDown();
  }

  // Builds a map scene and makes it the running one.
  game::MapScene* enterMap() {
    mapScene_ = game::MapScene::createScene();
    eng::Director::getInstance().replaceScene(mapScene_.get());
    step();
    return mapOf(mapScene_.get());
  }
  static game::MapScene* mapOf(eng::Scene* scene) {
    if (!scene) return nullptr;
    for (eng::Node* child : scene->getChildren())
      if (auto* map = dynamic_cast<game::MapScene*>(child)) return map;
    return nullptr;
  }
  // Enters the map and waits for the interface to settle and the presses to open.
  game::MapScene* enterMapUnlocked() {
    game::MapScene* map = enterMap();
    stepSeconds(0.7);
    EXPECT_FALSE(map->getIsLock());
    return map;
  }

  // A finger dragged from `fromY` by `dy` in `moves` equal steps, `msPerMove` apart, then
  // lifted `releaseMs` after the last move. Frames run between the moves when asked.
  void drag(float fromY, float dy, int moves, int64_t msPerMove, int64_t releaseMs,
            bool framesBetween = false) {
    // Clear of every button: left of the level buttons, between the bottom row's first two.
    const float x = 250;
    driver().touchBegan(eng::Vec2(x, fromY));
    for (int i = 1; i <= moves; ++i) {
      nowMs_ += msPerMove;
      if (framesBetween) step();
      driver().touchMoved(
          eng::Vec2(x, fromY + dy * static_cast<float>(i) / static_cast<float>(moves)));
    }
    nowMs_ += releaseMs;
    driver().touchEnded(eng::Vec2(x, fromY + dy));
  }

  // World height of a level's button.
  static float worldY(const game::MapScene* map, int32_t level) {
    const eng::MenuItemSprite* b = map->getLevelButton(level);
    return b->getParent()->convertToWorldSpace(b->getPosition()).y;
  }
  static int shownGroups(const game::MapScene* map) {
    int shown = 0;
    for (int32_t g = 0; g < game::MapLayout::kGroupCount; ++g)
      shown += map->getLevelButton(g * game::MapLayout::kGroupSize + 1)->isVisible() ? 1 : 0;
    return shown;
  }
  // The sprite frame a button shows now.
  static eng::SpriteFrame* shownFrame(const eng::MenuItemSprite* button) {
    for (eng::Node* image :
         {button->getNormalImage(), button->getSelectedImage(), button->getDisabledImage()}) {
      if (image && image->isVisible()) return static_cast<eng::Sprite*>(image)->getSpriteFrame();
    }
    return nullptr;
  }
  static eng::SpriteFrame* frameNamed(const std::string& name) {
    return eng::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
  }

  int64_t nowMs_ = 1'000'000;
  eng::RefPtr<eng::Scene> mapScene_;
};

}  // namespace maptest
