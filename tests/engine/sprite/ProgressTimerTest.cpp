/*
 * Checks a progress bar in two ways: by drawing it and reading pixels just inside and outside the
 * expected edge, and by reading the shown fraction and percentage directly. The midpoint sets
 * where the filled part grows from, and the change rate sets which axes the percentage shrinks.
 * The second test leaves drawing aside and moves the percentage with timed actions.
 */
#include <gtest/gtest.h>

#include "engine/sprite/ProgressTimer.h"
#include "render/RenderFixture.h"

namespace {

using ProgressTimerTest = RenderTest;
const eng::Color4B kRed{255, 0, 0, 255}, kBlack{0, 0, 0, 255};

TEST_F(ProgressTimerTest, BarShowsThePartOfThePictureGrownFromItsMidpoint) {
  // A 50 × 20 picture with its bottom-left corner at (10, 10).
  auto* bar = eng::ProgressTimer::create(solidSprite(50, 20, kRed, {}));
  ASSERT_NE(bar, nullptr);
  bar->setAnchorPoint({0, 0});
  bar->setPosition(10, 10);
  scene->addChild(bar);

  bar->setMidpoint({0, 1});
  // A rate of 0 on y keeps the full height at every percentage, which the samples near the bottom
  // and top edges confirm.
  bar->setBarChangeRate({1, 0});  // fills from the left
  bar->setPercentage(0);
  frame();
  EXPECT_TRUE(near(at(11, 20), kBlack));  // empty at start
  bar->setPercentage(40);
  frame();
  EXPECT_TRUE(near(at(11, 11), kRed));
  EXPECT_TRUE(near(at(29, 29), kRed));
  EXPECT_TRUE(near(at(31, 20), kBlack));  // 40 % of 50 is 20 units

  bar->setMidpoint({0, 0});
  bar->setBarChangeRate({0, 1});  // fills upwards
  bar->setPercentage(25);
  frame();
  // The strip is y 10..15 over the full width of x 10..60, so a point near the right end must be
  // red.
  EXPECT_TRUE(near(at(58, 14), kRed));
  EXPECT_TRUE(near(at(30, 16), kBlack));  // 25 % of 20 is 5 units

  bar->setMidpoint({0.5f, 0.5f});
  bar->setBarChangeRate({1, 1});  // from the centre outwards, both ways
  bar->setPercentage(50);
  // Half of each axis is shown, centred on 0.5, so the rectangle starts at 0.5 - 0.25 = 0.25.
  EXPECT_EQ(bar->getShownFraction(), eng::Rect(0.25f, 0.25f, 0.5f, 0.5f));
  // Values above 100 are clamped, so the fraction cannot grow past the whole picture.
  bar->setPercentage(150);
  EXPECT_EQ(bar->getPercentage(), 100);
  EXPECT_EQ(bar->getShownFraction(), eng::Rect(0, 0, 1, 1));
}

TEST_F(ProgressTimerTest, ProgressActionsMoveThePercentage) {
  auto* bar = eng::ProgressTimer::create(solidSprite(10, 10, kRed, {}));
  scene->addChild(bar);
  bar->setPercentage(20);
  bar->runAction(eng::ProgressTo::create(1, 60));
  driver.stepSeconds(0.5);
  // The action starts from the current percentage: halfway from 20 to 60 is 40.
  EXPECT_NEAR(bar->getPercentage(), 40, 0.5);
  // Steps past the 1 s end, so the result must be exactly 60 with no overshoot.
  driver.stepSeconds(0.6);
  EXPECT_FLOAT_EQ(bar->getPercentage(), 60);
  // Starts from the given 100, not from the 60 the bar holds.
  bar->runAction(eng::ProgressFromTo::create(0.5f, 100, 0));
  driver.stepSeconds(0.25);
  EXPECT_NEAR(bar->getPercentage(), 50, 1);
  driver.stepSeconds(0.3);
  EXPECT_FLOAT_EQ(bar->getPercentage(), 0);
  // A null sprite yields no timer, so callers that may pass one have to check the result.
  EXPECT_EQ(eng::ProgressTimer::create(nullptr), nullptr);
}

}  // namespace
