// Dragon balls and bats on a real row board: leaving their cells, waiting for a stable
// board, the dragon's fireballs, and the flights to new cells or off the screen.

#include <algorithm>
#include <set>

#include "BoardFixture.h"
#include "engine/base/RefPtr.h"
#include "game/balls/BaseExtraBall.h"
#include "game/balls/BatBuff.h"
#include "game/balls/DragonBall.h"
#include "game/balls/FlyOff.h"
#include "game/ui/ArmatureHelper.h"

namespace game {
namespace {

using gametest::BoardTest;

// A stand-in for a multi-cell object, so a fireball can strike one of its parts.
class PartOwner : public BaseExtraBall {
 public:
  BallType getBallType() const override { return BallType::BombCreator; }
  BaseBall* fall(BaseBall* part) override { return part; }
  BaseBall* disappear(BaseBall* part) override {
    ++cleared;
    part->removeFromParent();
    return nullptr;
  }
  int cleared = 0;
};

class DragonBatTest : public BoardTest {
 protected:
  int lockCount() const {
    int n = 0;
    for (MyTile* t : board->getAllTiles()) n += t->getLockCount();
    return n;
  }
  std::vector<MyTile*> lockedCells() const {
    std::vector<MyTile*> cells;
    for (MyTile* t : board->getAllTiles()) {
      if (t->getIsLock()) cells.push_back(t);
    }
    return cells;
  }
  MyTile* cellOf(const BaseBall* ball) const {
    for (MyTile* t : board->getAllTiles()) {
      if (t->getBaseBall() == ball) return t;
    }
    return nullptr;
  }
  bool isPending(const BaseBall* ball) const {
    for (const auto& b : board->getPendingFlyers()) {
      if (b.get() == ball) return true;
    }
    return false;
  }
  int ballCount() const {
    int n = 0;
    for (MyTile* t : board->getAllTiles()) n += t->getBaseBall() ? 1 : 0;
    return n;
  }
  static int countNamed(eng::Node* node, const std::string& name) {
    int n = node->getName() == name ? 1 : 0;
    for (eng::Node* child : node->getChildren()) n += countNamed(child, name);
    return n;
  }
  bool everFell(const BaseBall* ball) const {
    for (const auto& b : board->getFallingBalls()) {
      if (b.get() == ball) return true;
    }
    return false;
  }
  DragonBall* dragonAt(int col, int row) const {
    return dynamic_cast<DragonBall*>(ballAt(col, row));
  }
  static BatBuff* batOf(BaseBall* ball) { return dynamic_cast<BatBuff*>(ball->getBallBuff()); }

  // Clears the cell as a bomb or a line would, then lets the board check what falls.
  void clearAndCheck(MyTile* cell) {
    board->clearTile(cell, 0, 0);
    board->checkFall();
    driver.step();
  }
  // Runs frames until `ball` sits in a cell; the cell, or null.
  MyTile* untilInCell(const BaseBall* ball, int maxFrames = 600) {
    driver.stepUntil([&] { return cellOf(ball) != nullptr; }, maxFrames);
    return cellOf(ball);
  }
  // Frames run until `ball` sits in a cell.
  int framesUntilInCell(const BaseBall* ball, int maxFrames = 600) {
    int frames = 0;
    while (!cellOf(ball) && frames < maxFrames) {
      driver.step();
      ++frames;
    }
    return frames;
  }
  // Scores of plain balls cleared while the combo counter is 0 (not bucket bonuses).
  int clearScores() const {
    return static_cast<int>(
        std::count_if(scores.begin(), scores.end(), [](const Score& s) { return s.score == 10; }));
  }
  static bool near(const eng::Color3B& c, const eng::Color3B& want) {
    return std::abs(c.r - want.r) <= 12 && std::abs(c.g - want.g) <= 12 &&
           std::abs(c.b - want.b) <= 12;
  }
  // A cell a flyer may land in: empty before, with a ball next to it now.
  static bool hasBallNextToIt(const MyTile* cell) { return GameRuler::checkHasNearBall(cell); }
};

TEST_F(DragonBatTest, AKnockedOutDragonBreathesThreeFireballsThenLandsMarked) {
  ASSERT_TRUE(build("[[181, 10, 20, 30, 40, 50, 10, 20, 30, 40, 50]]"));
  link();
  settle();
  eng::RefPtr<DragonBall> dragon(dragonAt(0, 0));
  ASSERT_TRUE(dragon);
  EXPECT_FALSE(dragon->getDragonArmature()->isVisible());

  // A shot of a colour that matches nothing comes to rest next to the dragon.
  fireUpInto(0, 1, 5);
  land();
  EXPECT_NE(std::find(freeBooster.calls.begin(), freeBooster.calls.end(), "keep"),
            freeBooster.calls.end());
  // Out of its cell on the board layer, flying look, counted once; its cell held for it.
  EXPECT_EQ(cellOf(dragon.get()), nullptr);
  EXPECT_EQ(dragon->getParent(), board);
  EXPECT_EQ(dragon->getInfluenceCount(), 1);
  EXPECT_TRUE(dragon->getDragonArmature()->isVisible());
  EXPECT_FALSE(dragon->getMainLook()->isVisible());
  EXPECT_EQ(tile(0, 0)->getLockCount(), 1);
  // The board was stable at once: three fireballs are in the air at three balls.
  EXPECT_EQ(dragon->getState(), DragonBall::kStateFiring);
  EXPECT_TRUE(isPending(dragon.get()));
  EXPECT_GT(board->getLockTime(), 0.6f);
  std::vector<MyTile*> targets = lockedCells();
  targets.erase(std::remove(targets.begin(), targets.end(), tile(0, 0)), targets.end());
  ASSERT_EQ(targets.size(), 3u);
  for (MyTile* t : targets) {
    ASSERT_TRUE(t->getBaseBall());
    EXPECT_EQ(t->getLockCount(), 1);
  }
  EXPECT_EQ(countNamed(board, "fly_dragon_ball_0.png"), 3);

  // Just before they strike, each target flashes with two lights.
  scores.clear();
  driver.stepSeconds(0.44);
  EXPECT_EQ(countNamed(board->getElementRoot(), "fire_ball_hit_light_0.png"), 3);
  EXPECT_EQ(countNamed(board->getElementRoot(), "fire_ball_hit_light_1.png"), 3);
  // They strike: the balls are cleared and score as cleared balls; the cells are free.
  driver.stepSeconds(0.1);
  for (MyTile* t : targets) {
    EXPECT_EQ(t->getBaseBall(), nullptr);
    EXPECT_EQ(t->getLockCount(), 0);
  }
  EXPECT_EQ(clearScores(), 3);
  EXPECT_EQ(countNamed(board, "fly_dragon_ball_0.png"), 0);
  EXPECT_EQ(countNamed(board->getElementRoot(), "huoguang_1.png"), 3);
  EXPECT_EQ(dragon->getState(), DragonBall::kStateFiring);

  // Then the dragon picks an empty cell next to a ball and flies there at 520 a second.
  driver.stepUntil([&] { return dragon->getTargetTile() != nullptr; }, 60);
  MyTile* goal = dragon->getTargetTile();
  ASSERT_TRUE(goal);
  EXPECT_EQ(tile(0, 0)->getLockCount(), goal == tile(0, 0) ? 1 : 0);
  EXPECT_EQ(goal->getLockCount(), 1);
  const eng::Vec2 start = FlyOff::worldPosOf(dragon.get());
  const eng::Vec2 end = board->getElementRoot()->convertToWorldSpace(goal->getPosInBoard());
  const float flight = start.distance(end) / 520.0f;
  EXPECT_NEAR(dragon->getRemainingTime(), flight, 1e-3f);
  // Steady speed: the share of the way covered is the share of the time gone.
  int frames = 0;
  while (dragon->getRemainingTime() > flight / 2 && frames < 600) {
    driver.step();
    ++frames;
  }
  EXPECT_NEAR(start.distance(FlyOff::worldPosOf(dragon.get())) / start.distance(end),
              1 - dragon->getRemainingTime() / flight, 0.01f);
  EXPECT_TRUE(board->getIsLock());
  frames += framesUntilInCell(dragon.get());
  EXPECT_EQ(cellOf(dragon.get()), goal);
  EXPECT_NEAR(static_cast<float>(frames) * driver.getDeltaTime(), flight,
              2 * driver.getDeltaTime());
  EXPECT_EQ(dragon->getParent(), board->getElementRoot());
  EXPECT_EQ(dragon->getPosition(), goal->getPosInBoard());
  EXPECT_TRUE(hasBallNextToIt(goal));
  EXPECT_EQ(dragon->getMainLook()->getName(), "special_ball_18_1.png");
  EXPECT_TRUE(dragon->getMainLook()->isVisible());
  EXPECT_FALSE(dragon->getDragonArmature()->isVisible());
  EXPECT_EQ(dragon->getState(), DragonBall::kStateReady);
  EXPECT_EQ(lockCount(), 0);
  EXPECT_TRUE(board->getPendingFlyers().empty());
}

TEST_F(DragonBatTest, TheSecondKnockOutLandsBlinkingAndTheThirdFliesOffTheScreen) {
  ASSERT_TRUE(build("[[181, 10, 20, 30, 40, 50, 10, 20, 30, 40, 50], [10, 20, 30, 40, 50]]"));
  settle();
  eng::RefPtr<DragonBall> dragon(dragonAt(0, 0));
  for (int knockOut = 1; knockOut <= 2; ++knockOut) {
    SCOPED_TRACE(knockOut);
    MyTile* cell = cellOf(dragon.get());
    ASSERT_TRUE(cell);
    const int before = ballCount();
    clearAndCheck(cell);
    ASSERT_TRUE(untilInCell(dragon.get()));
    EXPECT_EQ(dragon->getInfluenceCount(), knockOut);
    EXPECT_LE(ballCount(), before - 3);  // three fireballs; the dragon is back
    EXPECT_EQ(lockCount(), 0);
  }
  // Twice knocked out: red and white by turns, 0.4 s each way, for ever.
  eng::Node* look = dragon->getMainLook();
  EXPECT_EQ(look->getName(), "special_ball_18_1.png");
  for (const eng::Color3B& want : {eng::Color3B(255, 0, 0), eng::Color3B(255, 255, 255),
                                   eng::Color3B(255, 0, 0), eng::Color3B(255, 255, 255)}) {
    driver.stepSeconds(0.4);
    EXPECT_TRUE(near(look->getColor(), want));
  }

  // The third time it still breathes fire, then leaves to the right and upwards.
  scores.clear();
  const eng::Vec2 from = FlyOff::worldPosOf(dragon.get());
  clearAndCheck(cellOf(dragon.get()));
  EXPECT_EQ(dragon->getState(), DragonBall::kStateFiring);
  driver.stepSeconds(0.7);
  EXPECT_EQ(clearScores(), 3);
  EXPECT_EQ(dragon->getTargetTile(), nullptr);
  EXPECT_EQ(lockCount(), 0);
  const auto& director = eng::Director::getInstance();
  const float exitX = director.getVisibleOrigin().x + 1.2f * director.getVisibleSize().width;
  driver.stepUntil([&] { return dragon->getParent() == nullptr; }, 120);
  EXPECT_EQ(dragon->getParent(), nullptr);
  EXPECT_NEAR(dragon->getPositionX(), exitX, 1.0f);
  EXPECT_NEAR(dragon->getPositionY(), from.y + 208, 1.0f);
  EXPECT_TRUE(board->getPendingFlyers().empty());
}

TEST_F(DragonBatTest, ADragonThatLosesItsHoldFiresNothingAndLeavesAtOnce) {
  // The dragon hangs from the two colour-1 balls; the shot sticks to the top at column 2.
  ASSERT_TRUE(build("[[10, 10, 0, 30, 40, 50], [181]]"));
  settle();
  eng::RefPtr<DragonBall> dragon(dragonAt(0, 1));
  fireUpInto(2, 0, 1);
  land();
  EXPECT_EQ(ballAt(0, 0), nullptr);
  EXPECT_EQ(cellOf(dragon.get()), nullptr);
  EXPECT_FALSE(dragon->getIsShooting());
  EXPECT_EQ(dragon->getInfluenceCount(), 4);
  EXPECT_EQ(dragon->getState(), DragonBall::kStateReady);
  EXPECT_EQ(lockCount(), 0);  // its old cell is free again
  EXPECT_FALSE(everFell(dragon.get()));
  driver.stepUntil([&] { return dragon->getParent() == nullptr; }, 240);
  EXPECT_EQ(dragon->getParent(), nullptr);
  // No fireball: the three balls it could have burnt are still there.
  EXPECT_TRUE(ballAt(3, 0) && ballAt(4, 0) && ballAt(5, 0));
  EXPECT_EQ(scores.size(), 3u);
}

TEST_F(DragonBatTest, WithNothingToBurnTheDragonFliesStraightAway) {
  ASSERT_TRUE(build("[[151, 181, 161, 0, 151]]"));
  settle();
  eng::RefPtr<DragonBall> dragon(dragonAt(1, 0));
  clearAndCheck(tile(1, 0));
  EXPECT_EQ(dragon->getState(), DragonBall::kStateReady);
  ASSERT_NE(dragon->getTargetTile(), nullptr);
  EXPECT_LT(board->getLockTime(), 0.1f);  // no 0.7 s wait for fireballs
  EXPECT_EQ(countNamed(board, "fly_dragon_ball_0.png"), 0);
  MyTile* landed = untilInCell(dragon.get());
  ASSERT_TRUE(landed);
  EXPECT_EQ(dragon->getMainLook()->getName(), "special_ball_18_1.png");
  EXPECT_EQ(ballAt(0, 0)->getBallType(), BallType::WheelClockwise);
  EXPECT_EQ(ballAt(2, 0)->getBallType(), BallType::WheelCounter);
  EXPECT_EQ(ballAt(4, 0)->getBallType(), BallType::WheelClockwise);
  EXPECT_EQ(lockCount(), 0);
}

TEST_F(DragonBatTest, AFireballKnocksOutAnotherDragonAndSparesTheFlashOnDragonsAndParts) {
  // The only balls a fireball may aim at: the second dragon and a part of a bomb creator.
  ASSERT_TRUE(build("[[181, 151, 181, 161, 261, 151]]"));
  settle();
  eng::RefPtr<DragonBall> first(dragonAt(0, 0));
  eng::RefPtr<DragonBall> second(dragonAt(2, 0));
  eng::RefPtr<PartOwner> owner(new PartOwner);
  owner->autorelease();
  ballAt(4, 0)->setBaseExtraBall(owner.get());

  clearAndCheck(tile(0, 0));
  EXPECT_EQ(tile(2, 0)->getLockCount(), 1);
  EXPECT_EQ(tile(4, 0)->getLockCount(), 1);
  EXPECT_EQ(countNamed(board, "fly_dragon_ball_0.png"), 2);  // the third attempt found none
  driver.stepSeconds(0.45);
  EXPECT_EQ(countNamed(board->getElementRoot(), "fire_ball_hit_light_0.png"), 0);
  EXPECT_FLOAT_EQ(second->getScale(), 1.0f);
  driver.stepSeconds(0.1);
  EXPECT_EQ(owner->cleared, 1);
  EXPECT_EQ(ballAt(4, 0), nullptr);
  // Struck, the second dragon is out of its cell and waits with the first.
  EXPECT_EQ(cellOf(second.get()), nullptr);
  EXPECT_EQ(second->getInfluenceCount(), 1);
  EXPECT_TRUE(isPending(second.get()));

  MyTile* a = untilInCell(first.get());
  MyTile* b = untilInCell(second.get());
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(second->getMainLook()->getName(), "special_ball_18_1.png");
  EXPECT_EQ(lockCount(), 0);
}

TEST_F(DragonBatTest, ACellFilledWhileTheDragonIsOnItsWayIsNotTaken) {
  ASSERT_TRUE(build("[[151, 181, 161, 0, 151]]"));
  settle();
  eng::RefPtr<DragonBall> dragon(dragonAt(1, 0));
  clearAndCheck(tile(1, 0));
  MyTile* goal = dragon->getTargetTile();
  ASSERT_TRUE(goal);
  BaseBall* filler = BaseBall::create(BallType::Normal);
  filler->setColorType(2);
  board->addElementToLayout(filler, 1);
  filler->setPosition(goal->getPosInBoard());
  goal->setBaseBall(filler);

  MyTile* landed = untilInCell(dragon.get());
  ASSERT_TRUE(landed);
  EXPECT_NE(landed, goal);
  EXPECT_EQ(goal->getBaseBall(), filler);
  EXPECT_EQ(lockCount(), 0);
}

TEST_F(DragonBatTest, ABatCarriesItsLooseBallToAnEmptyCellInsteadOfLettingItFall) {
  ASSERT_TRUE(build("[[10, 10, 0, 30, 40, 50], [50]]", 2, ", \"tile_buff\": [[], [2]]"));
  settle();
  eng::RefPtr<BaseBall> ball(ballAt(0, 1));
  BatBuff* bat = batOf(ball.get());
  ASSERT_TRUE(bat);
  fireUpInto(2, 0, 1);
  land();
  // The match took its hold away: the bat flaps and takes it up at once.
  EXPECT_EQ(sound.count("bat_flapping.mp3"), 1);
  EXPECT_EQ(cellOf(ball.get()), nullptr);
  EXPECT_EQ(ball->getParent(), board);
  EXPECT_FALSE(everFell(ball.get()));
  EXPECT_TRUE(bat->getIsFlying());
  EXPECT_EQ(ArmatureHelper::getPlayingIndex(bat->getBatArmature()), 2);
  MyTile* goal = bat->getTargetTile();
  ASSERT_TRUE(goal);
  EXPECT_EQ(goal->getLockCount(), 1);
  EXPECT_EQ(tile(0, 1)->getLockCount(), 0);  // let go once it picked a target

  // Fast at first, slow at the end: the way left is the square of the share of time left.
  const eng::Vec2 start = FlyOff::worldPosOf(ball.get());
  const eng::Vec2 end = board->getElementRoot()->convertToWorldSpace(goal->getPosInBoard());
  const float flight = start.distance(end) / 520.0f;
  EXPECT_NEAR(bat->getRemainingTime(), flight, 1e-3f);
  driver.stepUntil([&] { return bat->getRemainingTime() <= flight / 2; }, 600);
  const float share = bat->getRemainingTime() / flight;
  EXPECT_NEAR(end.distance(FlyOff::worldPosOf(ball.get())) / start.distance(end), share * share,
              0.01f);

  ASSERT_EQ(untilInCell(ball.get()), goal);
  EXPECT_EQ(ball->getParent(), board->getElementRoot());
  EXPECT_EQ(ball->getBuffType(), BuffType::Bat);
  EXPECT_EQ(ball->getBallBuff(), bat);
  EXPECT_FALSE(bat->getIsFlying());
  EXPECT_EQ(ArmatureHelper::getPlayingIndex(bat->getBatArmature()), 0);
  EXPECT_TRUE(hasBallNextToIt(goal));
  EXPECT_FALSE(everFell(ball.get()));
  EXPECT_EQ(lockCount(), 0);
  EXPECT_EQ(scores.size(), 3u);  // the carried ball scores nothing
}

TEST_F(DragonBatTest, ABatWithNowhereToGoLeavesWithItsBall) {
  ASSERT_TRUE(build("[[10, 10], [50]]", 2, ", \"tile_buff\": [[], [2]]"));
  settle();
  eng::RefPtr<BaseBall> ball(ballAt(0, 1));
  BatBuff* bat = batOf(ball.get());
  fireUpInto(2, 0, 1);
  land();
  // Nothing is left on the board to sit next to.
  EXPECT_EQ(ballCount(), 0);
  EXPECT_EQ(bat->getTargetTile(), nullptr);
  EXPECT_EQ(tile(0, 1)->getLockCount(), 1);
  const eng::Vec2 from = FlyOff::worldPosOf(ball.get());
  // It keeps trying for 0.15 s, holding the cell it lost, then gives up.
  driver.stepSeconds(0.1);
  EXPECT_EQ(tile(0, 1)->getLockCount(), 1);
  EXPECT_EQ(ball->getParent(), board);
  driver.stepSeconds(0.1);
  EXPECT_EQ(lockCount(), 0);
  driver.stepUntil([&] { return ball->getParent() == nullptr; }, 300);
  EXPECT_EQ(ball->getParent(), nullptr);
  EXPECT_NEAR(ball->getPositionY(), from.y + 208, 1.0f);
  EXPECT_FALSE(everFell(ball.get()));
  EXPECT_EQ(scores.size(), 3u);
}

TEST_F(DragonBatTest, ABatOnAMatchedBallFliesOffAloneAndTheBallClears) {
  ASSERT_TRUE(build("[[10, 10, 0, 20]]", 2, ", \"tile_buff\": [[2]]"));
  settle();
  eng::RefPtr<BaseBall> ball(ballAt(0, 0));
  eng::RefPtr<BatBuff> bat(batOf(ball.get()));
  fireUpInto(2, 0, 1);
  land();
  EXPECT_EQ(sound.count("bat_flapping.mp3"), 1);
  EXPECT_EQ(ball->getBallBuff(), nullptr);
  EXPECT_EQ(bat->getParent(), board);
  EXPECT_EQ(bat->getLocalZOrder(), 4);
  EXPECT_TRUE(bat->getIsFlying());
  EXPECT_EQ(ArmatureHelper::getPlayingIndex(bat->getBatArmature()), 2);
  driver.stepSeconds(0.5);
  EXPECT_EQ(scores.size(), 3u);  // the ball itself cleared as usual
  EXPECT_EQ(ballAt(0, 0), nullptr);
  const auto& director = eng::Director::getInstance();
  const float exitX = director.getVisibleOrigin().x + 1.2f * director.getVisibleSize().width;
  driver.stepUntil([&] { return bat->getParent() == nullptr; }, 300);
  EXPECT_EQ(bat->getParent(), nullptr);
  EXPECT_NEAR(bat->getPositionX(), exitX, 1.0f);
}

TEST_F(DragonBatTest, AWonGameOrAMissingClusterSendsTheCarryingBatAwayWithItsBall) {
  for (const bool won : {true, false}) {
    SCOPED_TRACE(won ? "won" : "no cluster");
    // The witch is firm: after the win sweep there are still cells next to it to fly to.
    ASSERT_TRUE(
        build("[[10, 10, 0, 30, 40, 50], [50, 0, 0, 0, 71]]", 2, ", \"tile_buff\": [[], [2]]"));
    link();
    board->setPlayScene(&playScene);
    settle();
    eng::RefPtr<BaseBall> ball(ballAt(0, 1));
    playScene.complete = won;
    fireUpInto(2, 0, 1);
    land();
    EXPECT_EQ(GameRuler::isGameSuccess(board->getGameState()), won);
    ASSERT_EQ(ball->getParent(), board);
    ASSERT_NE(batOf(ball.get())->getTargetTile(), nullptr);
    if (!won) board->setHasRoot(false);
    driver.stepUntil([&] { return ball->getParent() == nullptr || cellOf(ball.get()); }, 300);
    EXPECT_EQ(ball->getParent(), nullptr);
    EXPECT_NE(ballAt(4, 1), nullptr);
    EXPECT_EQ(lockCount(), 0);
    EXPECT_FALSE(everFell(ball.get()));
  }
}

TEST_F(DragonBatTest, TwoBatsKnockedLooseTogetherNeverAimAtOneCell) {
  ASSERT_TRUE(build("[[10, 10, 10, 0, 30, 40, 50], [50, 50]]", 2, ", \"tile_buff\": [[], [2, 2]]"));
  settle();
  eng::RefPtr<BaseBall> a(ballAt(0, 1));
  eng::RefPtr<BaseBall> b(ballAt(1, 1));
  fireUpInto(3, 0, 1);
  land();
  EXPECT_EQ(sound.count("bat_flapping.mp3"), 2);
  MyTile* goalA = batOf(a.get())->getTargetTile();
  MyTile* goalB = batOf(b.get())->getTargetTile();
  ASSERT_TRUE(goalA && goalB);
  EXPECT_NE(goalA, goalB);
  EXPECT_EQ(goalA->getLockCount(), 1);
  EXPECT_EQ(goalB->getLockCount(), 1);
  MyTile* inA = untilInCell(a.get());
  MyTile* inB = untilInCell(b.get());
  ASSERT_TRUE(inA && inB);
  EXPECT_NE(inA, inB);
  EXPECT_EQ(lockCount(), 0);
}

}  // namespace
}  // namespace game
