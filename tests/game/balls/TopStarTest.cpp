/*
 * Checks a star that reports when its cell is covered or freed. The star keeps one collected flag:
 * hide() and show() post a message only when they flip it, while setIsCollected() sets it
 * silently. The posts are recorded in collects.
 */
#include "game/balls/TopStar.h"

#include <gtest/gtest.h>

#include "LevelNodeFixture.h"
#include "engine/actions/ActionComposite.h"

namespace game {
namespace {

using TopStarTest = gametest::LevelNodeTest;

TEST_F(TopStarTest, ReportsEachChangeOfItsCellOnce) {
  eng::Node* root = eng::Node::create();
  root->setPosition(100, 300);
  scene->addChild(root);
  TopStar* star = TopStar::create();
  star->setPosition(52, -52);
  root->addChild(star);
  EXPECT_FALSE(star->getIsCollected());

  // Placed on an empty cell: collected, nothing sent.
  star->setIsCollected(true);
  EXPECT_TRUE(collects.empty());

  star->hide();  // a ball lands
  star->hide();
  // The second hide() finds the flag already cleared, so there is one post. Its position is in
  // world space: 100 + 52 = 152 and 300 - 52 = 248.
  ASSERT_EQ(collects.size(), 1u);
  EXPECT_EQ(collects[0]["msg"].asInt(), 1);
  EXPECT_DOUBLE_EQ(collects[0]["posX"].asDouble(), 152.0);
  EXPECT_DOUBLE_EQ(collects[0]["posY"].asDouble(), 248.0);

  star->show();  // the ball is cleared
  star->show();
  ASSERT_EQ(collects.size(), 2u);
  EXPECT_EQ(collects[1]["msg"].asInt(), 0);
  EXPECT_TRUE(star->getIsCollected());

  // A fresh star starts covered: hiding it sends nothing.
  TopStar* other = TopStar::create();
  root->addChild(other);
  other->hide();
  EXPECT_EQ(collects.size(), 2u);
}

TEST_F(TopStarTest, PulsesWhetherCoveredOrNot) {
  addFrames({"top_star.png"}, 80, 80);
  TopStar* star = TopStar::create();
  scene->addChild(star);
  ASSERT_EQ(star->getChildrenCount(), 1u);
  eng::Node* sprite = star->getChildren().front();
  EXPECT_TRUE(shows(sprite, "top_star.png"));
  star->hide();
  driver.stepSeconds(1.0);
  // Covering does not stop the pulse: one second shrinks the sprite to half size and fades it to
  // opacity 100, the next brings it back.
  EXPECT_NEAR(sprite->getOpacity(), 100, 2);
  EXPECT_NEAR(sprite->getScale(), 0.5f, 0.01f);
  driver.stepSeconds(1.0);
  EXPECT_NEAR(sprite->getOpacity(), 255, 2);
  EXPECT_NEAR(sprite->getScale(), 1.0f, 0.01f);
  EXPECT_TRUE(sprite->isVisible());
}

}  // namespace
}  // namespace game
