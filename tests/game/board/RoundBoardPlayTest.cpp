// The rescue board in play: where shots come to rest on a turned cluster, the turn a hit
// sets off, the sweep at the walls, and the root freed once nothing is left around it.

#include <cmath>

#include "RoundBoardFixture.h"

namespace game {
namespace {

using gametest::ClusterBall;
using gametest::clusterRows;
using gametest::grid;
using gametest::RoundBoardTest;

constexpr float kCentreY = 2048 - 728;

float wrapped(float degrees) {
  return std::remainder(degrees, 360.0f);
}

class RoundPlayTest : public RoundBoardTest {
 protected:
  void start(const std::vector<ClusterBall>& balls) {
    ASSERT_TRUE(buildRound(grid(clusterRows(balls))));
    linkRound();
    settleRound();
    ASSERT_NEAR(centreWorld().y, kCentreY, 1e-2);
  }

  float rotation() const { return round->getCurrentRound()->getRotation(); }

  // Every ball of the cluster but `except` stands upright on screen.
  void expectUpright(const BaseBall* except = nullptr) const {
    for (const auto& row : round->getCurrentTiles()) {
      for (MyTile* t : row) {
        if (BaseBall* b = t->getBaseBall(); b && b != except) {
          ASSERT_NEAR(wrapped(b->getRotation() + rotation()), 0, 1e-2)
              << t->getCol() << "," << t->getRow();
        }
      }
    }
  }

  // Frames until the turn is over.
  int framesTurning() {
    return framesWhile([this] { return round->getIsTurning(); }, 200);
  }
};

TEST_F(RoundPlayTest, AShotRestsInTheCellNextToTheBallItTouchesHoweverTheClusterStands) {
  for (float turned : {0.0f, 45.0f, -100.0f}) {
    SCOPED_TRACE(turned);
    start({{20, 20, 11}, {21, 20, 10}});
    round->getCurrentRound()->setRotation(turned);
    driver.step();
    // From outside, straight at the centre along the line through the touched ball.
    const eng::Vec2 target = worldOfCell(21, 20);
    const eng::Vec2 out = (target - centreWorld()).normalized();
    BaseBall* shot = shoot(target + out * 300, -out, 3);
    landRound();
    ASSERT_EQ(shot->getParent(), round->getCurrentRound());
    MyTile* rest = cell(shot->getCol(), shot->getRow());
    ASSERT_EQ(rest->getBaseBall(), shot);
    // A neighbour of the touched ball's cell, at that cell's centre.
    bool next = false;
    for (int i = 0; i < MyTile::kDirectionCount; ++i) next |= rest->getNearTile(i) == cell(21, 20);
    EXPECT_TRUE(next);
    EXPECT_LT(shot->getPosition().distance(rest->getPosInBoard()), 0.05f);
  }
}

TEST_F(RoundPlayTest, AHitStraightAtTheCentreDoesNotTurnTheCluster) {
  start({{20, 20, 11}, {20, 21, 10}, {20, 22, 20}});
  shoot({768, 600}, {0, 1}, 3);
  landRound();
  EXPECT_FALSE(round->getIsTurning());
  EXPECT_FALSE(round->getIsBallAdded());
  driver.step(60);
  EXPECT_EQ(rotation(), 0);
  EXPECT_EQ(sound.count("sfx_wheel_creak1.mp3") + sound.count("sfx_wheel_creak2.mp3"), 0);
}

TEST_F(RoundPlayTest, AnOffCentreHitTurnsTheClusterTheWayItPushesIt) {
  struct Case {
    const char* name;
    std::vector<ClusterBall> balls;
    eng::Vec2 from;  // (0, 0): set below
    eng::Vec2 direction;
    float turn;      // degrees, clockwise positive as nodes turn
    float duration;  // seconds
    const char* creak;
    const char* otherCreak;
  };
  const Case cases[] = {
      // Upward, just past the right end of the arm: a grazing hit turns it 120° to the left.
      {"grazing right",
       {{20, 20, 11}, {21, 20, 10}, {22, 20, 10}},
       {1049, 900},
       {0, 1},
       -120,
       0.5f + 120.0f / 180,
       "sfx_wheel_creak1.mp3",
       "sfx_wheel_creak2.mp3"},
      {"grazing left",
       {{20, 20, 11}, {19, 20, 10}, {18, 20, 10}},
       {487, 900},
       {0, 1},
       120,
       0.5f + 120.0f / 180,
       "sfx_wheel_creak1.mp3",
       "sfx_wheel_creak2.mp3"},
      // 30° off the line through the centre: half of it, 60°.
      {"30 degrees",
       {{20, 20, 11}, {20, 21, 10}, {20, 22, 20}},
       {},
       {0.5f, 0.8660254f},
       -60,
       0.5f + 60.0f / 180,
       "sfx_wheel_creak2.mp3",
       "sfx_wheel_creak1.mp3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sound.effects.clear();
    start(c.balls);
    eng::Vec2 from = c.from;
    if (from == eng::Vec2()) {
      // The shot meets the ball below the root on the line straight down from the centre.
      const eng::Vec2 contact = worldOfCell(20, 22) - eng::Vec2(0, ChessLayout::kTouchDistance);
      from = contact - c.direction * 300;
    }
    shoot(from, c.direction, 3);
    landRound();
    ASSERT_TRUE(round->getIsTurning());
    EXPECT_EQ(sound.count(c.creak), 1);
    EXPECT_EQ(sound.count(c.otherCreak), 0);
    driver.step(20);
    EXPECT_LT(std::fabs(rotation()), std::fabs(c.turn));
    expectUpright();
    const int frames = 20 + framesTurning();
    EXPECT_NEAR(frames / 60.0, c.duration, 1.5 / 60);
    EXPECT_NEAR(rotation(), c.turn, 0.5);
    expectUpright();
    driver.step(10);
    EXPECT_NEAR(rotation(), c.turn, 0.5);
  }
}

TEST_F(RoundPlayTest, ASecondHitDuringATurnStartsANewTurnFromWhereTheClusterStands) {
  start({{20, 20, 11}, {21, 20, 10}, {22, 20, 10}});
  shoot({1049, 900}, {0, 1}, 3);
  landRound();
  driver.step(15);
  ASSERT_TRUE(round->getIsTurning());
  // Upward just right of the root, which does not move while the cluster turns.
  BaseBall* second = shoot({808, 1000}, {0, 1}, 4);
  landRound();
  const float from = rotation();
  ASSERT_TRUE(round->getIsTurning());
  EXPECT_EQ(round->getCurrentRound()->getNumberOfRunningActions(), 1u);
  // The second hit met the root 40 to the right of its centre: its turn is 120 times the
  // part of the upward hit across the line to the centre.
  const eng::Vec2 u = (round->getImpactPos() - centreWorld()).normalized();
  const float across = std::fabs(u.x);
  EXPECT_NEAR(round->getImpactPos().x, 808, 1e-3);
  framesTurning();
  EXPECT_NEAR(rotation(), from - 120 * across, 0.05);
  EXPECT_EQ(sound.count("sfx_wheel_creak1.mp3") + sound.count("sfx_wheel_creak2.mp3"), 2);
  // The balls of the cluster stay upright; a shot that sticks to a turned cluster keeps
  // about the tilt the cluster had then (less that frame's step of the turn).
  expectUpright(second);
  EXPECT_NEAR(wrapped(second->getRotation() + rotation()), wrapped(from), 3);
}

TEST_F(RoundPlayTest, BallsTurnedOutOfThePlayAreaAreClearedAndWhatHungByThemFalls) {
  std::vector<ClusterBall> balls{{20, 20, 11}};
  // To the right along the root's row: column 26 lies past the right wall.
  for (int c = 21; c <= 26; ++c) balls.push_back({c, 20, 10});
  // Up and down the column through the root: row 14 lies above the top edge, row 32 below
  // y = 250.
  for (int r = 14; r <= 32; ++r) {
    if (r != 20) balls.push_back({20, r, 10});
  }
  // To the left below the root, then up past the left wall to a ball inside that hangs by
  // them alone.
  for (int c = 14; c <= 19; ++c) balls.push_back({c, 21, 10});
  balls.push_back({14, 20, 10});
  balls.push_back({14, 19, 10});
  balls.push_back({15, 19, 10});
  start(balls);
  BaseBall* hanging = ballAt(15, 19);

  // Nothing is swept while the cluster stands still.
  driver.step(10);
  EXPECT_EQ(occupied().size(), balls.size());

  shoot({1000, 900}, {0, 1}, 2);
  landRound();
  ASSERT_TRUE(round->getIsTurning());
  // The frame the turn starts, the balls outside are gone...
  for (const auto& at : {std::pair{26, 20}, std::pair{20, 14}, std::pair{20, 32}, std::pair{14, 21},
                         std::pair{14, 20}, std::pair{14, 19}}) {
    EXPECT_EQ(ballAt(at.first, at.second), nullptr) << at.first << "," << at.second;
  }
  for (const auto& at : {std::pair{25, 20}, std::pair{20, 15}, std::pair{20, 31}, std::pair{15, 21},
                         std::pair{15, 19}}) {
    EXPECT_NE(ballAt(at.first, at.second), nullptr) << at.first << "," << at.second;
  }
  // ...and at the end of the frame the ball they held drops out.
  driver.step();
  EXPECT_EQ(ballAt(15, 19), nullptr);
  bool falling = false;
  for (const auto& b : round->getFallingBalls()) falling |= b.get() == hanging;
  EXPECT_TRUE(falling);

  // Whatever the turn carries out later goes too; the root's neighbours stay.
  framesTurning();
  const float left = 196 + 52, right = 196 + 1144 - 52, top = 2048 - 167 - 52;
  for (const auto& row : round->getCurrentTiles()) {
    for (MyTile* t : row) {
      BaseBall* b = t->getBaseBall();
      if (!b) continue;
      const eng::Vec2 w = worldOfCell(t->getCol(), t->getRow());
      EXPECT_TRUE(w.x >= left - 1 && w.x <= right + 1 && w.y <= top + 1 && w.y >= 249)
          << t->getCol() << "," << t->getRow();
    }
  }
  EXPECT_NE(ballAt(21, 20), nullptr);
  EXPECT_NE(ballAt(19, 21), nullptr);
}

TEST_F(RoundPlayTest, ARootIsFreedOnlyWhenNothingIsLeftAroundIt) {
  start({{20, 20, 11}, {21, 20, 10}});
  EXPECT_FALSE(round->checkClearRoot());
  EXPECT_TRUE(round->getHasRoot());
  EXPECT_NE(ballAt(20, 20), nullptr);

  round->clearTile(cell(21, 20), 0, 0);
  EXPECT_TRUE(round->checkClearRoot());
  EXPECT_EQ(ballAt(20, 20), nullptr);
  EXPECT_FALSE(round->getHasRoot());
  EXPECT_TRUE(round->getIsFallPending());
  // With the root gone there is nothing more to free.
  EXPECT_FALSE(round->checkClearRoot());
}

TEST_F(RoundPlayTest, FreeingTheRootScrollsTheNextClusterIn) {
  std::vector<double> collected;
  eng::NotificationCenter::getInstance().addObserver(
      this, "MossfinCollectChanged",
      [&collected](const eng::Value& v) { collected.push_back(v["msg"].asInt()); });
  // The upper cluster in file row 0; eleven rows further down the lower one, a pair of
  // colour 1 under its root.
  const std::string upper = clusterRows({{20, 20, 11}, {21, 20, 30}});
  const std::string lower = clusterRows({{20, 20, 11}, {19, 21, 10}, {20, 21, 10}}, 10);
  ASSERT_TRUE(buildRound(grid(upper + "," + lower)));
  linkRound();
  settleRound();
  ChessLayoutSingleRound* first = round->getCurrentRound();
  ChessLayoutSingleRound* second = round->getRounds().back().get();
  ASSERT_NEAR(centreWorld().y, kCentreY, 1e-2);
  ASSERT_EQ(ballAt(21, 20), nullptr);  // the lower cluster is in play

  // A colour 1 shot under the pair, a little off the centre line, clears all three; the
  // root is left alone and goes.
  shoot({790, 600}, {0, 1}, 1);
  landRound();
  driver.step();
  EXPECT_EQ(first->getTile(20, 20)->getBaseBall(), nullptr);
  EXPECT_EQ(collected, (std::vector<double>{7}));
  EXPECT_FALSE(round->getHasRoot());
  EXPECT_EQ(round->getCurrentRound(), first);

  // Once the board is free the map scrolls at 3000 a second until the upper root is 728
  // below the top; the upper cluster is then the one in play.
  const float startY = second->convertToWorldSpace(eng::Vec2()).y;
  const float distance = startY - kCentreY;
  EXPECT_NEAR(distance, 11 * ChessLayout::kRowHeight, 1e-2);
  ASSERT_TRUE(driver.stepUntil([&] { return round->getCurrentRound() == second; }, 60));
  EXPECT_TRUE(round->getHasRoot());
  EXPECT_TRUE(round->getRounds().empty());
  EXPECT_EQ(round->getElementRoot(), second);
  EXPECT_NE(ballAt(21, 20), nullptr);
  EXPECT_EQ(round->getAllTiles().size(), 41u * 41u - 20u);
  const float before = second->convertToWorldSpace(eng::Vec2()).y;
  driver.step(6);
  EXPECT_NEAR(before - second->convertToWorldSpace(eng::Vec2()).y, 6 * 3000.0 / 60, 0.5);
  int frames = 6;
  while (second->convertToWorldSpace(eng::Vec2()).y > kCentreY + 0.01f && frames < 120) {
    driver.step();
    ++frames;
  }
  EXPECT_NEAR(frames, distance / 3000 * 60, 1.5);
  settleRound();
  EXPECT_NEAR(second->convertToWorldSpace(eng::Vec2()).y, kCentreY, 1e-2);
  // The shot that freed the lower root is no hit on the upper cluster: it arrives still.
  driver.step(30);
  EXPECT_EQ(second->getRotation(), 0);
  EXPECT_EQ(sound.count("sfx_wheel_creak1.mp3") + sound.count("sfx_wheel_creak2.mp3"), 0);
  eng::NotificationCenter::getInstance().removeAllObservers(this);
}

TEST_F(RoundPlayTest, TheSuccessCheckWaitsForTheTurnToEnd) {
  start({{20, 20, 11}, {21, 20, 10}, {22, 20, 10}});
  playScene.complete = true;
  shoot({1049, 900}, {0, 1}, 3);
  landRound();
  driver.step(60);
  EXPECT_EQ(round->getGameState(), GameState::Playing);
  driver.step(12);  // the turn takes 1.17 s
  EXPECT_TRUE(GameRuler::isGameSuccess(round->getGameState()));
}

TEST_F(RoundPlayTest, SpecialEffectsPickCellsNearTheRoot) {
  std::vector<ClusterBall> balls{{20, 20, 11}};
  for (int c = 14; c <= 26; ++c) {
    if (c != 20) balls.push_back({c, 20, 10});
  }
  start(balls);
  const eng::Vec2 centre = cell(20, 20)->getPosInBoard();
  for (int i = 0; i < 50; ++i) {
    MyTile* full = round->getGoodTile(false, false, false);
    ASSERT_NE(full, nullptr);
    EXPECT_NE(full, cell(20, 20));
    EXPECT_LT(full->getPosInBoard().distance(centre), 520);
    EXPECT_NE(full->getBaseBall(), nullptr);
    MyTile* empty = round->getGoodTile(true, false, false);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getBaseBall(), nullptr);
    EXPECT_LT(empty->getPosInBoard().distance(centre), 520);
  }
}

}  // namespace
}  // namespace game
