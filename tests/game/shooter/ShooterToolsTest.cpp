// Booster balls in the launcher: loading with the stash, unloading, firing and its cost, the
// free booster's ball, the long aim line, and the win celebration.

#include "ShooterFixture.h"
#include "engine/particles/ParticleSystem.h"

namespace game {
namespace {

using gametest::ShooterTest;

TEST_F(ShooterTest, LoadingABoosterStashesTheNextBallAndUnloadingPutsBothBack) {
  ASSERT_TRUE(start("[[10, 20]]", 30, ", \"Bubbles\": [10, 20]"));
  enum class Unload { SameBooster, TapCurrentBall };
  for (Unload way : {Unload::SameBooster, Unload::TapCurrentBall}) {
    SCOPED_TRACE(way == Unload::SameBooster ? "the same booster again" : "a tap on the ball");
    ASSERT_TRUE(waitReady());
    BaseBall* current = shooterNode->getCurrentBall();
    BaseBall* next = shooterNode->getNextBall();
    const int count = shooterNode->getBallRealCount();
    shooterScene.items.clear();

    shooterNode->useToolBall(BallType::FireBall);
    eng::RefPtr<BaseBall> fire(shooterNode->getCurrentBall());  // kept to look at once gone
    ASSERT_NE(fire.get(), nullptr);
    EXPECT_EQ(fire->getBallType(), BallType::FireBall);
    EXPECT_EQ(shooterNode->getNextBall(), current);
    ASSERT_EQ(shooterNode->getStash().size(), 1u);
    EXPECT_EQ(shooterNode->getStash()[0].get(), next);
    EXPECT_FALSE(next->isVisible());
    EXPECT_TRUE(shooterNode->getIsUseToolBall());
    EXPECT_EQ(shooterScene.items, std::vector<ToolType>{ToolType::Fire});
    EXPECT_EQ(shooterNode->getBallRealCount(), count + 1);  // the booster counts like a ball
    // The booster sits on slot 0 at once, pops in and glows; the old ball slides away.
    EXPECT_EQ(fire->getPosition(), Shooter::kSlotAnchors[0]);
    EXPECT_TRUE(glow->getIsShown());
    EXPECT_EQ(shooterScene.shadows, 1);  // the glow darkens the field behind it
    driver.stepSeconds(0.4);
    EXPECT_FLOAT_EQ(fire->getScale(), 1.0f);
    EXPECT_EQ(current->getPosition(), Shooter::kSlotAnchors[1]);
    EXPECT_FLOAT_EQ(current->getScale(), Shooter::kNextBallScale);
    EXPECT_TRUE(glow->getIsShown());                    // a loaded booster at rest keeps its glow
    EXPECT_EQ(data().getToolCount(ToolType::Fire), 0);  // loading costs nothing
    ASSERT_TRUE(waitReady());

    if (way == Unload::SameBooster) {
      shooterNode->useToolBall(BallType::FireBall);
    } else {
      driver.touchBegan(at(0, -100));
      driver.touchEnded(at(0, -100));
    }
    EXPECT_EQ(shooterNode->getCurrentBall(), current);
    EXPECT_EQ(shooterNode->getNextBall(), next);
    EXPECT_TRUE(shooterNode->getStash().empty());
    EXPECT_FALSE(shooterNode->getIsUseToolBall());
    EXPECT_EQ(fire->getParent(), nullptr);
    EXPECT_EQ(shooterScene.items.back(), ToolType::None);
    EXPECT_EQ(shooterNode->getBallRealCount(), count);
    EXPECT_EQ(board->getFlyingBall(), nullptr);
    driver.stepSeconds(0.4);
    EXPECT_TRUE(next->isVisible());
    EXPECT_EQ(current->getPosition(), Shooter::kSlotAnchors[0]);
    EXPECT_EQ(next->getPosition(), Shooter::kSlotAnchors[1]);
    EXPECT_FALSE(glow->getIsShown());
    EXPECT_EQ(shooterScene.shadows, 0);
  }
}

TEST_F(ShooterTest, AnotherBoosterReplacesTheLoadedOneAndLoadingIsRefusedWhileLocked) {
  ASSERT_TRUE(start("[[10, 20]]"));
  ASSERT_TRUE(waitReady());
  BaseBall* current = shooterNode->getCurrentBall();
  shooterNode->useToolBall(BallType::FireBall);
  ASSERT_TRUE(waitReady());
  eng::RefPtr<BaseBall> fire(shooterNode->getCurrentBall());  // kept to look at once gone
  shooterNode->useToolBall(BallType::BombBall);
  EXPECT_EQ(fire->getParent(), nullptr);
  EXPECT_EQ(shooterNode->getCurrentBall()->getBallType(), BallType::BombBall);
  EXPECT_EQ(shooterNode->getNextBall(), current);
  EXPECT_EQ(shooterNode->getStash().size(), 1u);
  EXPECT_EQ(shooterScene.items.back(), ToolType::Bomb);

  // Locked (the pop-in of the bomb ball): nothing changes, no sound.
  ASSERT_TRUE(shooterNode->getIsLock());
  const int sounds = sound.count("sfx_ball_exchange.mp3");
  shooterNode->useToolBall(BallType::RainbowBall);
  EXPECT_EQ(shooterNode->getCurrentBall()->getBallType(), BallType::BombBall);
  EXPECT_EQ(sound.count("sfx_ball_exchange.mp3"), sounds);
}

TEST_F(ShooterTest, FiringABoosterSpendsItsStockAndNeverTurnsTheLabelRed) {
  struct Case {
    BallType kind;
    ToolType tool;
  };
  const Case cases[] = {
      {BallType::FireBall, ToolType::Fire},
      {BallType::BombBall, ToolType::Bomb},
      {BallType::RainbowBall, ToolType::Color},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    if (container) container->removeFromParent();
    toolPosts.clear();
    sound.effects.clear();
    ASSERT_TRUE(start("[[10, 20]]", 5));
    data().setToolCount(c.tool, 1);
    ASSERT_TRUE(waitReady());
    shooterNode->useToolBall(c.kind);
    ASSERT_TRUE(waitReady());
    ASSERT_EQ(labelText(), "6");
    shooterScene.items.clear();
    BaseBall* booster = shooterNode->getCurrentBall();
    tapAt(at(-200, 700));
    EXPECT_EQ(board->getFlyingBall(), booster);
    EXPECT_EQ(data().getToolCount(c.tool), 0);
    EXPECT_EQ(toolPosts, std::vector<int>{static_cast<int>(c.tool)});
    EXPECT_EQ(shooterScene.items, std::vector<ToolType>{ToolType::None});
    EXPECT_FALSE(shooterNode->getIsUseToolBall());
    EXPECT_EQ(sound.count("explode_fireball.mp3"), c.kind == BallType::FireBall ? 1 : 0);
    // Five left after a booster shot: no warning.
    EXPECT_EQ(labelText(), "5");
    EXPECT_EQ(shooterNode->getMovesLabel()->getColor(), eng::Color3B::WHITE);
    EXPECT_EQ(sound.count("fivemoves_left.mp3"), 0);
  }
}

TEST_F(ShooterTest, TheFullOrbLoadsItsBallAndAnEmptyLauncherKeepsIt) {
  ASSERT_TRUE(start("[[10, 20]]", 2));
  // Brought on screen for the test; a touch on its centre is on it.
  orb->setPosition(container->convertToNodeSpace(at(-500, 200)));
  const eng::Vec2 onOrb = at(-500, 200);
  ASSERT_TRUE(orb->isTouchInArea(onOrb));

  // Not full: a touch there is an aim like any other.
  ASSERT_TRUE(waitReady());
  BaseBall* current = shooterNode->getCurrentBall();
  driver.touchBegan(onOrb);
  driver.touchCancelled(onOrb);
  EXPECT_EQ(shooterNode->getCurrentBall(), current);
  for (int i = 0; i < FreeBooster::kGoal; ++i) orb->increaseProgress();
  ASSERT_TRUE(orb->isFull());

  // With balls left: a tap on the orb loads the free ball, a tap on that ball unloads it.
  driver.touchBegan(onOrb);
  driver.touchEnded(onOrb);
  EXPECT_EQ(shooterNode->getCurrentBall()->getBallType(), BallType::FreeBoosterBall);
  EXPECT_TRUE(orb->getIsInUse());
  EXPECT_EQ(shooterScene.items, std::vector<ToolType>{ToolType::None});
  ASSERT_TRUE(waitReady());
  driver.touchBegan(at(0, -100));
  driver.touchEnded(at(0, -100));
  EXPECT_FALSE(orb->getIsInUse());
  EXPECT_EQ(shooterNode->getCurrentBall(), current);

  // Fire both balls, then load the free ball into the empty launcher.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(waitReady());
    tapAt(at(-300, 700));
  }
  ASSERT_TRUE(waitReady());
  ASSERT_FALSE(shooterNode->hasBall());
  driver.touchBegan(onOrb);
  driver.touchEnded(onOrb);
  ASSERT_NE(shooterNode->getCurrentBall(), nullptr);
  EXPECT_EQ(shooterNode->getCurrentBall()->getBallType(), BallType::FreeBoosterBall);
  EXPECT_EQ(shooterNode->getBallRealCount(), 1);
  EXPECT_TRUE(orb->getIsInUse());
  // As the last ball it stays: neither the current ball nor the orb unloads it.
  ASSERT_TRUE(waitReady());
  driver.touchBegan(at(0, -100));
  driver.touchEnded(at(0, -100));
  EXPECT_EQ(shooterNode->getCurrentBall()->getBallType(), BallType::FreeBoosterBall);
  driver.touchBegan(onOrb);  // now an aim like any other: let go of it unfired
  driver.touchCancelled(onOrb);
  EXPECT_EQ(shooterNode->getCurrentBall()->getBallType(), BallType::FreeBoosterBall);
  EXPECT_TRUE(orb->getIsInUse());

  // Fired, it empties the orb and costs no booster.
  BaseBall* freeBall = shooterNode->getCurrentBall();
  tapAt(at(-300, 700));
  EXPECT_EQ(board->getFlyingBall(), freeBall);
  EXPECT_EQ(orb->getCount(), 0);
  EXPECT_FALSE(orb->getIsInUse());
  EXPECT_FALSE(shooterNode->getIsUseToolBall());
  EXPECT_TRUE(toolPosts.empty());
}

TEST_F(ShooterTest, TheAimLineBoosterLengthensTheGuideForTheRestOfTheLevel) {
  ASSERT_TRUE(start("[[10]]"));
  EXPECT_FALSE(shooterNode->getGuideBall()->getIsIgnoreLength());
  shooterNode->useToolAimLine();
  EXPECT_TRUE(shooterNode->getGuideBall()->getIsIgnoreLength());
  EXPECT_EQ(data().getToolCount(ToolType::AimLine), -1);
  EXPECT_EQ(toolPosts, std::vector<int>{static_cast<int>(ToolType::AimLine)});
}

TEST_F(ShooterTest, AWinFiresEveryRemainingBallIntoTheAirForThreeThousandEach) {
  ASSERT_TRUE(start("[[10, 20]]", 3));
  ASSERT_TRUE(waitReady());
  BaseBall* first = shooterNode->getCurrentBall();
  ASSERT_EQ(shooterNode->getToMakeCount(), 1);
  const double t0 = now();

  const float d = shooterNode->celebrate();
  EXPECT_NEAR(d, 0.3f, 1e-6f);  // (2 + 0) × 0.1 + 0.1
  EXPECT_FLOAT_EQ(shooterNode->getMoveTime(), Shooter::kCelebrationMoveTime);
  EXPECT_EQ(shooterNode->celebrate(), -1.0f);  // once per level
  // The first ball left at once, as a falling body of the board.
  EXPECT_EQ(first->getParent(), board);
  EXPECT_NE(first->getBody(), nullptr);
  EXPECT_GT(first->getBody()->GetLinearVelocity().y, 0);

  auto* particle = dynamic_cast<eng::ParticleSystem*>(
      shooterNode->getChildByName("shooterCelebrateEffect.plist"));
  ASSERT_NE(particle, nullptr);
  driver.stepSeconds(0.25);
  EXPECT_FALSE(shooterNode->hasBall());
  EXPECT_EQ(board->getFallingBalls().size(), 3u);
  driver.stepSeconds(0.65);
  EXPECT_TRUE(particle->isActive());

  std::vector<double> times;
  for (const auto& s : scores) {
    if (s.score == Shooter::kCelebrationScore) times.push_back(s.time - t0);
  }
  ASSERT_EQ(times.size(), 3u);
  EXPECT_NEAR(times[1] - times[0], 0.1, 0.02);
  EXPECT_NEAR(times[2] - times[1], 0.1, 0.02);
  driver.stepSeconds(0.15);
  EXPECT_FALSE(particle->isActive());  // stopped after the 1 s floor
}

}  // namespace
}  // namespace game
