// What a landing sets off around the shot: the wobble of the two rings of neighbours and
// the plain reactions of the blocks next to the shot; and the opening reveal.

#include "BoardFixture.h"
#include "game/ui/ArmatureHelper.h"

namespace game {
namespace {

using gametest::BoardTest;

TEST_F(BoardTest, TheShotAndTwoRingsAroundItWobble) {
  ASSERT_TRUE(build("[[10, 10, 10, 10]]"));
  settle();
  BaseBall* shot = fireUpInto(0, 1, 3);
  land();
  ASSERT_EQ(ballAt(0, 1), shot);
  // First ring (0, 0) and (1, 0) once; beyond them (2, 0) once and the shot once for each
  // first-ring cell it touches, then once more for itself.
  EXPECT_EQ(ballAt(0, 0)->getNumberOfRunningActions(), 1u);
  EXPECT_EQ(ballAt(1, 0)->getNumberOfRunningActions(), 1u);
  EXPECT_EQ(ballAt(2, 0)->getNumberOfRunningActions(), 1u);
  EXPECT_EQ(ballAt(3, 0)->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(shot->getNumberOfRunningActions(), 3u);
  // The wobble ends where it began.
  driver.step(30);
  EXPECT_NEAR(ballAt(2, 0)->getPositionX(), board->getPosFromIndex(2, 0).x, 1e-3);
}

TEST_F(BoardTest, BlocksNextToTheShotTakeItWithThem) {
  struct Case {
    const char* kind;
    bool neighbourStays;
    bool shotStays;
  };
  const Case cases[] = {
      {"231", true, false},   // shot breaker: the shot goes
      {"271", false, false},  // ice: both go
      {"281", true, false},   // wood: damaged, the shot goes
      {"291", false, false},  // snow: both go
      {"101", true, true},    // a blocker does nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ASSERT_TRUE(build(std::string("[[") + c.kind + ", 10]]"));
    settle();
    BaseBall* shot = fireUpInto(0, 1, 3);
    land();
    ASSERT_EQ(shot->getRow(), 1);
    EXPECT_EQ(ballAt(0, 0) != nullptr, c.neighbourStays);
    EXPECT_EQ(ballAt(0, 1) != nullptr, c.shotStays);
    EXPECT_NE(ballAt(1, 0), nullptr);
  }
  // The wood block took one hit.
  ASSERT_TRUE(build("[[281, 10]]"));
  settle();
  fireUpInto(0, 1, 3);
  land();
  EXPECT_EQ(ballAt(0, 0)->getInfluenceCount(), 1);
}

TEST_F(BoardTest, TheWinSweepBlastsAcrossTheTopRow) {
  ASSERT_TRUE(build("[[10]]"));
  settle();
  board->gameSuccess();
  int blasts = 0;
  for (eng::Node* n : board->getElementRoot()->getChildren()) {
    if (n->getName() != "hengxiao fenkaixin") continue;
    EXPECT_EQ(n->getPosition(), eng::Vec2(572, -45.032f));
    EXPECT_EQ(n->getLocalZOrder(), 4);
    EXPECT_EQ(ArmatureHelper::getPlayingIndex(n), blasts);
    ++blasts;
  }
  EXPECT_EQ(blasts, 2);
  driver.step(125);  // each goes after 2 s
  for (eng::Node* n : board->getElementRoot()->getChildren()) {
    EXPECT_NE(n->getName(), "hengxiao fenkaixin");
  }
}

TEST_F(BoardTest, TheOpeningRevealShowsBallsNearTheScreenOnly) {
  std::string grid = "[";
  for (int r = 0; r < 30; ++r) grid += r ? ",[10]" : "[10]";
  ASSERT_TRUE(build(grid + "]"));
  board->showStartEffect(0);
  // At rest the grid's top sits at 1881: row 22 is at y = -152, row 23 at -242.
  for (int r = 0; r < 30; ++r) EXPECT_EQ(ballAt(0, r)->isVisible(), r <= 22) << r;
}

}  // namespace
}  // namespace game
