/*
 * Checks that addEffect() starts the win tune at once and, after a delay, adds the node built by
 * the maker callback to the scene. The maker is static, so it would outlive the effect and the
 * test that set it.
 */
#include "game/balls/WinEffect.h"

#include <gtest/gtest.h>

#include "LevelNodeFixture.h"

namespace game {
namespace {

class WinEffectTest : public gametest::LevelNodeTest {
 protected:
  void TearDown() override {
    // The maker in the first test captures a local by reference, so it must not survive that test.
    WinEffect::setWinLayerMaker({});
    LevelNodeTest::TearDown();
  }
};

TEST_F(WinEffectTest, TuneAtOnceAndPopupAfterTwoTenths) {
  int made = 0;
  WinEffect::setWinLayerMaker([&made] {
    ++made;
    eng::Node* popup = eng::Node::create();
    popup->setName("win pop-up");
    return popup;
  });
  WinEffect* effect = WinEffect::create();
  scene->addChild(effect);
  effect->addEffect();
  ASSERT_EQ(sound.music.size(), 1u);
  EXPECT_EQ(sound.music[0].name, "win.mp3");
  EXPECT_FALSE(sound.music[0].loop);

  driver.stepSeconds(0.18);
  EXPECT_EQ(made, 0);
  EXPECT_EQ(scene->getChildByName("win pop-up"), nullptr);
  // 0.18 + 0.04 = 0.22 s, just past the 0.2 s delay.
  driver.stepSeconds(0.04);
  ASSERT_NE(scene->getChildByName("win pop-up"), nullptr);
  EXPECT_EQ(scene->getChildByName("win pop-up")->getLocalZOrder(), 5);

  driver.stepSeconds(2.0);  // nothing more
  EXPECT_EQ(made, 1);
  EXPECT_EQ(sound.music.size(), 1u);
}

TEST_F(WinEffectTest, WithoutAPopupOrASceneNothingIsAdded) {
  gametest::LogCapture log;
  WinEffect* effect = WinEffect::create();
  scene->addChild(effect);
  effect->addEffect();
  driver.stepSeconds(0.3);
  // The one child is the effect itself.
  EXPECT_EQ(scene->getChildrenCount(), 1u);
  EXPECT_EQ(log.withTag("win").size(), 1u);
}

}  // namespace
}  // namespace game
