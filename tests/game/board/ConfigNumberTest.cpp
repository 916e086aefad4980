/*
 * Checks how a level cell's config number becomes a ball. A table drives
 * createBallWithConfigNumber() through many seeds and compares kind, colours, count and error box;
 * the later tests look at refusal, kind lookup and the colour draw on their own. Colours are drawn
 * from one global generator, so it is seeded before a test relies on which ones appear.
 */
#include <gtest/gtest.h>

#include <set>

#include "GameTestSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "game/balls/BaseBall.h"
#include "game/board/GameRuler.h"

namespace game {
namespace {

// One number and what it must give. With hasBall false, kind, colors and count are not compared.
struct ConfigCase {
  int32_t number;
  bool hasBall;
  BallType kind;
  std::set<ColorType> colors;  // every colour the ball may have
  int32_t count;
  bool messageBox;
};

std::ostream& operator<<(std::ostream& os, const ConfigCase& c) {
  return os << c.number;
}

class ConfigNumberTable : public testing::TestWithParam<ConfigCase> {
 protected:
  // No frame loop runs in this fixture, so the pool holding the created balls is emptied by hand.
  void TearDown() override { eng::AutoreleasePool::getInstance().drain(); }
};

TEST_P(ConfigNumberTable, MakesTheCellsBall) {
  const ConfigCase& c = GetParam();
  std::set<ColorType> seen;
  // Sixty fixed seeds keep the run repeatable and give each colour ample chance: with three
  // digits, a given one stays undrawn with odds of about (2/3)^60.
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    eng::Random::global().seed(seed);
    gametest::LogCapture log;
    BaseBall* ball = GameRuler::createBallWithConfigNumber(c.number);

    auto boxes = log.withTag("MessageBox");
    if (c.messageBox) {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_NE(boxes[0].message.find("config not end with 0 or 1"), std::string::npos);
    } else {
      EXPECT_TRUE(boxes.empty());
    }
    ASSERT_EQ(ball != nullptr, c.hasBall);
    if (!ball) continue;
    EXPECT_EQ(ball->getBallType(), c.kind);
    EXPECT_EQ(ball->getInfluenceCount(), c.count);
    EXPECT_EQ(ball->getMainLook(), nullptr);  // looks are built when shown
    ASSERT_TRUE(c.colors.count(ball->getColorType())) << "colour " << ball->getColorType();
    seen.insert(ball->getColorType());
    EXPECT_EQ(ball->getColors().size(), c.kind == BallType::DoubleColor ? 2u : 0u);
  }
  // Where several colours are possible, each of them turns up.
  if (c.hasBall) {
    EXPECT_EQ(seen, c.colors);
  }
}

// The last digit picks the reading. 1240 ends in 0, so a colour is drawn from 124; 181 ends in 1
// and names a kind, the dragon; 22 gives two colours; 73 gives a vortex with count 7. A lone 1 is
// colour 1, not a kind. Endings such as 5 and 9, and the negative numbers here, give no ball and
// an error box.
INSTANTIATE_TEST_SUITE_P(
    Cells, ConfigNumberTable,
    testing::Values(ConfigCase{0, false, BallType::Normal, {}, 0, false},
                    ConfigCase{10, true, BallType::Normal, {1}, 0, false},
                    ConfigCase{50, true, BallType::Normal, {5}, 0, false},
                    ConfigCase{90, true, BallType::Normal, {9}, 0, false},
                    ConfigCase{120, true, BallType::Normal, {1, 2}, 0, false},
                    ConfigCase{1240, true, BallType::Normal, {1, 2, 4}, 0, false},
                    ConfigCase{1, true, BallType::Normal, {1}, 0, false},
                    ConfigCase{11, true, BallType::RootRescue, {0}, 0, false},
                    ConfigCase{81, true, BallType::LineClearer, {0}, 0, false},
                    ConfigCase{91, true, BallType::BlackHole, {0}, 0, false},
                    ConfigCase{141, true, BallType::Mud, {6}, 0, false},
                    ConfigCase{181, true, BallType::Dragon, {0}, 0, false},
                    ConfigCase{351, true, BallType::FreeBoosterBall, {0}, 0, false},
                    ConfigCase{22, true, BallType::DoubleColor, {0}, 0, false},
                    ConfigCase{992, true, BallType::DoubleColor, {0}, 0, false},
                    ConfigCase{191, true, BallType::Vortex, {0}, 3, false},
                    ConfigCase{73, true, BallType::Vortex, {0}, 7, false},
                    ConfigCase{53, true, BallType::Vortex, {0}, 5, false},
                    ConfigCase{15, false, BallType::Normal, {}, 0, true},
                    ConfigCase{19, false, BallType::Normal, {}, 0, true},
                    ConfigCase{-10, false, BallType::Normal, {}, 0, true},
                    ConfigCase{-11, false, BallType::Normal, {}, 0, true}));

TEST(ConfigNumber, KindsBeyondTheLastAreRefusedWithALogLine) {
  gametest::LogCapture log;
  // 361 ends in 1, so it raises no error box; its kind, 36, is refused under another log tag. 351
  // is still accepted in the table.
  EXPECT_EQ(GameRuler::createBallWithConfigNumber(361), nullptr);
  EXPECT_EQ(log.withTag("BaseBall").size(), 1u);
  EXPECT_TRUE(log.withTag("MessageBox").empty());
}

TEST(ConfigNumber, KindOfANumberReadsOnlyNumbersEndingInOne) {
  EXPECT_EQ(GameRuler::getBallTypeWithNumber(71), BallType::Witch);
  EXPECT_EQ(GameRuler::getBallTypeWithNumber(70), BallType::Normal);
  EXPECT_EQ(GameRuler::getBallTypeWithNumber(261), BallType::BombCreator);
  // 263 reads as Normal here, although createBallWithConfigNumber() turns 53 and 73 into vortices.
  EXPECT_EQ(GameRuler::getBallTypeWithNumber(263), BallType::Normal);
  EXPECT_EQ(GameRuler::getBallTypeWithNumber(0), BallType::Normal);
}

TEST(ConfigNumber, DigitColourIsDrawnByPosition) {
  EXPECT_EQ(BaseBall::getColorTypeByNum(0), 0);
  // A negative number gives its last digit with the sign kept, as the C++ remainder does: -13 % 10
  // is -3.
  EXPECT_EQ(BaseBall::getColorTypeByNum(-13), -3);
  eng::Random::global().seed(5);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(BaseBall::getColorTypeByNum(4), 4);

  // 112: two of three positions hold a 1; 1212: half of them.
  const int draws = 6000;
  for (auto [number, share] : {std::pair{112, 2.0 / 3.0}, std::pair{1212, 0.5}}) {
    int ones = 0;
    for (int i = 0; i < draws; ++i) {
      ColorType c = BaseBall::getColorTypeByNum(number);
      ASSERT_TRUE(c == 1 || c == 2);
      ones += c == 1;
    }
    // With 6000 draws the standard error is about 0.006, so 0.03 leaves wide room.
    EXPECT_NEAR(static_cast<double>(ones) / draws, share, 0.03) << number;
  }
}

TEST(ConfigNumber, DigitColourIsOneDrawModuloTheDigitCount) {
  // The draw is the shared generator's value modulo the digit count, positions read from
  // the highest digit, so a seed reproduces a board.
  eng::Random expected(77);
  eng::Random::global().seed(77);
  const ColorType digits[] = {1, 3, 5};
  for (int i = 0; i < 20; ++i) {
    // The twin generator advances once per call, so an extra draw inside getColorTypeByNum() would
    // put the two out of step.
    EXPECT_EQ(BaseBall::getColorTypeByNum(135), digits[expected.next() % 3]);
  }
  eng::Random::global().seed(77);
  BaseBall* ball = BaseBall::createWithNum(135);
  eng::Random first(77);
  EXPECT_EQ(ball->getColorType(), digits[first.next() % 3]);
  eng::AutoreleasePool::getInstance().drain();
}

}  // namespace
}  // namespace game
