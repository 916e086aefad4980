// Scrolling the map: dragging with its overscroll limit, the spring back, the fling and its
// decay, the mouse wheel, and the groups of buttons shown as the map moves.
#include <cmath>

#include "MapTestSupport.h"
#include "game/level/LevelGoalLayer.h"

namespace game {
namespace {

using maptest::MapTest;

class MapScrolling : public MapTest {
 protected:
  float mapY() const { return map_->getContainer()->getPositionY(); }
  MapScene* map_ = nullptr;
};

// Both ends: a drag may pull the map up to 20 units past its bound, no further; on release
// the map springs back onto the bound.
TEST_F(MapScrolling, DragPastTheOverscrollDoesNothingAndTheMapSpringsBack) {
  struct Case {
    int level;
    float sign;  // +1 pulls past the upper bound (the map's bottom end), -1 past the lower
  } cases[] = {{1, +1}, {1400, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    data().setCurLevel(c.level);
    map_ = enterMapUnlocked();
    const float bound = c.sign > 0 ? map_->getScroll().getMaxY() : map_->getScroll().getMinY();
    ASSERT_FLOAT_EQ(mapY(), bound);

    const eng::Vec2 start(250, 1000);
    driver().touchBegan(start);
    nowMs_ += 10;
    driver().touchMoved(start + eng::Vec2(0, 12 * c.sign));
    EXPECT_FLOAT_EQ(mapY(), bound + 12 * c.sign);
    nowMs_ += 10;
    driver().touchMoved(start + eng::Vec2(0, 20 * c.sign));  // would be 20 past: dropped
    EXPECT_FLOAT_EQ(mapY(), bound + 12 * c.sign);
    step(3);  // held still: no spring back while dragging
    EXPECT_FLOAT_EQ(mapY(), bound + 12 * c.sign);
    nowMs_ += 10;
    driver().touchMoved(start + eng::Vec2(0, 19 * c.sign));  // 19 past is allowed
    EXPECT_FLOAT_EQ(mapY(), bound + 19 * c.sign);

    nowMs_ += 300;  // a slow release: no fling
    driver().touchEnded(start + eng::Vec2(0, 19 * c.sign));
    step();
    EXPECT_TRUE(map_->getScroll().getIsSettling());
    EXPECT_FALSE(map_->getScroll().getIsFling());
    EXPECT_NEAR(mapY(), bound + 19 * c.sign * 0.8f, 1e-3);  // a fifth of the way back
    step(30);
    EXPECT_FLOAT_EQ(mapY(), bound);
    EXPECT_FALSE(map_->getScroll().getIsSettling());
  }
}

TEST_F(MapScrolling, AQuickReleaseFlingsAndTheFlingDecays) {
  data().setCurLevel(300);
  map_ = enterMapUnlocked();
  const float y0 = mapY();
  drag(1400, -300, 3, 16, 20);  // last step -100, released 20 ms after it
  EXPECT_FLOAT_EQ(mapY(), y0 - 300);
  ASSERT_TRUE(map_->getScroll().getIsFling());
  EXPECT_FLOAT_EQ(map_->getScroll().getFlingSpeed(), -50);  // half the last step

  float last = mapY();
  float expectStep = -50;
  for (int i = 0; i < 5; ++i) {
    step();
    EXPECT_NEAR(mapY() - last, expectStep, 1e-2);
    last = mapY();
    expectStep *= 0.95f;
  }
  // It stops once the speed is below half a unit, about 20 times the first step in all.
  ASSERT_TRUE(driver().stepUntil([&] { return !map_->getScroll().getIsFling(); }, 200));
  EXPECT_LT(std::fabs(map_->getScroll().getFlingSpeed()), 0.5f);
  const float travelled = y0 - 300 - mapY();
  EXPECT_NEAR(travelled, 50 * (1 - std::pow(0.95f, 90.f)) / 0.05f, 1.f);
  const float rest = mapY();
  step(10);
  EXPECT_FLOAT_EQ(mapY(), rest);

  // Released 21 ms after the last move: the map stays where the finger left it.
  drag(1400, -300, 3, 16, 21);
  EXPECT_FALSE(map_->getScroll().getIsFling());
  step(10);
  EXPECT_FLOAT_EQ(mapY(), rest - 300);

  // A press and release with no move in between flings nothing, however quick.
  driver().touchBegan({250, 1000});
  driver().touchEnded({250, 1000});
  EXPECT_FALSE(map_->getScroll().getIsFling());
}

// Flinging from level 1 up to level 300 in a few strokes: every frame at most three groups
// are shown, and every button inside the view belongs to one of them.
TEST_F(MapScrolling, FlingingToLevel300ShowsAtMostThreeGroups) {
  map_ = enterMapUnlocked();
  const eng::Size vis = eng::Director::getInstance().getVisibleSize();
  int frames = 0, strokes = 0, groupsSeen = 0;
  int32_t lastGroup = map_->getVisibleGroup();
  auto check = [&] {
    ASSERT_LE(shownGroups(map_), 3) << "frame " << frames;
    for (int level = 1; level <= 1400; ++level) {
      const float y = worldY(map_, level);
      if (y >= 0 && y <= vis.height) {
        ASSERT_TRUE(map_->getLevelButton(level)->isVisible()) << "level " << level;
      }
    }
    if (map_->getVisibleGroup() != lastGroup) {
      EXPECT_EQ(std::abs(map_->getVisibleGroup() - lastGroup), 1);  // one group at a time
      lastGroup = map_->getVisibleGroup();
      ++groupsSeen;
    }
  };
  while (worldY(map_, 300) > vis.height / 2 && strokes < 20) {
    drag(1700, -1200, 4, 8, 5);  // hard strokes: the last step is 300 units
    ++strokes;
    while (map_->getScroll().getIsFling()) {
      step();
      ++frames;
      check();
      if (HasFatalFailure()) return;
    }
  }
  EXPECT_LE(worldY(map_, 300), vis.height / 2);
  EXPECT_GE(map_->getVisibleGroup(), 13);
  EXPECT_GE(groupsSeen, 13);
  EXPECT_TRUE(map_->getLevelButton(300)->isVisible() || worldY(map_, 300) < 0);
}

// A wheel turn away from the player scrolls toward the top of the map (the higher levels),
// smoothly; toward the player at the bottom end it gives a little and springs back.
TEST_F(MapScrolling, TheWheelScrollsTheMapBothWays) {
  data().setCurLevel(300);
  map_ = enterMapUnlocked();
  const float y0 = mapY();
  driver().mouseScroll(1);
  step();
  const float firstStep = mapY() - y0;
  EXPECT_LT(firstStep, 0);
  step(200);
  const float oneNotch = y0 - mapY();
  EXPECT_GT(oneNotch, 150);  // one notch is worth a few rows of the map
  EXPECT_LT(oneNotch, 600);
  EXPECT_LT(std::fabs(firstStep), oneNotch / 5);  // spread over many frames

  // Two notches in a row carry on from the speed already there.
  const float y1 = mapY();
  driver().mouseScroll(1);
  step(2);
  driver().mouseScroll(1);
  step(300);
  EXPECT_GT(y1 - mapY(), 1.5f * oneNotch);
  const float y2 = mapY();
  driver().mouseScroll(-2);  // back toward the player
  step(300);
  EXPECT_GT(mapY(), y2 + oneNotch);

  // At the bottom end a turn toward the player only bounces.
  data().setCurLevel(1);
  map_ = enterMapUnlocked();
  const float bound = map_->getScroll().getMaxY();
  driver().mouseScroll(-3);
  step(300);
  EXPECT_FLOAT_EQ(mapY(), bound);
}

TEST_F(MapScrolling, TheWheelLeavesTheMapAloneUnderAPopupAndWhileDragging) {
  writePlayableLevel(1);
  map_ = enterMapUnlocked();
  const float y0 = mapY();
  tap(map_->getLevelButton(1));  // the goal card opens over the map
  bool card = false;
  for (eng::Node* child : map_->getChildren())
    card = card || dynamic_cast<LevelGoalLayer*>(child) != nullptr;
  ASSERT_TRUE(card);
  driver().mouseScroll(2);
  step(100);
  EXPECT_FLOAT_EQ(mapY(), y0);

  data().setCurLevel(300);
  map_ = enterMapUnlocked();
  const float y1 = mapY();
  driver().touchBegan({250, 1000});
  nowMs_ += 10;
  driver().touchMoved({250, 990});
  driver().mouseScroll(5);
  step(50);
  EXPECT_FLOAT_EQ(mapY(), y1 - 10);  // only the finger moved it
  driver().touchEnded({250, 990});
}

// Dragging slowly down the map from level 300 back to level 1 swaps the groups the other
// way, one at a time.
TEST_F(MapScrolling, DraggingBackDownShowsTheLowerGroups) {
  data().setCurLevel(300);
  map_ = enterMapUnlocked();
  ASSERT_EQ(map_->getVisibleGroup(), 14);
  for (int i = 0; i < 60 && map_->getVisibleGroup() > 0; ++i) {
    drag(500, 1200, 24, 30, 200, true);  // slow, with frames: no fling
    step();
    ASSERT_LE(shownGroups(map_), 3);
  }
  EXPECT_EQ(map_->getVisibleGroup(), 0);
  EXPECT_TRUE(map_->getLevelButton(1)->isVisible());
  EXPECT_FALSE(map_->getLevelButton(300)->isVisible());
}

}  // namespace
}  // namespace game
