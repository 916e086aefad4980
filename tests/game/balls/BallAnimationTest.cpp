#include <gtest/gtest.h>

#include <vector>

#include "LevelNodeFixture.h"
#include "engine/base/Random.h"
#include "game/balls/BallAnimationCloud.h"
#include "game/balls/BallAnimationRectBomb.h"

namespace game {
namespace {

using BallAnimationTest = gametest::LevelNodeTest;

TEST_F(BallAnimationTest, RectBombCyclesEvery4point4To6point4Seconds) {
  constexpr uint64_t kSeed = 77;
  eng::Random::global().seed(kSeed);
  BallAnimationRectBomb* bomb = BallAnimationRectBomb::create();
  scene->addChild(bomb);
  ASSERT_EQ(bomb->getPieces().size(), 4u);
  std::vector<eng::Vec2> starts;
  for (eng::Sprite* p : bomb->getPieces()) starts.push_back(p->getPosition());

  // The same generator predicts the pauses: eight draws place the pieces, then one per cycle.
  eng::Random replica(kSeed);
  for (int i = 0; i < 8; ++i) replica.fraction();
  for (const eng::Vec2& s : starts) {
    EXPECT_GE(s.x, -30.0f);
    EXPECT_LT(s.x, 30.0f);
  }

  // Cycle starts: the light shows again after it was hidden. Just then the sparks of the
  // last cycle are gone and back where they started.
  std::vector<double> starts_at{0.0};
  bool wasVisible = bomb->getLight()->isVisible();
  double t = 0;
  const double dt = driver.getDeltaTime();
  while (starts_at.size() < 5) {
    driver.step();
    t += dt;
    const bool visible = bomb->getLight()->isVisible();
    if (visible && !wasVisible) {
      starts_at.push_back(t);
      for (size_t i = 0; i < starts.size(); ++i) {
        eng::Sprite* p = bomb->getPieces()[i];
        EXPECT_TRUE(!p->isVisible() && p->getOpacity() == 0) << i << " at " << t;
        EXPECT_NEAR(p->getPositionY(), starts[i].y, 0.01f);
      }
    }
    wasVisible = visible;
    ASSERT_LT(t, 40.0);
  }
  for (size_t k = 1; k < starts_at.size(); ++k) {
    const double gap = starts_at[k] - starts_at[k - 1];
    EXPECT_NEAR(gap, 2.0 + 2.0 * replica.fraction() + 2.4, 2 * dt) << k;
    EXPECT_GE(gap, 4.4 - dt);
    EXPECT_LE(gap, 6.4 + dt);
  }
}

TEST_F(BallAnimationTest, RectBombSparksRiseByPiece) {
  BallAnimationRectBomb* bomb = BallAnimationRectBomb::create();
  scene->addChild(bomb);
  std::vector<float> startY;
  for (eng::Sprite* p : bomb->getPieces()) startY.push_back(p->getPositionY());
  driver.stepSeconds(1.0 + 1.0 - 0.05);  // just before the first spark ends
  for (size_t i = 0; i < startY.size(); ++i) {
    eng::Sprite* p = bomb->getPieces()[i];
    const float life = 1.0f + 0.1f * i, rise = 50.0f + 10.0f * i;
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->getOpacity(), 255);
    EXPECT_NEAR(p->getPositionY() - startY[i], rise * (0.95f / life), 1.0f) << i;
  }
  EXPECT_NEAR(bomb->getLight()->getOpacity(), 255 * 0.05, 3);  // fading back out
}

TEST_F(BallAnimationTest, CloudWispsDriftHalfACycleApart) {
  addFrames({"ball_cloud_back.png", "ball_cloud_base.png", "ball_cloud_front.png"}, 100, 100);
  addFrames({"ball_cloud_fly.png"}, 40, 20);
  BallAnimationCloud* cloud = BallAnimationCloud::create();
  scene->addChild(cloud);
  ASSERT_EQ(cloud->getChildrenCount(), 5u);
  const auto& kids = cloud->getChildren();
  EXPECT_TRUE(shows(kids.at(0), "ball_cloud_back.png"));
  EXPECT_TRUE(shows(kids.at(4), "ball_cloud_front.png"));
  EXPECT_EQ(kids.at(4)->getPosition(), eng::Vec2(20, 20));
  eng::Node* first = kids.at(2);
  eng::Node* second = kids.at(3);
  const float x0 = 50.0f - 0.5f * 0.7f * 0.85f * 40.0f;
  EXPECT_FLOAT_EQ(first->getPositionX(), x0);
  EXPECT_EQ(first->getOpacity(), 0);

  // D = 40 units, T = 2 s. After T/2 the first wisp is at its brightest, halfway across;
  // the second is just starting.
  driver.stepSeconds(1.0);
  EXPECT_NEAR(first->getPositionX(), x0 - 20.0f, 0.5f);
  EXPECT_NEAR(first->getOpacity(), 150, 3);
  EXPECT_NEAR(second->getPositionX(), x0, 0.5f);
  EXPECT_LE(second->getOpacity(), 3);
  EXPECT_NEAR(kids.at(0)->getRotation(), 90.0f, 1.0f);

  // The first jumps back at the end of its cycle.
  driver.stepSeconds(1.1);
  EXPECT_NEAR(first->getPositionX(), x0 - 2.0f, 0.5f);
  EXPECT_NEAR(second->getPositionX(), x0 - 22.0f, 0.5f);
}

}  // namespace
}  // namespace game
