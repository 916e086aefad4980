#include "game/board/ConfigNumber.h"

#include <gtest/gtest.h>

#include <set>

#include "GameTestSupport.h"
#include "engine/base/Random.h"
#include "game/board/GameRuler.h"

namespace game {
namespace {

using Form = DecodedCell::Form;

struct ConfigCase {
  int32_t number;
  bool hasBall;
  Form form;
  BallType kind;
  std::set<ColorType> colors;  // every colour the decoded cell may have
  int32_t count;
  bool messageBox;
};

std::ostream& operator<<(std::ostream& os, const ConfigCase& c) {
  return os << c.number;
}

class ConfigNumberTable : public testing::TestWithParam<ConfigCase> {};

TEST_P(ConfigNumberTable, DecodesTheCell) {
  const ConfigCase& c = GetParam();
  std::set<ColorType> seen;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    eng::Random::global().seed(seed);
    gametest::LogCapture log;
    std::optional<DecodedCell> cell = decodeConfigNumber(c.number);

    auto boxes = log.withTag("MessageBox");
    if (c.messageBox) {
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_NE(boxes[0].message.find("config not end with 0 or 1"), std::string::npos);
    } else {
      EXPECT_TRUE(boxes.empty());
    }
    ASSERT_EQ(cell.has_value(), c.hasBall);
    if (!cell) continue;
    EXPECT_EQ(cell->form, c.form);
    EXPECT_EQ(cell->kind, c.kind);
    EXPECT_EQ(cell->count, c.count);
    ASSERT_TRUE(c.colors.count(cell->color)) << "colour " << cell->color;
    seen.insert(cell->color);
  }
  // Where several colours are possible, each of them turns up.
  if (c.hasBall) {
    EXPECT_EQ(seen, c.colors);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cells, ConfigNumberTable,
    testing::Values(ConfigCase{0, false, Form::Plain, BallType::Normal, {}, 0, false},
                    ConfigCase{10, true, Form::Plain, BallType::Normal, {1}, 0, false},
                    ConfigCase{50, true, Form::Plain, BallType::Normal, {5}, 0, false},
                    ConfigCase{90, true, Form::Plain, BallType::Normal, {9}, 0, false},
                    ConfigCase{120, true, Form::Plain, BallType::Normal, {1, 2}, 0, false},
                    ConfigCase{1240, true, Form::Plain, BallType::Normal, {1, 2, 4}, 0, false},
                    ConfigCase{1, true, Form::Kind, BallType::Normal, {0}, 0, false},
                    ConfigCase{11, true, Form::Kind, BallType::RootRescue, {0}, 0, false},
                    ConfigCase{81, true, Form::Kind, BallType::LineClearer, {0}, 0, false},
                    ConfigCase{91, true, Form::Kind, BallType::BlackHole, {0}, 0, false},
                    ConfigCase{181, true, Form::Kind, BallType::Dragon, {0}, 0, false},
                    ConfigCase{351, true, Form::Kind, BallType::FreeBoosterBall, {0}, 0, false},
                    ConfigCase{22, true, Form::DoubleColor, BallType::DoubleColor, {0}, 0, false},
                    ConfigCase{992, true, Form::DoubleColor, BallType::DoubleColor, {0}, 0, false},
                    ConfigCase{73, true, Form::Vortex, BallType::Vortex, {0}, 7, false},
                    ConfigCase{53, true, Form::Vortex, BallType::Vortex, {0}, 5, false},
                    ConfigCase{15, false, Form::Plain, BallType::Normal, {}, 0, true},
                    ConfigCase{19, false, Form::Plain, BallType::Normal, {}, 0, true},
                    ConfigCase{-10, false, Form::Plain, BallType::Normal, {}, 0, true},
                    ConfigCase{-11, false, Form::Plain, BallType::Normal, {}, 0, true}));

TEST(ConfigNumber, KindOfANumberReadsOnlyNumbersEndingInOne) {
  EXPECT_EQ(GameRuler::getBallTypeWithNumber(71), BallType::Witch);
  EXPECT_EQ(GameRuler::getBallTypeWithNumber(70), BallType::Normal);
  EXPECT_EQ(GameRuler::getBallTypeWithNumber(261), BallType::BombCreator);
  EXPECT_EQ(GameRuler::getBallTypeWithNumber(263), BallType::Normal);
  EXPECT_EQ(GameRuler::getBallTypeWithNumber(0), BallType::Normal);
}

TEST(ConfigNumber, DigitColourIsDrawnByPosition) {
  EXPECT_EQ(getColorTypeByNum(0), 0);
  EXPECT_EQ(getColorTypeByNum(-13), -3);
  eng::Random::global().seed(5);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(getColorTypeByNum(4), 4);

  // 112: two of three positions hold a 1.
  int ones = 0;
  const int draws = 6000;
  for (int i = 0; i < draws; ++i) {
    ColorType c = getColorTypeByNum(112);
    ASSERT_TRUE(c == 1 || c == 2);
    ones += c == 1;
  }
  EXPECT_NEAR(static_cast<double>(ones) / draws, 2.0 / 3.0, 0.03);
}

TEST(ConfigNumber, DigitColourIsOneDrawModuloTheDigitCount) {
  // The draw is the shared generator's value modulo the digit count, positions read from
  // the highest digit, so a seed reproduces a board.
  eng::Random expected(77);
  eng::Random::global().seed(77);
  const ColorType digits[] = {1, 3, 5};
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(getColorTypeByNum(135), digits[expected.next() % 3]);
  }
}

}  // namespace
}  // namespace game
