// The launcher on a desktop keyboard, in the real play scene: Left/Right (A/D) turn the aim in
// half-degree steps with the guide showing, Space or Enter fires along it, Tab swaps the
// balls, Escape does nothing; no key acts while a pop-up is open over the field.
#include "app/PlaySceneFixture.h"
#include "game/balls/BaseBall.h"
#include "game/shooter/GuideBall.h"
#include "game/shooter/Shooter.h"
#include "game/ui/LeaveGameLayer.h"
#include "game/ui/SettingLayer.h"

#include <cmath>

namespace game {
namespace {

constexpr int kLevel = 5;  // no tutorial clip
// Two colours, so the swap shows; a row that takes many shots.
constexpr const char* kTwoColours =
    R"({"gamemode": 1, "WitchColor": 2, "Limit": 20, "Score": [100, 200, 300],
        "Bubbles": [10, 20],
        "tile_grid": [[10, 20, 10, 20, 10, 20, 10, 20, 10, 20, 10]]})";

class ShooterKeys : public playtest::PlaySceneTest {
 protected:
  void SetUp() override {
    PlaySceneTest::SetUp();
    writeLevel(kLevel, kTwoColours);
    selectLevel(kLevel);
    ASSERT_NE(runPlayScene(), nullptr);
    waitForShooter();
  }
  void press(eng::KeyCode key) {
    driver_.keyPressed(key);
    driver_.keyReleased(key);
    step();
  }
};

TEST_F(ShooterKeys, ArrowsTurnTheAimAndShowTheGuide) {
  Shooter* s = shooter();
  press(eng::KeyCode::Left);  // from straight up
  const float start = s->getAimDegrees();
  EXPECT_TRUE(s->getIsKeyAiming());
  EXPECT_TRUE(s->getGuideBall()->getIsShowing());
  for (int i = 0; i < 3; ++i) press(eng::KeyCode::Left);
  EXPECT_NEAR(s->getAimDegrees(), start + 1.5f, 0.01f);
  press(eng::KeyCode::D);
  press(eng::KeyCode::Right);
  EXPECT_NEAR(s->getAimDegrees(), start + 0.5f, 0.01f);
  press(eng::KeyCode::A);
  EXPECT_NEAR(s->getAimDegrees(), start + 1.f, 0.01f);

  // Held, the aim keeps turning a step a frame after a short wait; it stops at the fan's
  // edge.
  driver_.keyPressed(eng::KeyCode::Right);
  stepSeconds(Shooter::kKeyRepeatDelay + 0.5);
  driver_.keyReleased(eng::KeyCode::Right);
  const float held = s->getAimDegrees();
  EXPECT_LT(held, start - 10.f);
  step(10);
  EXPECT_FLOAT_EQ(s->getAimDegrees(), held);
  driver_.keyPressed(eng::KeyCode::Right);
  stepSeconds(5);
  driver_.keyReleased(eng::KeyCode::Right);
  EXPECT_GT(s->getAimDegrees(), 15.f);
}

TEST_F(ShooterKeys, SpaceAndEnterFireAlongTheAimAndTabSwaps) {
  Shooter* s = shooter();
  BaseBall* current = s->getCurrentBall();
  BaseBall* next = s->getNextBall();
  ASSERT_NE(current, nullptr);
  ASSERT_NE(next, nullptr);
  press(eng::KeyCode::Tab);
  stepSeconds(0.5);
  EXPECT_EQ(s->getCurrentBall(), next);
  EXPECT_EQ(s->getNextBall(), current);

  for (int i = 0; i < 20; ++i) press(eng::KeyCode::Left);
  const float aim = s->getAimDegrees();
  BaseBall* fired = s->getCurrentBall();
  press(eng::KeyCode::Space);
  ASSERT_EQ(board()->getFlyingBall(), fired);
  const eng::Vec2 d = fired->getDirection();
  EXPECT_NEAR(std::atan2(d.y, d.x) * 180 / 3.14159265, aim, 0.01);
  EXPECT_FALSE(s->getGuideBall()->getIsShowing());
  ASSERT_TRUE(driver_.stepUntil([] { return board()->getFlyingBall() == nullptr; }, 300));
  waitForShooter();
  BaseBall* second = s->getCurrentBall();
  press(eng::KeyCode::Enter);  // along the same aim
  EXPECT_EQ(board()->getFlyingBall(), second);
}

TEST_F(ShooterKeys, EscapeDoesNothingAndPopupsTakeTheKeys) {
  Shooter* s = shooter();
  press(eng::KeyCode::Back);
  stepSeconds(0.5);
  EXPECT_EQ(LeaveGameLayer::findOn(running()), nullptr);
  EXPECT_NE(playScene(), nullptr);

  SettingLayer* settings = SettingLayer::create();
  playScene()->addChild(settings, PlayScene::kPopupZ);
  const float aim = s->getAimDegrees();
  BaseBall* current = s->getCurrentBall();
  press(eng::KeyCode::Left);
  press(eng::KeyCode::Space);
  press(eng::KeyCode::Tab);
  EXPECT_FLOAT_EQ(s->getAimDegrees(), aim);
  EXPECT_EQ(board()->getFlyingBall(), nullptr);
  EXPECT_EQ(s->getCurrentBall(), current);
}

}  // namespace
}  // namespace game
