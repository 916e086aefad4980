// The map as it is built: pictures, level buttons and their looks, the marker, the first
// scroll position and the groups shown.
#include "MapTestSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/label/LabelAtlas.h"
#include "engine/menu/Menu.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/particles/ParticleSystem.h"
#include "game/app/SceneFlow.h"
#include "game/ui/SceneFactory.h"

namespace game {
namespace {

using maptest::MapTest;

class MapBuild : public MapTest {};

TEST_F(MapBuild, FreshInstallOpensAtLevelOneWithOnlyItOpen) {
  MapScene* map = enterMap();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(data().getLevelState(1), LevelState::Open);  // raised and stored
  ASSERT_EQ(map->getLevelButtons().size(), 1400u);

  eng::MenuItemSprite* first = map->getLevelButton(1);
  EXPECT_TRUE(first->isEnabled());
  EXPECT_EQ(shownFrame(first), frameNamed("level_btn.png"));
  int enabled = 0;
  for (eng::MenuItemSprite* b : map->getLevelButtons()) enabled += b->isEnabled() ? 1 : 0;
  EXPECT_EQ(enabled, 1);
  EXPECT_EQ(shownFrame(map->getLevelButton(2)), frameNamed("level_btn_off.png"));

  // The marker: the glow on the button, the arrow pointing at it from the side clear of
  // the other buttons (level 4 stands right above level 1), swinging 60 units out and back.
  const eng::Vec2 at = first->getPosition();
  ASSERT_NE(map->getMarkerEffect(), nullptr);
  EXPECT_EQ(map->getMarkerEffect()->getPosition(), at);
  EXPECT_FLOAT_EQ(map->getMarkerEffect()->getScale(), 3.f);
  eng::Sprite* arrow = map->getMarkerArrow();
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->getParent(), map->getContainer());
  EXPECT_EQ(arrow->getLocalZOrder(), MapScene::kArrowZ);
  const eng::Vec2 rest = arrow->getPosition();
  stepSeconds(2);
  EXPECT_NEAR(arrow->getPosition().distance(rest), 60.f, 1.5f);
  for (int level = 2; level <= 8; ++level) {
    EXPECT_FALSE(
        arrow->getBoundingBox().intersectsRect(map->getLevelButton(level)->getBoundingBox()))
        << "the arrow covers level " << level;
  }
  stepSeconds(2);
  EXPECT_NEAR(arrow->getPosition().distance(rest), 0.f, 1.5f);

  // Level 1 sits low on the first picture: the map rests against its lower bound, the
  // screen's bottom edge when no banner shows.
  EXPECT_FLOAT_EQ(map->getContainer()->getPositionY(), 0.f);
  EXPECT_EQ(map->getVisibleGroup(), 0);
  EXPECT_TRUE(map->getLevelButton(40)->isVisible());
  EXPECT_FALSE(map->getLevelButton(41)->isVisible());
}

TEST_F(MapBuild, ButtonsShowTheStoredResults) {
  struct Case {
    int level;
    LevelState stored;
    const char* picture;
    bool enabled;
  } cases[] = {
      {1, LevelState::ThreeStars, "level_btn_3.png", true},
      {2, LevelState::TwoStars, "level_btn_2.png", true},
      {3, LevelState::OneStar, "level_btn_1.png", true},
      {4, LevelState::Locked, "level_btn.png", true},  // the furthest level: raised to open
      {5, LevelState::Open, "level_btn.png", true},
      {6, LevelState::Locked, "level_btn_off.png", false},
  };
  for (const Case& c : cases) data().setLevelState(c.level, c.stored);
  data().setFarestLevel(4);
  MapScene* map = enterMap();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    eng::MenuItemSprite* b = map->getLevelButton(c.level);
    EXPECT_EQ(b->getTag(), c.level);
    EXPECT_EQ(b->isEnabled(), c.enabled);
    EXPECT_EQ(shownFrame(b), frameNamed(c.picture));
  }
  EXPECT_EQ(data().getLevelState(4), LevelState::Open);
  EXPECT_EQ(data().getLevelState(1), LevelState::ThreeStars);  // only a locked level is raised
  EXPECT_EQ(map->getMarkerEffect()->getPosition(), map->getLevelButton(4)->getPosition());

  // Pressed: the same picture in grey; the number sits on the button at its bottom centre.
  eng::MenuItemSprite* b = map->getLevelButton(2);
  b->selected();
  EXPECT_EQ(shownFrame(b), frameNamed("level_btn_2.png"));
  EXPECT_EQ(b->getSelectedImage()->getColor(), eng::Color3B(166, 166, 166));
  b->unselected();
  eng::LabelAtlas* number = nullptr;
  for (eng::Node* child : b->getChildren())
    if (auto* label = dynamic_cast<eng::LabelAtlas*>(child)) number = label;
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->getString(), "2");
  EXPECT_EQ(number->getAnchorPoint(), eng::Vec2(0.5f, 0.f));
  EXPECT_EQ(number->getPosition(), eng::Vec2(75, 150 * 0.45f));
}

TEST_F(MapBuild, FurthestLevelPastTheLastButtonMarksNothing) {
  data().setFarestLevel(1401);  // after winning the last level
  data().setCurLevel(1400);
  MapScene* map = enterMap();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->getMarkerArrow(), nullptr);
  EXPECT_EQ(map->getMarkerEffect(), nullptr);
  EXPECT_EQ(data().getLevelState(1401), LevelState::Locked);
}

// Level positions from the spot table, on the plain design view and on a tall phone,
// where the visible part is narrower than the design width and the map is scaled down.
TEST_F(MapBuild, LevelsStandOnTheirPicturesSpots) {
  struct View {
    float frameW, frameH;
  } views[] = {{1536, 2048}, {1080, 2340}};
  struct Spot {
    int level, picture, entry;
    float x, y;
  } spots[] = {
      {1, 0, 3, 920, 760},     {15, 0, 17, 1130, 2400}, {16, 1, 0, 800, 180},
      {33, 1, 17, 1130, 2400}, {34, 2, 0, 800, 180},    {1400, 77, 16, 800, 2300},
  };
  for (const View& v : views) {
    SCOPED_TRACE(v.frameW);
    auto& view = eng::Director::getInstance().getView();
    view.setFrameSize(v.frameW, v.frameH);
    view.setDesignResolutionSize(1536, 2048, eng::ResolutionPolicy::NoBorder);
    MapScene* map = enterMap();
    const eng::Vec2 o = eng::Director::getInstance().getVisibleOrigin();
    const eng::Size vis = eng::Director::getInstance().getVisibleSize();
    const float s = vis.width / 1536;
    EXPECT_FLOAT_EQ(map->getMapScale(), s);
    EXPECT_FLOAT_EQ(map->getTileHeight(), 2560);
    for (const Spot& spot : spots) {
      SCOPED_TRACE(spot.level);
      const MapLayout::Spot where = MapLayout::spotOf(spot.level);
      EXPECT_EQ(where.picture, spot.picture);
      EXPECT_EQ(where.entry, spot.entry);
      const eng::Vec2 at = map->getLevelButton(spot.level)->getPosition();
      EXPECT_NEAR(at.x, o.x + s * spot.x, 1e-3);
      EXPECT_NEAR(at.y, o.y + s * (spot.picture * 2560.f + spot.y), 0.05);
      EXPECT_FLOAT_EQ(map->getLevelButton(spot.level)->getScale(), s);
    }
    // 80 pictures stacked from the bottom; the content ends 500 above the last button.
    ASSERT_EQ(map->getMapPictures().size(), 80u);
    EXPECT_EQ(map->getMapPictures()[79]->getPosition(), eng::Vec2(768, 79 * 2560 * s));
    EXPECT_EQ(map->getMapPictures()[0]->getAnchorPoint(), eng::Vec2(0.5f, 0));
    // The highest button is level 1399's (spot 15 stands above spot 16).
    float highest = 0;
    for (eng::MenuItemSprite* b : map->getLevelButtons())
      highest = std::max(highest, b->getPositionY());
    EXPECT_EQ(highest, map->getLevelButton(1399)->getPositionY());
    const float top = highest + 500;
    EXPECT_NEAR(map->getContentHeight(), top, 0.05);
    EXPECT_NEAR(map->getScroll().getMinY(), vis.height - top, 0.05);
    EXPECT_EQ(map->getLevelMenu()->getParent(), map->getContainer());
    EXPECT_EQ(map->getLevelMenu()->getLocalZOrder(), MapScene::kLevelMenuZ);
    EXPECT_EQ(map->getLevelMenu()->getPosition(), eng::Vec2(0, 0));
  }
}

// The map opens on the current level, clamped to the ends, with that level's group and its
// neighbours shown and every other group hidden.
TEST_F(MapBuild, OpensOnTheCurrentLevelWithThreeGroups) {
  struct Case {
    int stored;  // "CurLevel" as stored
    int shownLevel;
    int group;
    std::vector<int> groups;
  } cases[] = {
      {1, 1, 0, {0, 1}},      {300, 300, 14, {13, 14, 15}},
      {41, 41, 2, {1, 2, 3}}, {1400, 1400, 69, {68, 69}},
      {0, 1, 0, {0, 1}},      {5000, 1400, 69, {68, 69}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    eng::SettingsStore::getInstance().setIntegerForKey("CurLevel", c.stored);
    data().init();  // reads the current level as stored
    MapScene* map = enterMap();
    const MapScroll& scroll = map->getScroll();
    const float wanted = 1024 - map->getLevelButton(c.shownLevel)->getPositionY();
    const float y = std::clamp(wanted, scroll.getMinY(), scroll.getMaxY());
    EXPECT_FLOAT_EQ(map->getContainer()->getPositionY(), y);
    EXPECT_EQ(map->getVisibleGroup(), c.group);
    std::vector<int> shown;
    for (int g = 0; g < MapLayout::kGroupCount; ++g) {
      bool all = true, none = true;
      for (int i = 1; i <= 20; ++i) {
        const bool v = map->getLevelButton(g * 20 + i)->isVisible();
        all = all && v;
        none = none && !v;
      }
      EXPECT_TRUE(all || none) << "group " << g << " half shown";
      if (all) shown.push_back(g);
    }
    EXPECT_EQ(shown, c.groups);
  }
}

TEST_F(MapBuild, SceneFactoryBuildsTheMap) {
  registerSceneMakers();  // as start-up does
  eng::RefPtr<eng::Scene> scene = SceneFactory::create(SceneType::Map);
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->getName(), MapScene::kSceneName);
  EXPECT_NE(mapOf(scene.get()), nullptr);
}

TEST_F(MapBuild, AMapNeverEnteredListensToNothingOnceItHasGone) {
  const void* gone = nullptr;
  {
    eng::RefPtr<eng::Scene> scene = MapScene::createScene();
    gone = mapOf(scene.get());
    ASSERT_NE(gone, nullptr);
  }
  eng::AutoreleasePool::getInstance().drain();
  // Anything still listening for the freed map would be handed its next notification.
  EXPECT_EQ(eng::NotificationCenter::getInstance().removeAllObservers(gone), 0);
}

TEST_F(MapBuild, AMissingMapPictureLeavesAnEmptySceneAndSaysSo) {
  gametest::LogCapture log;
  eng::FileUtils::getInstance().setSearchPaths({"fonts"});  // no pictures at all
  eng::RefPtr<eng::Scene> scene = MapScene::createScene();
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(mapOf(scene.get()), nullptr);
  bool said = false;
  for (const auto& line : log.withTag("MapScene"))
    said = said || line.message.find("map.png") != std::string::npos;
  EXPECT_TRUE(said);
}

}  // namespace
}  // namespace game
