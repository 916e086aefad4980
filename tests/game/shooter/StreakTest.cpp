// The shot streak on both meters (the fire button and the free booster) and the combo
// counter they move, alone and on a real board.

#include "BoosterFixture.h"

namespace game {
namespace {

using gametest::BoosterTest;

// Six clearing shots, then one more shot of the given mark, on each meter alone.
TEST_F(BoosterTest, AMissResetsTheStreakABoosterShotKeepsItAndTheFreeBallLeavesIt) {
  struct Case {
    const char* mark;
    int clearsBefore;
    int fireCharge, fireCombo;
    int orbCount, orbCombo;
  };
  const Case cases[] = {
      {"", 6, 0, 0, 0, 0},          // a miss
      {"keep", 6, 6, 6, 6, 6},      // a booster ball
      {"ignore", 6, 6, 6, 6, 6},    // the free-booster ball
      {"increase", 6, 7, 7, 7, 7},  // the seventh clear
      {"", 7, 7, 7, 7, 0},          // a miss on a full meter: the orb still ends the combo
      {"increase", 8, 7, 9, 7, 9},  // full: the counter still rises
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("mark '") + c.mark + "' after " + std::to_string(c.clearsBefore));
    data().setToolCount(ToolType::Fire, 0);
    PlayItem* button = addButton(ToolType::Fire);
    data().setContinueClearRound(0);
    for (int i = 0; i < c.clearsBefore; ++i) settleShot(button, "increase");
    settleShot(button, c.mark);
    EXPECT_EQ(button->getCharge(), c.fireCharge);
    EXPECT_EQ(combo(), c.fireCombo);
    EXPECT_FALSE(button->getIsIncrease() || button->getIsKeep() || button->getIsIgnore());
    button->removeFromParent();

    FreeBooster* orb = addOrb();
    data().setContinueClearRound(0);
    for (int i = 0; i < c.clearsBefore; ++i) settleShot(orb, "increase");
    settleShot(orb, c.mark);
    EXPECT_EQ(orb->getCount(), c.orbCount);
    EXPECT_EQ(combo(), c.orbCombo);
    EXPECT_FALSE(orb->getIsIncrease() || orb->getIsKeep() || orb->getIsIgnore());
    orb->removeFromParent();
  }
}

// Real shots into a real board with both meters linked: each meter that sees a match adds
// one to the combo counter, booster shots leave it, and anything else ends it.
TEST_F(BoosterTest, TheBoardsShotsMoveTheComboCounterThroughBothMeters) {
  struct Case {
    const char* what;
    BallType kind;
    ColorType color;
    bool fromBelow;  // fired downwards past the bottom edge
    int combo, streak;
  };
  const Case cases[] = {
      {"match", BallType::Normal, 2, false, 7, 4},
      {"colour ball", BallType::RainbowBall, 0, false, 7, 4},
      {"bomb ball", BallType::BombBall, 0, false, 5, 3},
      {"free-booster ball", BallType::FreeBoosterBall, 0, false, 5, 3},
      {"no match", BallType::Normal, 3, false, 0, 0},
      {"lost at the bottom", BallType::Normal, 2, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(build("[[20, 20]]"));
    data().setToolCount(ToolType::Fire, 0);
    eng::RefPtr<PlayItem> button(addButton(ToolType::Fire));
    eng::RefPtr<FreeBooster> orb(addOrb());
    board->setShooter(&shooter);
    board->setFreeBooster(orb.get());
    board->SetFireBallTool(button.get());
    settle();
    for (int i = 0; i < 3; ++i) {
      settleShot(orb.get(), "increase");
      settleShot(button.get(), "increase");
    }
    data().setContinueClearRound(5);

    if (c.fromBelow) {
      fire({768, 300}, {0, -1}, c.color);
    } else {
      fireUpInto(0, 1, c.color, c.kind);
    }
    land();
    EXPECT_EQ(combo(), c.combo);
    EXPECT_EQ(orb->getCount(), c.streak);
    EXPECT_EQ(button->getCharge(), c.streak);
    settle();
    button->removeFromParent();
    orb->removeFromParent();
  }
}

}  // namespace
}  // namespace game
