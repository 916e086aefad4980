// What the special balls do to a shot that lands next to them: black holes and root machines
// swallow it, the colour bomb goes off with its colour, the kinds that react after matching,
// mud, and the overlays a level puts on its balls.

#include <algorithm>

#include "KindFixture.h"
#include "game/level/TargetCollecter.h"
#include "game/ui/ArmatureHelper.h"

namespace game {
namespace {

using gametest::SpecialBoardTest;

bool hasChildNamed(eng::Node* node, const std::string& name) {
  for (eng::Node* child : node->getChildren()) {
    if (child->getName() == name) return true;
  }
  return false;
}

TEST_F(SpecialBoardTest, ABlackHoleSwallowsThreeShotsAndGoesWithTheThird) {
  // Without the hole the shot would match the two colour-1 balls.
  ASSERT_TRUE(start("[[91, 10, 10]]"));
  BaseBall* hole = ballAt(0, 0);
  ASSERT_EQ(hole->getBallType(), BallType::BlackHole);
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    eng::RefPtr<BaseBall> shot(shootInto(0, 1, 1));
    EXPECT_EQ(board->getLandedBall(), nullptr);
    EXPECT_EQ(ballAt(0, 1), nullptr);
    EXPECT_NEAR(board->getLockTime(), 0.3f, 1e-4f);
    EXPECT_EQ(sound.count("blackHole.mp3"), n);
    EXPECT_EQ(cells(0), "k9 c1 c1 . . . . . . . .");
    EXPECT_EQ(hole->getInfluenceCount(), n);
    // It spins up: one turn after the first shot, a second turn and a pulse after the next.
    if (n < 3) {
      EXPECT_EQ(hole->getMainLook()->getNumberOfRunningActions(), n == 1 ? 1u : 3u);
    }
    // The shot is drawn into the hole, over it.
    EXPECT_EQ(shot->getLocalZOrder(), hole->getLocalZOrder());
    driver.step(16);
    EXPECT_NEAR(shot->getPosition().distance(hole->getPosition()), 0, 0.5f);
    settle();
    EXPECT_EQ(cells(0), n < 3 ? "k9 c1 c1 . . . . . . . ." : ". c1 c1 . . . . . . . .");
  }
}

TEST_F(SpecialBoardTest, BoosterShotsAreNotSwallowedByABlackHole) {
  for (BallType kind : {BallType::RainbowBall, BallType::BombBall, BallType::FreeBoosterBall}) {
    SCOPED_TRACE(static_cast<int>(kind));
    ASSERT_TRUE(start("[[91, 10, 10]]"));
    BaseBall* shot = shootInto(0, 1, 0, kind);
    EXPECT_EQ(board->getLandedBall(), shot);
    EXPECT_EQ(sound.count("blackHole.mp3"), 0);
    // Every one of them clears the hole its own way (the free booster's blast comes later).
    settle();
    EXPECT_EQ(ballAt(0, 0), nullptr);
  }
}

TEST_F(SpecialBoardTest, ARootMachineSwallowsTheShotAndGoesWithIt) {
  ASSERT_TRUE(start("[[21, 10]]"));
  BaseBall* machine = ballAt(0, 0);
  eng::RefPtr<BaseBall> shot(shootInto(0, 1, 3));
  EXPECT_EQ(board->getLandedBall(), nullptr);
  EXPECT_NEAR(board->getLockTime(), 1.3f, 1e-4f);
  EXPECT_EQ(ArmatureHelper::getPlayingIndex(machine->getArmature()), 1);
  // A swallowed shot counts as a clearing shot.
  EXPECT_EQ(freeBooster.calls, (std::vector<std::string>{"increase", "deal"}));
  EXPECT_EQ(fireButton.calls, freeBooster.calls);
  // Both stay for the 1.25 s the shot takes to reach the machine.
  driver.step(74);
  EXPECT_EQ(ballAt(0, 0), machine);
  EXPECT_EQ(ballAt(0, 1), shot.get());
  driver.step(2);
  EXPECT_EQ(ballAt(0, 0), nullptr);
  EXPECT_EQ(ballAt(0, 1), nullptr);
  EXPECT_NEAR(shot->getPosition().distance(board->getPosFromIndex(0, 0)), 0, 0.5f);
  EXPECT_EQ(collects, std::vector<int>{static_cast<int>(CollectMessage::RootMachine)});
}

TEST_F(SpecialBoardTest, AnOrdinaryShotSpendsItselfOnAColourBomb) {
  // Twelve rows: rows 0 to 2 are out of view. The shot lands in (1, 12) under the bomb.
  std::string grid = "[[30, 10]";
  for (int r = 1; r <= 10; ++r) grid += ", [10]";
  // Three of them would match without the bomb.
  grid += ", [10, 201, 30, 30]]";
  ASSERT_TRUE(start(grid));
  ASSERT_FALSE(ballAt(0, 0)->getIsInView());
  eng::RefPtr<BaseBall> taken(ballAt(3, 11));
  BaseBall* shot = shootInto(1, 12, 3);
  const double landedAt = now();
  ASSERT_EQ(shot->getRow(), 12);
  EXPECT_EQ(board->getLandedBall(), nullptr);
  // The bomb and every ball of the shot's colour in view leave their cells, the shot too...
  EXPECT_EQ(cells(11), "c1 . . . . . . . . .");
  EXPECT_EQ(ballAt(1, 12), nullptr);
  // ...but the one out of view stays.
  EXPECT_EQ(ballAt(0, 0)->getColorType(), 3);
  // No matching pass: the only mark is the bomb's.
  EXPECT_EQ(freeBooster.calls, (std::vector<std::string>{"increase", "deal"}));
  // Each carries the bomb's mark until it breaks, a third of a second later.
  EXPECT_TRUE(hasChildNamed(taken.get(), "special_ball_20_1.png"));
  driver.step(40);
  EXPECT_FALSE(hasChildNamed(taken.get(), "special_ball_20_1.png"));
  ASSERT_EQ(scores.size(), 3u);
  for (const auto& s : scores) EXPECT_NEAR(s.time - landedAt, 0.35, 0.04);
}

TEST_F(SpecialBoardTest, BoosterShotsSetAColourBombOffWithAColourOnTheBoardAndStillMatch) {
  // The blocker keeps (3, 0) and (4, 0) out of the shot's own reach.
  for (BallType kind : {BallType::RainbowBall, BallType::BombBall}) {
    SCOPED_TRACE(static_cast<int>(kind));
    ASSERT_TRUE(start("[[201, 20, 101, 20, 20]]"));
    BaseBall* shot = shootInto(0, 1, 0, kind);
    EXPECT_EQ(board->getLandedBall(), shot);
    EXPECT_EQ(ballAt(3, 0), nullptr);
    EXPECT_EQ(ballAt(4, 0), nullptr);
    // The shot still went through the matching pass and was cleared by it.
    EXPECT_EQ(ballAt(0, 1), nullptr);
  }
}

TEST_F(SpecialBoardTest, AShotSpentOnAColourBombLeavesNothingToRemove) {
  // The shot breaker puts the shot's cell on the remove list before the bomb spends it.
  ASSERT_TRUE(start("[[231, 201, 30, 10, 10]]"));
  shootInto(0, 1, 3);
  EXPECT_EQ(board->getLandedBall(), nullptr);
  EXPECT_TRUE(board->getTilesToRemove().empty());
}

TEST_F(SpecialBoardTest, KindsNextToTheShotReactAfterMatching) {
  struct Case {
    const char* kind;
    bool gone;
    bool keep;
    int moves;
  };
  const Case cases[] = {
      {"81", true, true, 0},     // line clearer
      {"111", true, true, 0},    // rectangular bomb
      {"131", true, true, 3},    // plus three
      {"221", true, false, -3},  // minus three, hit by an ordinary shot
      {"271", true, false, 0},   // ice
      {"281", false, false, 0},  // wood takes its first hit
      {"291", true, false, 0},   // snow
      {"101", false, false, 0},  // a blocker does nothing
      {"121", false, false, 0},  // nor does a three-eyed monster
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    launcher.moves.clear();
    ASSERT_TRUE(start(std::string("[[") + c.kind + ", 10, 10, 10]]"));
    const eng::Vec2 where = worldOf(0, 0);
    shootInto(0, 1, 3);
    EXPECT_EQ(ballAt(0, 0) == nullptr, c.gone);
    const bool kept = std::find(freeBooster.calls.begin(), freeBooster.calls.end(), "keep") !=
                      freeBooster.calls.end();
    EXPECT_EQ(kept, c.keep);
    EXPECT_EQ(fireButton.calls, freeBooster.calls);
    if (c.moves == 0) {
      EXPECT_TRUE(launcher.moves.empty());
    } else {
      ASSERT_EQ(launcher.moves.size(), 1u);
      EXPECT_EQ(launcher.moves[0].amount, c.moves);
      EXPECT_NEAR(launcher.moves[0].at.distance(where), 0, 0.5f);
    }
  }
}

TEST_F(SpecialBoardTest, OnlyAnOrdinaryShotMakesAMinusThreeBallTakeMoves) {
  struct Case {
    BallType kind;
    ColorType color;
    std::vector<int> moves;
  };
  // The minus three at (0, 0) comes before the plus three at (1, 0) in neighbour order.
  const Case cases[] = {
      {BallType::Normal, 3, {-3, 3}},
      {BallType::RainbowBall, 0, {3}},
      {BallType::BombBall, 0, {3}},
      {BallType::FreeBoosterBall, 0, {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    launcher.moves.clear();
    ASSERT_TRUE(start("[[221, 131, 10]]"));
    shootInto(0, 1, c.color, c.kind);
    settle();
    std::vector<int> amounts;
    for (const auto& m : launcher.moves) amounts.push_back(m.amount);
    EXPECT_EQ(amounts, c.moves);
    EXPECT_EQ(ballAt(0, 0), nullptr);
  }
}

TEST_F(SpecialBoardTest, AShotThatMatchesNothingNextToMudBecomesMud) {
  struct Case {
    const char* grid;
    ColorType color;
    bool mud;
  };
  const Case cases[] = {
      {"[[141, 20, 20]]", 2, false},  // it matched: it goes with its group
      {"[[141, 20, 20]]", 3, true},   // it matched nothing
      {"[[141, 271]]", 3, false},     // the ice next to it takes it
      {"[[10, 20, 20]]", 3, false},   // no mud around
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grid + std::to_string(c.color));
    ASSERT_TRUE(start(c.grid));
    eng::RefPtr<BaseBall> shot(shootInto(0, 1, c.color));
    ASSERT_EQ(shot->getRow(), 1);
    BaseBall* inCell = ballAt(0, 1);
    if (!c.mud) {
      EXPECT_TRUE(inCell == nullptr || inCell == shot.get());
      continue;
    }
    ASSERT_NE(inCell, nullptr);
    EXPECT_EQ(inCell->getBallType(), BallType::Mud);
    EXPECT_EQ(board->getLandedBall(), inCell);
    EXPECT_EQ(shot->getParent(), nullptr);  // replaced at once, no clear
    EXPECT_EQ(inCell->getParent(), board->getElementRoot());
    EXPECT_EQ(inCell->getPosition(), shot->getPosition());
    EXPECT_EQ(ArmatureHelper::getPlayingIndex(inCell->getArmature()), 3);
    EXPECT_TRUE(inCell->getIsInView());
  }
}

TEST_F(SpecialBoardTest, ANewMudBallCompletingFiveMudsClearsThemAll) {
  ASSERT_TRUE(start("[[141, 141, 141, 141, 10]]"));
  shootInto(0, 1, 3);
  EXPECT_EQ(cells(0), ". . . . c1 . . . . . .");
  EXPECT_EQ(ballAt(0, 1), nullptr);
  // Mud matches mark no clearing streak.
  EXPECT_EQ(freeBooster.calls, std::vector<std::string>{"deal"});
}

TEST_F(SpecialBoardTest, TheLevelsOverlaysGoOnItsBallsAndCloudsLiftNextToAShot) {
  ASSERT_TRUE(start("[[10, 20, 30, 40], [50]]", ", \"tile_buff\": [[1, 4, 1, 3], [0, 2], [1, 1]]"));
  EXPECT_EQ(ballAt(0, 0)->getBuffType(), BuffType::Cloud);
  EXPECT_EQ(ballAt(1, 0)->getBuffType(), BuffType::Honeycomb);
  EXPECT_EQ(ballAt(2, 0)->getBuffType(), BuffType::Cloud);
  EXPECT_EQ(ballAt(3, 0)->getBuffType(), BuffType::Ice);
  EXPECT_EQ(ballAt(0, 1)->getBuffType(), BuffType::None);
  EXPECT_EQ(ballAt(1, 1), nullptr);  // an overlay for an empty cell goes nowhere

  // A shot into (1, 1): (0, 0) is not next to it, (2, 0) is.
  shootInto(1, 1, 5);
  ASSERT_NE(ballAt(1, 1), nullptr);
  EXPECT_EQ(ballAt(0, 0)->getBuffType(), BuffType::Cloud);
  EXPECT_EQ(ballAt(2, 0)->getBuffType(), BuffType::None);
  // A honeycomb next to a landing that cleared nothing stays.
  EXPECT_EQ(ballAt(1, 0)->getBuffType(), BuffType::Honeycomb);
}

}  // namespace
}  // namespace game
