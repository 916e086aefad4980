// The colours on the board: what marks them, how they are written as one number, and how a
// ball of a colour that has gone takes a new one.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/EngineFixture.h"
#include "engine/base/Random.h"
#include "game/balls/BaseBall.h"
#include "game/balls/BaseExtraBall.h"
#include "game/shooter/ColorCollector.h"

namespace game {
namespace {

class FakeExtraBall : public BaseExtraBall {
 public:
  FakeExtraBall(BallType kind, ColorType color) : kind_(kind), color_(color) {}
  BallType getBallType() const override { return kind_; }
  ColorType getColorType() const override { return color_; }
  BaseBall* fall(BaseBall*) override { return nullptr; }
  BaseBall* disappear(BaseBall*) override { return nullptr; }

 private:
  BallType kind_;
  ColorType color_;
};

class ColorCollectorTest : public EngineTest {
 protected:
  BaseBall* plain(ColorType c) {
    BaseBall* ball = BaseBall::create(BallType::Normal);
    ball->setColorType(c);
    keep.push_back(ball);
    return ball;
  }
  BaseBall* ofKind(BallType kind) {
    BaseBall* ball = BaseBall::create(kind);
    keep.push_back(ball);
    return ball;
  }
  // GoogleTest builds a new fixture for each test, so no marks carry over between tests.
  eng::RefPtr<ColorCollector> collector{ColorCollector::create()};
  // Holds a reference to each ball the helpers make, keeping their raw pointers valid for the
  // whole test.
  std::vector<eng::RefPtr<BaseBall>> keep;
};

TEST_F(ColorCollectorTest, ColoursOneToFiveAreMarkedAndWrittenInIncreasingOrder) {
  EXPECT_TRUE(collector->getCollectColor().empty());
  EXPECT_EQ(collector->getColorNum(), 1);  // none present
  // 0, 6 and 9 lie outside one to five and leave no mark, and the second 2 adds nothing.
  for (ColorType c : {5, 2, 0, 4, 6, 9, 2}) collector->collectColor(plain(c));
  collector->collectColor(nullptr);
  EXPECT_EQ(collector->getCollectColor(), (std::vector<ColorType>{2, 4, 5}));
  // One decimal digit per colour, lowest first: 2, 4, 5 gives 245.
  EXPECT_EQ(collector->getColorNum(), 245);
  collector->clearState();
  EXPECT_EQ(collector->getColorNum(), 1);
}

TEST_F(ColorCollectorTest, ADoubleColourBallMarksBothAndAWitchPartTheWitchsColour) {
  eng::Random::global().seed(3);
  BaseBall* twoColours = ofKind(BallType::DoubleColor);
  const std::vector<ColorType> its = twoColours->getColors();
  ASSERT_EQ(its.size(), 2u);
  collector->collectColor(twoColours);
  // The collector reports each colour once in rising order, so the ball's pair is sorted and a
  // repeat dropped: {4, 4} would become {4}.
  std::vector<ColorType> expected = its;
  std::sort(expected.begin(), expected.end());
  expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
  EXPECT_EQ(collector->getCollectColor(), expected);

  collector->clearState();
  FakeExtraBall witch(BallType::Witch, 3);
  // Colour 4 must stay out of the result, showing that only the witch part looks to its extra
  // ball.
  FakeExtraBall animal(BallType::Animal3, 4);
  BaseBall* witchPart = ofKind(BallType::Witch);
  witchPart->setBaseExtraBall(&witch);
  BaseBall* animalPart = ofKind(BallType::Animal3);
  animalPart->setBaseExtraBall(&animal);
  collector->collectColor(witchPart);
  collector->collectColor(animalPart);  // marks its own colour, which is none
  EXPECT_EQ(collector->getCollectColor(), std::vector<ColorType>{3});
}

TEST_F(ColorCollectorTest, ABallOfAGoneColourTakesOneOfThePresentColours) {
  eng::Random::global().seed(5);
  collector->collectColor(plain(2));
  collector->collectColor(plain(5));
  std::set<ColorType> taken;
  // Both colours must turn up, so one draw is not enough; the fixed seed makes the 40 draws
  // repeatable.
  for (int i = 0; i < 40; ++i) {
    BaseBall* ball = plain(3);
    collector->changeBallColor(ball);
    taken.insert(ball->getColorType());
  }
  EXPECT_EQ(taken, (std::set<ColorType>{2, 5}));

  BaseBall* present = plain(5);
  collector->changeBallColor(present);
  EXPECT_EQ(present->getColorType(), 5);
  BaseBall* colourless = ofKind(BallType::FireBall);
  collector->changeBallColor(colourless);
  EXPECT_EQ(colourless->getColorType(), kColorNone);

  collector->clearState();  // nothing present: every ball keeps its colour
  BaseBall* alone = plain(3);
  collector->changeBallColor(alone);
  EXPECT_EQ(alone->getColorType(), 3);
}

}  // namespace
}  // namespace game
