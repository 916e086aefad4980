// The aim guide's dots: spacing and crawl, the 1500-unit budget and the short stub past the
// first bounce, the long line, pooling and the dots' colour.

#include <cmath>
#include <numbers>

#include "GuideFixture.h"
#include "ShooterFixture.h"

namespace game {
namespace {

using gametest::GuideTest;
using gametest::ShooterTest;

// World positions of the visible dots, in their order.
std::vector<eng::Vec2> visibleDots(const GuideBall* guide) {
  std::vector<eng::Vec2> out;
  for (eng::Node* dot : guide->getDots()) {
    if (dot->isVisible()) out.push_back(guide->convertToWorldSpace(dot->getPosition()));
  }
  return out;
}

// How far `p` lies along the path `points`, measured to the nearest point of its segments.
double alongPath(const std::vector<eng::Vec2>& points, eng::Vec2 p) {
  double best = 1e9, bestAlong = 0, walked = 0;
  for (size_t i = 1; i < points.size(); ++i) {
    const eng::Vec2 a = points[i - 1], b = points[i];
    const double len = a.distance(b);
    const eng::Vec2 u = (b - a).normalized();
    const double t = std::clamp(static_cast<double>((p - a).x * u.x + (p - a).y * u.y), 0.0, len);
    const eng::Vec2 foot = a + u * static_cast<float>(t);
    if (foot.distance(p) < best) {
      best = foot.distance(p);
      bestAlong = walked + t;
    }
    walked += len;
  }
  EXPECT_LT(best, 1e-2) << "a dot off the path";
  return bestAlong;
}

double pathLength(const std::vector<eng::Vec2>& points) {
  double total = 0;
  for (size_t i = 1; i < points.size(); ++i) total += points[i - 1].distance(points[i]);
  return total;
}

TEST_F(GuideTest, DotsSit80ApartCrawlingWithThePhaseAndStopAfter1500UnitsUnlessIgnored) {
  // Started low, a straight-up aim has a first segment longer than the budget.
  ASSERT_TRUE(prepare("[[10]]", false, {768, 100}));
  for (bool ignore : {false, true}) {
    SCOPED_TRACE(ignore ? "long line" : "short line");
    guide->setIsIgnoreLength(ignore);
    const auto path = trace({0, 1});
    ASSERT_EQ(path.size(), 2u);
    const double length = pathLength(path);
    ASSERT_GT(length, 1600);
    guide->showLine(2, BallType::Normal);
    driver.step();

    const double phase = guide->getPhase();
    EXPECT_GE(phase, 0);
    EXPECT_LT(phase, GuideBall::kPhasePeriod);
    const auto dots = visibleDots(guide);
    ASSERT_GE(dots.size(), 2u);
    EXPECT_NEAR(alongPath(path, dots.front()), phase * 145.6, 1e-2);
    for (size_t k = 1; k < dots.size(); ++k) EXPECT_NEAR(dots[k].distance(dots[k - 1]), 80, 1e-2);
    const double last = alongPath(path, dots.back());
    if (ignore) {
      EXPECT_GT(last, length - 80);  // all the way
    } else {
      // The dot that overdraws the budget is the last one shown.
      EXPECT_GE(last, 1500 - 1e-2);
      EXPECT_LT(last, 1580);
    }
    guide->hideLine();
  }
}

TEST_F(GuideTest, DotsAdvance145Point6UnitsASecondAndWrapEveryDotSpacing) {
  ASSERT_TRUE(prepare("[[10]]"));
  trace({0, 1});
  guide->showLine(1, BallType::Normal);
  driver.step();
  const double firstPhase = guide->getPhase();
  const eng::Vec2 firstDot = visibleDots(guide).front();
  driver.step(3);
  EXPECT_NEAR(guide->getPhase() - firstPhase, 3 * driver.getDeltaTime(), 1e-5);
  EXPECT_NEAR(visibleDots(guide).front().distance(firstDot), 3 * driver.getDeltaTime() * 145.6,
              1e-2);
  for (int i = 0; i < 120; ++i) {
    driver.step();
    ASSERT_LT(guide->getPhase(), GuideBall::kPhasePeriod);
    ASSERT_LT(visibleDots(guide).front().distance(guide->getLogedPos().front()), 80.0f);
  }
}

TEST_F(GuideTest, PastTheFirstBounceTheShortLineShowsAStubAndTheLongLineEverything) {
  ASSERT_TRUE(prepare("[[10]]", true));  // bounces off the right wall, then the top
  const eng::Vec2 d = {0.5f, 0.8660254f};
  for (bool ignore : {false, true}) {
    SCOPED_TRACE(ignore ? "long line" : "short line");
    guide->setIsIgnoreLength(ignore);
    const auto path = trace(d);
    ASSERT_GE(path.size(), 4u);
    guide->showLine(2, BallType::Normal);
    driver.step();
    const auto dots = visibleDots(guide);
    const double corner = path[0].distance(path[1]);
    const double last = alongPath(path, dots.back());
    if (ignore) {
      EXPECT_GT(last, pathLength(path) - 80);
    } else {
      // Past the corner a budget of 50: at most one dot within it and the one that overdraws.
      int past = 0;
      for (const eng::Vec2& p : dots) past += alongPath(path, p) > corner ? 1 : 0;
      EXPECT_GE(past, 1);
      EXPECT_LE(past, 2);
      EXPECT_LT(last, corner + 50 + 80);
    }
    guide->hideLine();
  }
}

TEST_F(GuideTest, DotsArePooledAndHiddenWithTheLine) {
  ASSERT_TRUE(prepare("[[10]]"));
  trace({0, 1});
  guide->showLine(1, BallType::Normal);
  driver.step();
  const size_t made = guide->getDots().size();
  ASSERT_GT(made, 10u);
  const auto shown = visibleDots(guide).size();
  for (int i = 0; i < 30; ++i) {
    trace({0, 1});
    driver.step();
  }
  EXPECT_LE(guide->getDots().size(), made + 1);
  guide->hideLine();
  EXPECT_FALSE(guide->getIsShowing());
  EXPECT_TRUE(visibleDots(guide).empty());
  EXPECT_EQ(guide->getLogedPos(), std::vector<eng::Vec2>{kLauncher});
  driver.step();
  EXPECT_TRUE(visibleDots(guide).empty());  // nothing is drawn while hidden
  trace({0, 1});
  guide->showLine(1, BallType::Normal);
  driver.step();
  EXPECT_LE(guide->getDots().size(), made + 1);
  EXPECT_NEAR(static_cast<double>(visibleDots(guide).size()), static_cast<double>(shown), 1);
}

TEST_F(GuideTest, DotsTakeTheColourOfTheBallWhenTheLineIsShownAndKeepItWhileShowing) {
  ASSERT_TRUE(prepare("[[10]]"));
  trace({0, 1});
  guide->showLine(3, BallType::Normal);
  driver.step();
  ASSERT_FALSE(guide->getDots().empty());
  for (eng::Node* dot : guide->getDots()) EXPECT_EQ(dot->getName(), "guide_ball_3.png");
  guide->showLine(4, BallType::Normal);
  EXPECT_EQ(guide->getDots().front()->getName(), "guide_ball_3.png");
  guide->hideLine();
  // A booster ball has colour 0 and gets the colourless dots; existing dots change too.
  guide->showLine(kColorNone, BallType::FireBall);
  for (eng::Node* dot : guide->getDots()) EXPECT_EQ(dot->getName(), "guide_ball_0.png");
  EXPECT_EQ(GuideBall::getGuideNodeNameByColor(5, BallType::BombBall), "guide_ball_5.png");
}

TEST_F(ShooterTest, RecolouringTheHeldBallLeavesTheDotsUntilTheNextTouch) {
  ASSERT_TRUE(start("[[10, 20]]", 30, ", \"Bubbles\": [10, 20]"));
  ASSERT_TRUE(waitReady());
  GuideBall* guide = shooterNode->getGuideBall();
  driver.touchBegan(at(0, 700));
  driver.step(2);
  ASSERT_TRUE(guide->getIsShowing());
  ASSERT_FALSE(guide->getDots().empty());
  EXPECT_EQ(guide->getDots().front()->getName(), "guide_ball_1.png");
  shooterNode->getCurrentBall()->changeColorType(2);
  driver.touchMoved(at(50, 700));
  driver.step(3);
  EXPECT_EQ(guide->getDots().front()->getName(), "guide_ball_1.png");
  driver.touchCancelled(at(50, 700));
  EXPECT_FALSE(guide->getIsShowing());
  // The new touch draws once the guide's 0.03 s hold from the last trace is over.
  driver.touchBegan(at(0, 700));
  driver.step(3);
  EXPECT_EQ(guide->getDots().front()->getName(), "guide_ball_2.png");
  EXPECT_EQ(guide->getLogedPos().front(), shooterNode->convertToWorldSpace({0, 0}));
  EXPECT_EQ(guide->getLogedPos().size(), 2u);
}

}  // namespace
}  // namespace game
