// The special turn after a shot: when it runs, colour changers, vortexes, three-eyed
// monsters and the two creators.

#include <algorithm>
#include <set>

#include "TurnFixture.h"
#include "game/balls/LookParts.h"

namespace game {
namespace {

using gametest::TurnTest;

// Ten rows hanging from column 0, a vortex counting 1 and a colour changer in row 1 and a
// pair of colour-2 balls at the bottom. With eleven rows the top two are out of view.
const char* const kTallGrid =
    "[[10], [10, 13, 171], [10], [10], [10], [10], [10], [10], [10], [10], [20, 20]]";

TEST_F(TurnTest, TheTurnRunsOncePerShotOnceTheBoardIsQuiet) {
  ASSERT_TRUE(build("[[10, 20]]"));
  link();
  settle();
  EXPECT_FALSE(board->checkSpecialBallInView());  // nothing shot yet

  shoot(0, 1, 3);
  EXPECT_TRUE(board->getIsSpecialCheckPending());
  // Not while something keeps the board busy.
  board->lockForTime(0.5f);
  driver.step(20);
  EXPECT_TRUE(board->getIsSpecialCheckPending());
  ASSERT_TRUE(runTurn());
  EXPECT_FALSE(board->getIsLock());

  // With nothing special on the board the turn still runs, once, and changes nothing.
  shoot(1, 1, 3);
  const auto before = snapshot();
  const float lock = board->getLockTime();
  EXPECT_TRUE(board->checkSpecialBallInView());
  EXPECT_FALSE(board->checkSpecialBallInView());
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(board->getLockTime(), lock);
}

TEST_F(TurnTest, VortexesCountDownAndTurnTheirRowIntoBlackHoles) {
  struct Case {
    const char* grid;
    std::vector<BallType> row0;  // after one turn
  };
  const Case cases[] = {
      // Counting 1: the vortex and every plain ball of its row; an animal stays.
      {"[[10, 13, 20, 31, 40]]",
       {BallType::BlackHole, BallType::BlackHole, BallType::BlackHole, BallType::Animal3,
        BallType::BlackHole}},
      // Counting 2: one down, nothing else happens.
      {"[[10, 23, 20]]", {BallType::Normal, BallType::Vortex, BallType::Normal}},
      // Counting 0 from the level file: it goes on its first turn.
      {"[[10, 3]]", {BallType::BlackHole, BallType::BlackHole}},
      // Two reaching 0 together: the first turns the row, the second is a black hole by then.
      {"[[13, 10, 13, 20]]",
       {BallType::BlackHole, BallType::BlackHole, BallType::BlackHole, BallType::BlackHole}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grid);
    ASSERT_TRUE(build(c.grid));
    link();
    settle();
    // A shot below a plain ball of colour 1 that matches nothing; its row stays plain.
    shoot(0, 1, 5);
    ASSERT_TRUE(runTurn());
    for (size_t col = 0; col < c.row0.size(); ++col) {
      BaseBall* ball = ballAt(static_cast<int>(col), 0);
      ASSERT_TRUE(ball) << col;
      EXPECT_EQ(ball->getBallType(), c.row0[col]) << col;
      EXPECT_EQ(ball->getRow(), 0);
      EXPECT_TRUE(ball->getParent() == board->getElementRoot());
    }
    EXPECT_EQ(ballAt(0, 1)->getBallType(), BallType::Normal);
  }
  // The counting vortex shows its new count.
  ASSERT_TRUE(build("[[10, 23]]"));
  settle();
  shoot(0, 1, 5);
  ASSERT_TRUE(runTurn());
  EXPECT_EQ(ballAt(1, 0)->getInfluenceCount(), 1);
  EXPECT_EQ(LookParts::getLabelText(ballAt(1, 0)->getSpecialNode()), "1");
}

TEST_F(TurnTest, BallsOutOfViewAtTheShotWaitForALaterTurn) {
  // Out of view, neither the colour changer nor the vortex acts.
  ASSERT_TRUE(build(kTallGrid, 2, ", \"WitchColor\": 2"));
  data().randomChangeColorArray();
  link();
  settle();
  BaseBall* changer = ballAt(2, 1);
  BaseBall* vortex = ballAt(1, 1);
  ASSERT_FALSE(changer->getIsInView());
  const ColorType colour = changer->getColorType();
  shoot(0, 11, 3);
  ASSERT_TRUE(runTurn());
  EXPECT_EQ(changer->getColorType(), colour);
  EXPECT_EQ(vortex->getInfluenceCount(), 1);

  // A shot that clears the bottom row scrolls them into view. The colour changer changes
  // at once; the vortex was not in view at the shot and does not count down yet.
  ASSERT_TRUE(build(kTallGrid, 2, ", \"WitchColor\": 2"));
  data().randomChangeColorArray();
  link();
  settle();
  changer = ballAt(2, 1);
  vortex = ballAt(1, 1);
  const ColorType before = changer->getColorType();
  BaseBall* shot = shoot(0, 11, 2);
  ASSERT_EQ(shot->getRow(), 11);
  ASSERT_TRUE(runTurn());
  ASSERT_EQ(ballAt(0, 10), nullptr);
  ASSERT_TRUE(vortex->getIsInView());
  EXPECT_NE(changer->getColorType(), before);
  EXPECT_EQ(ballAt(1, 1), vortex);
  EXPECT_EQ(vortex->getInfluenceCount(), 1);

  // In view at the next shot, it goes, and its row with it.
  shootAndTurn();
  EXPECT_EQ(ballAt(1, 1)->getBallType(), BallType::BlackHole);
  EXPECT_EQ(ballAt(0, 1)->getBallType(), BallType::BlackHole);
  EXPECT_EQ(ballAt(2, 1)->getBallType(), BallType::BlackHole);
}

TEST_F(TurnTest, AColourChangerTakesAnotherPossibleColourEveryTurn) {
  ASSERT_TRUE(build("[[171, 10]]", 2, ", \"WitchColor\": 3"));
  data().randomChangeColorArray();
  link();
  settle();
  BaseBall* changer = ballAt(0, 0);
  for (int turn = 0; turn < 4; ++turn) {
    SCOPED_TRACE(turn);
    const ColorType before = changer->getColorType();
    shootAndTurn();
    EXPECT_NE(changer->getColorType(), before);
    EXPECT_GE(changer->getColorType(), 1);
    EXPECT_LE(changer->getColorType(), 3);
    EXPECT_FALSE(changer->getIsAwake());
  }
}

TEST_F(TurnTest, AThreeEyedMonsterSpawnsThreeBallsOnEveryThirdTurn) {
  ASSERT_TRUE(build("[[121, 10, 20, 30, 40, 50, 10, 20, 30, 40, 50], [0], [0]]"));
  link();
  settle();
  BaseBall* monster = ballAt(0, 0);
  // Shots of colour 5 next to balls of other colours.
  const int shots[][2] = {{2, 1}, {6, 1}, {8, 1}};
  for (int turn = 0; turn < 2; ++turn) {
    shoot(shots[turn][0], shots[turn][1], 5);
    ASSERT_TRUE(runTurn());
    EXPECT_EQ(monster->getInfluenceCount(), turn + 1);
  }
  EXPECT_EQ(sound.count("three-eyes-bubble-add.mp3"), 0);

  shoot(shots[2][0], shots[2][1], 5);
  auto before = snapshot();
  ASSERT_TRUE(runTurn());
  EXPECT_EQ(monster->getInfluenceCount(), 0);
  std::vector<BaseBall*> spawned;
  for (const auto& [at, ball] : snapshot()) {
    if (ball && before[at] != ball) spawned.push_back(ball);
  }
  ASSERT_EQ(spawned.size(), 3u);
  EXPECT_EQ(sound.count("three-eyes-bubble-add.mp3"), 3);
  // The board waits for them to grow.
  EXPECT_NEAR(board->getLockTime(), 0.5f, 1e-4);
  const std::vector<ColorType>& colours = board->getColorsOnBoard();
  for (BaseBall* ball : spawned) {
    EXPECT_EQ(ball->getBallType(), BallType::Normal);
    EXPECT_NE(std::find(colours.begin(), colours.end(), ball->getColorType()), colours.end());
    EXPECT_EQ(ball->getParent(), board->getElementRoot());
    EXPECT_EQ(ball->getPosition(), tile(ball->getCol(), ball->getRow())->getPosInBoard());
    EXPECT_FLOAT_EQ(ball->getScale(), 0.0f);
  }
  driver.stepSeconds(0.55);
  for (BaseBall* ball : spawned) EXPECT_FLOAT_EQ(ball->getScale(), 1.0f);

  // The cycle starts again.
  shoot(0, 1, 5);
  ASSERT_TRUE(runTurn());
  EXPECT_EQ(monster->getInfluenceCount(), 1);
}

TEST_F(TurnTest, AThreeEyedMonsterWithNoFreeCellKeepsCounting) {
  ASSERT_TRUE(build("[[121, 10, 20, 30, 40, 50, 10, 20, 30, 40, 50], [0], [0]]"));
  link();
  settle();
  BaseBall* monster = ballAt(0, 0);
  monster->setInfluenceCount(2);
  shoot(2, 1, 5);
  // Every cell it could pick is taken by something flying in.
  for (MyTile* t : board->getAllTiles()) t->lockBySpecial();
  ASSERT_TRUE(runTurn());
  EXPECT_EQ(monster->getInfluenceCount(), 0);
  EXPECT_EQ(sound.count("three-eyes-bubble-add.mp3"), 0);
  int balls = 0;
  for (const auto& [at, ball] : snapshot()) balls += ball ? 1 : 0;
  EXPECT_EQ(balls, 12);  // the row and the shot
}

TEST_F(TurnTest, AnAreaColourCreatorThrowsOntoAPlainBallOnEveryThirdTurn) {
  // Blocker shots leave the creator's two neighbours as the only plain balls.
  ASSERT_TRUE(build("[[251, 10, 20]]"));
  link();
  settle();
  BaseBall* creator = ballAt(0, 0);
  for (int turn = 1; turn <= 2; ++turn) {
    shoot(turn + 2, 1, 0, BallType::Blocker);
    ASSERT_TRUE(runTurn());
    EXPECT_EQ(creator->getInfluenceCount(), turn);
  }
  shooter.shootLock = 0;
  shoot(5, 1, 0, BallType::Blocker);
  ASSERT_TRUE(runTurn());
  EXPECT_EQ(creator->getInfluenceCount(), 0);
  const std::vector<BaseBall*> flying = thrown(BallType::AreaColor);
  ASSERT_EQ(flying.size(), 1u);
  EXPECT_EQ(sound.count("bomb_fly.mp3"), 1);
  EXPECT_GE(shooter.shootLock, 1.0f);
  // It leaves from the creator and the cell it aims at is locked until it lands.
  const eng::Vec2 start = board->convertToNodeSpace(
      board->getElementRoot()->convertToWorldSpace(tile(0, 0)->getPosInBoard()));
  EXPECT_LT(flying[0]->getPosition().distance(start), 60.0f);
  MyTile* target = tile(1, 0)->getIsLock() ? tile(1, 0) : tile(2, 0);
  ASSERT_TRUE(target->getIsLock());
  BaseBall* replaced = target->getBaseBall();
  EXPECT_EQ(replaced->getBallType(), BallType::Normal);

  eng::RefPtr<BaseBall> keep(flying[0]);
  driver.stepSeconds(1.05);
  EXPECT_EQ(target->getBaseBall(), flying[0]);
  EXPECT_FALSE(target->getIsLock());
  EXPECT_EQ(flying[0]->getParent(), board->getElementRoot());
  EXPECT_EQ(flying[0]->getPosition(), target->getPosInBoard());
  EXPECT_EQ(sound.count("bomb_land.mp3"), 1);
  EXPECT_TRUE(thrown(BallType::AreaColor).empty());
}

TEST_F(TurnTest, ACreatorWithNothingToThrowOntoStillCountsBackToZero) {
  // Both neighbours under ice; the shots are blockers.
  ASSERT_TRUE(build("[[251, 10, 20], [261]]", 2, ", \"tile_buff\": [[0, 3, 3]]"));
  link();
  settle();
  for (int turn = 1; turn <= 3; ++turn) {
    shoot(turn + 2, 1, 0, BallType::Blocker);
    ASSERT_TRUE(runTurn());
  }
  EXPECT_EQ(ballAt(0, 0)->getInfluenceCount(), 0);
  EXPECT_EQ(ballAt(0, 1)->getInfluenceCount(), 0);
  EXPECT_EQ(sound.count("bomb_fly.mp3"), 0);
  EXPECT_TRUE(thrown(BallType::AreaColor).empty());
  EXPECT_TRUE(thrown(BallType::RectBomb).empty());
  for (MyTile* t : board->getAllTiles()) EXPECT_FALSE(t->getIsLock());
}

TEST_F(TurnTest, ABombCreatorThrowsThreeBombsFromItsPartsOnce) {
  // A three-part creator under (1, 0): its lower left and lower right are (0, 1) and (1, 1).
  ASSERT_TRUE(build("[[10, 261, 20, 30, 40], [261, 261]]"));
  link();
  settle();
  group(BallType::BombCreator, {{1, 0}, {0, 1}, {1, 1}});
  for (int turn = 0; turn < 2; ++turn) {
    shoot(3 + turn, 1, 0, BallType::Blocker);
    ASSERT_TRUE(runTurn());
  }
  shoot(5, 1, 0, BallType::Blocker);
  ASSERT_TRUE(runTurn());
  // Every part counted and stays in step; the creator threw once, three bombs.
  for (auto [c, r] : {std::pair{1, 0}, {0, 1}, {1, 1}})
    EXPECT_EQ(ballAt(c, r)->getInfluenceCount(), 0);
  const std::vector<BaseBall*> bombs = thrown(BallType::RectBomb);
  ASSERT_EQ(bombs.size(), 3u);
  EXPECT_EQ(sound.count("bomb_fly.mp3"), 3);
  // Bomb k leaves from part k.
  const std::pair<int, int> parts[] = {{1, 0}, {0, 1}, {1, 1}};
  for (size_t k = 0; k < 3; ++k) {
    const auto [c, r] = parts[k];
    const eng::Vec2 start = board->convertToNodeSpace(
        board->getElementRoot()->convertToWorldSpace(tile(c, r)->getPosInBoard()));
    EXPECT_LT(bombs[k]->getPosition().distance(start), 60.0f) << k;
  }
  // Three different plain balls are hit.
  driver.stepSeconds(1.05);
  EXPECT_EQ(countKind(BallType::RectBomb), 3);
  EXPECT_EQ(countKind(BallType::Normal), 1);
  for (MyTile* t : board->getAllTiles()) EXPECT_FALSE(t->getIsLock());
}

TEST_F(TurnTest, ABombCreatorWithTwoPlainBallsInViewThrowsTwo) {
  ASSERT_TRUE(build("[[10, 261, 20], [261, 261]]"));
  link();
  settle();
  group(BallType::BombCreator, {{1, 0}, {0, 1}, {1, 1}});
  for (int turn = 0; turn < 3; ++turn) {
    shoot(3 + turn, 1, 0, BallType::Blocker);
    ASSERT_TRUE(runTurn());
  }
  EXPECT_EQ(thrown(BallType::RectBomb).size(), 2u);
  driver.stepSeconds(1.05);
  EXPECT_EQ(ballAt(0, 0)->getBallType(), BallType::RectBomb);
  EXPECT_EQ(ballAt(2, 0)->getBallType(), BallType::RectBomb);
}

}  // namespace
}  // namespace game
