// The free booster: its combo labels, the full orb, the pulse while its ball is loaded,
// and its place off screen.

#include "BoosterFixture.h"
#include "engine/armature/Armature.h"
#include "engine/label/Label.h"
#include "game/board/BaseChessBoard.h"

namespace game {
namespace {

using gametest::BoosterTest;

TEST_F(BoosterTest, TheOrbShowsTheComboLabelAtFourFiveAndSixAndLightsUpWhenFull) {
  FreeBooster* orb = addOrb();
  orb->setPosition(300, 400);
  EXPECT_FALSE(orb->getArmature()->isVisible());
  EXPECT_FALSE(orb->getStreakLabel()->isVisible());
  EXPECT_FALSE(orb->getComboLabel()->isVisible());
  EXPECT_EQ(orb->getComboLabel()->getPosition(), eng::Vec2(0, 100));
  EXPECT_FLOAT_EQ(orb->getTouchRadius(), kOrbW / 2);

  // The labels the orb has put next to itself so far, and the "x" picture of each.
  std::vector<eng::Node*> labels;
  std::vector<std::string> numbers;
  const auto newLabels = [&] {
    for (eng::Node* n : scene->getChildren()) {
      if (n == orb || std::find(labels.begin(), labels.end(), n) != labels.end()) continue;
      labels.push_back(n);
      std::string number;
      for (int k = 4; k <= 6; ++k) {
        const std::string name = "free_booster_label_x" + std::to_string(k) + ".png";
        if (n->getChildren().size() == 2 && shows(n->getChildren()[1], name)) number = name;
      }
      numbers.push_back(number);
    }
  };

  for (int shot = 1; shot <= 3; ++shot) settleShot(orb, "increase");
  newLabels();
  EXPECT_TRUE(labels.empty());

  settleShot(orb, "increase");
  newLabels();
  ASSERT_EQ(labels.size(), 1u);
  eng::Node* label = labels[0];
  EXPECT_EQ(numbers[0], "free_booster_label_x4.png");
  EXPECT_EQ(label->getPosition(), eng::Vec2(300, 600));
  EXPECT_FLOAT_EQ(label->getScale(), 0);
  // "combo" (40 wide) and "x4" (40 wide, scaled 1.2), 15 apart, centred on the origin.
  EXPECT_FLOAT_EQ(label->getChildren()[0]->getPositionX(), -31.5f);
  EXPECT_FLOAT_EQ(label->getChildren()[1]->getPositionX(), 27.5f);
  EXPECT_FLOAT_EQ(label->getChildren()[1]->getPositionY(), 17);
  EXPECT_FLOAT_EQ(label->getChildren()[1]->getScale(), 1.2f);
  driver.stepSeconds(0.2);
  EXPECT_NEAR(label->getScale(), 1, 1e-3);
  EXPECT_NEAR(label->getPositionY(), 615, 0.5);

  settleShot(orb, "increase");
  settleShot(orb, "increase");
  newLabels();
  EXPECT_EQ(numbers,
            (std::vector<std::string>{"free_booster_label_x4.png", "free_booster_label_x5.png",
                                      "free_booster_label_x6.png"}));
  EXPECT_FALSE(orb->isFull());
  EXPECT_FALSE(orb->getArmature()->isVisible());
  EXPECT_EQ(orb->getRing()->getActionByTag(FreeBooster::kActionTag), nullptr);

  // The seventh fills the orb, with no label.
  settleShot(orb, "increase");
  newLabels();
  EXPECT_EQ(labels.size(), 3u);
  EXPECT_TRUE(orb->isFull());
  EXPECT_TRUE(orb->getArmature()->isVisible());
  EXPECT_NE(orb->getRing()->getActionByTag(FreeBooster::kActionTag), nullptr);
  EXPECT_EQ(orb->getStreakLabel()->getString(), "Move 7");
  EXPECT_EQ(orb->getComboLabel()->getString(), "Round 7");
  const float turned = orb->getRing()->getRotation();
  driver.stepSeconds(0.1);
  EXPECT_FLOAT_EQ(orb->getBar()->getPercentage(), 100);
  EXPECT_NEAR(orb->getRing()->getRotation() - turned, 12, 0.5);  // 360 degrees in 3 s

  // Full: the count stays, the combo counter goes on.
  settleShot(orb, "increase");
  EXPECT_EQ(orb->getCount(), 7);
  EXPECT_EQ(combo(), 8);
  newLabels();
  EXPECT_EQ(labels.size(), 3u);

  // The labels go away once they have drifted up.
  driver.stepSeconds(2.1);
  EXPECT_EQ(scene->getChildren().size(), 1u);

  // Firing the free ball empties the orb.
  orb->useBall();
  EXPECT_EQ(orb->getCount(), 0);
  EXPECT_FALSE(orb->getArmature()->isVisible());
  EXPECT_EQ(orb->getRing()->getActionByTag(FreeBooster::kActionTag), nullptr);
  EXPECT_EQ(orb->getStreakLabel()->getString(), "Move 0");
}

TEST_F(BoosterTest, TheOrbPulsesWhileItsBallIsLoaded) {
  FreeBooster* orb = addOrb();
  orb->setIsInUse(true);
  orb->setIsInUse(true);  // no second pulse
  EXPECT_TRUE(orb->getIsInUse());
  EXPECT_NE(orb->getActionByTag(FreeBooster::kActionTag), nullptr);
  driver.stepSeconds(0.1);
  EXPECT_NEAR(orb->getScale(), 0.9f, 1e-3);
  driver.stepSeconds(0.2);
  EXPECT_NEAR(orb->getScale(), 0.9f, 1e-3);

  driver.stepSeconds(0.05);
  orb->useBall();  // fired: no longer in use, back to its size
  EXPECT_FALSE(orb->getIsInUse());
  EXPECT_EQ(orb->getActionByTag(FreeBooster::kActionTag), nullptr);
  EXPECT_FLOAT_EQ(orb->getScale(), 1);
}

TEST_F(BoosterTest, TheOrbStandsOffScreenWhereNoTouchReachesIt) {
  useLevel("[[10]]");
  BaseChessBoard* container = BaseChessBoard::create();
  scene->addChild(container);
  container->setShooter(eng::Node::create(), &shooter);
  FreeBooster* orb = FreeBooster::create();
  container->setFreeBooster(orb, orb);
  EXPECT_EQ(container->getChessLayout()->getFreeBooster(), orb);

  const eng::Vec2 at = container->convertToWorldSpace(orb->getPosition());
  EXPECT_EQ(at, eng::Vec2(768 - 1400, 580 - 1300));
  EXPECT_TRUE(orb->isTouchInArea(at));
  EXPECT_TRUE(orb->isTouchInArea(at + eng::Vec2(kOrbW / 2, 0)));
  EXPECT_FALSE(orb->isTouchInArea(at + eng::Vec2(kOrbW / 2 + 1, 0)));
  for (float x = 0; x <= 1536; x += 64) {
    for (float y = 0; y <= 2048; y += 64) ASSERT_FALSE(orb->isTouchInArea({x, y})) << x << "," << y;
  }
}

}  // namespace
}  // namespace game
