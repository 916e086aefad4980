/*
 * Checks the score bar, the stars that fly to it and the keeper that feeds it. A score reaches the
 * bar directly or through a posted notification; the bar raises its total, fills up and sends one
 * star for each threshold it passes. A star needs two seconds to land, and only then is its mark
 * lit and its sound played, so the tests step the clock to just before and just after that moment.
 * Each bar is built from a level file written for the test, which must exist and be selected
 * before the bar is created.
 */
#include "game/level/PlayProgress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppTestSupport.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/base/RefPtr.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "game/app/DisplaySetup.h"
#include "game/level/ProgressFlyStar.h"
#include "game/level/ScoreManager.h"

namespace game {
namespace {

class ScoreBar : public apptest::AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    eng::Director& director = eng::Director::getInstance();
    director.getView().setFrameSize(1080, 1920);
    // Runs after the frame size is set, so the display is set up for that size.
    applyDisplaySetup();
    // The level files come from a folder of the test's own, the pictures from the build.
    std::vector<std::string> paths = eng::FileUtils::getInstance().getSearchPaths();
    // Placed in front so that the test's own level1.txt wins over any other, while the remaining
    // paths still lead to the pictures.
    paths.insert(paths.begin(), dir_.str());
    eng::FileUtils::getInstance().setSearchPaths(paths);
    // The frames must be in the cache before a bar is built from them. The assertion ends the
    // setup early if they cannot be loaded.
    ASSERT_TRUE(
        eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile("play.plist", "play.pvr.ccz"));
    scene_ = eng::Scene::create();
    director.runWithScene(scene_);
  }

  // A bar for a level whose "Score" is `scores`, in the running scene at (768, 1900).
  PlayProgress* makeBar(const std::string& scores = "[1000, 2000, 3000]") {
    dir_.write("level1.txt",
               R"({"gamemode": 1, "tile_grid": [[10]], "Limit": 20, "Score": )" + scores + "}");
    // The level number is the same for each bar, so without this release a second bar in one test
    // would get the scores of the first.
    data().releaseLevelConfig();
    data().setCurLevel(1);
    PlayProgress* bar = PlayProgress::create(0, 60);
    bar->setPosition(768, 1900);
    scene_->addChild(bar);
    return bar;
  }
  // Stars in flight are children of the bar and come back in the order they were sent. A star that
  // has landed is no longer among them.
  static std::vector<ProgressFlyStar*> flyingStars(PlayProgress* bar) {
    std::vector<ProgressFlyStar*> out;
    for (eng::Node* child : bar->getChildren())
      if (auto* star = dynamic_cast<ProgressFlyStar*>(child)) out.push_back(star);
    return out;
  }
  static int sparkles(PlayProgress* bar) {
    int n = 0;
    for (eng::Node* child : bar->getChildren())
      n += dynamic_cast<eng::ParticleSystem*>(child) != nullptr;
    return n;
  }
  // The three lit stars from the lowest threshold to the highest.
  static std::vector<bool> lit(PlayProgress* bar) {
    return {bar->getLitStar(0)->isVisible(), bar->getLitStar(1)->isVisible(),
            bar->getLitStar(2)->isVisible()};
  }

  eng::Scene* scene_ = nullptr;
};

TEST_F(ScoreBar, MaximumIsThirtyPercentAboveTheTopScoreAndMarksSitAtTheirShare) {
  PlayProgress* bar = makeBar();
  // 3000 × 1.3 = 3900.
  EXPECT_EQ(bar->getBarMaximum(), 3900);
  const float width = bar->getBar()->getContentSize().width;
  ASSERT_GT(width, 0) << "play_progress_bar.png is loaded";
  const int thresholds[] = {1000, 2000, 3000};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(bar->getThreshold(i), thresholds[i]);
    // Measured from the bar's left end, which is half a width left of the node's origin.
    const float x = bar->getStarMark(i)->getPositionX() + width / 2;
    // The first mark, for example, belongs at 1000 / 3900, about 26 % of the width.
    EXPECT_NEAR(x, width * thresholds[i] / 3900.0, 1e-3);
    EXPECT_EQ(bar->getStarMark(i)->getPositionY(), 10);
    EXPECT_EQ(bar->getLitStar(i)->getPosition(), bar->getStarMark(i)->getPosition());
    EXPECT_FALSE(bar->getLitStar(i)->isVisible());
  }
  // Together these two make the bar grow from its left edge and in width only.
  EXPECT_EQ(bar->getBar()->getMidpoint(), eng::Vec2(0, 1));
  EXPECT_EQ(bar->getBar()->getBarChangeRate(), eng::Vec2(1, 0));
  EXPECT_EQ(bar->getBar()->getPosition(), eng::Vec2(0, 0));
  EXPECT_EQ(bar->getScoreLabel()->getString(), "0");
  EXPECT_EQ(bar->getScoreLabel()->getPosition(), eng::Vec2(0, 60));

  // An odd top score truncates: 1001 × 1.3 = 1301.3.
  EXPECT_EQ(makeBar("[10, 20, 1001]")->getBarMaximum(), 1301);
}

TEST_F(ScoreBar, AdditionsFillTheBarShowTheTotalAndStoreIt) {
  PlayProgress* bar = makeBar();
  bar->addScore(1200);
  bar->addScore(750);
  EXPECT_EQ(bar->getTotal(), 1950);
  // The previous total is the one before the latest addition, not the starting value.
  EXPECT_EQ(bar->getPreviousTotal(), 1200);
  // 1950 of 3900 is exactly half.
  EXPECT_FLOAT_EQ(bar->getBar()->getPercentage(), 50);
  EXPECT_EQ(bar->getScoreLabel()->getString(), "1950");
  EXPECT_EQ(data().getCurScore(), 1950);
}

TEST_F(ScoreBar, OneAdditionPastTwoThresholdsSendsTwoStarsAtOnce) {
  PlayProgress* bar = makeBar();
  bar->addScore(900);
  EXPECT_TRUE(flyingStars(bar).empty());

  // Both 1000 and 2000 lie between the old and the new total, so a single step has to test each
  // threshold, not just the next one.
  bar->addScore(1200);  // 900 → 2100
  std::vector<ProgressFlyStar*> stars = flyingStars(bar);
  ASSERT_EQ(stars.size(), 2u);
  EXPECT_EQ(stars[0]->getIndex(), 1);
  EXPECT_EQ(stars[1]->getIndex(), 2);
  // Both start in the middle of the visible screen.
  const eng::Director& director = eng::Director::getInstance();
  const eng::Vec2 middle = director.getVisibleOrigin() + director.getVisibleSize().toVec2() * 0.5f;
  for (ProgressFlyStar* star : stars) {
    // A star's position is relative to the bar, so it is converted before it is compared with the
    // screen.
    const eng::Vec2 at = bar->convertToWorldSpace(star->getPosition());
    EXPECT_NEAR(at.x, middle.x, 1e-2);
    EXPECT_NEAR(at.y, middle.y, 1e-2);
  }

  driver_.stepSeconds(1.9);
  EXPECT_EQ(lit(bar), (std::vector<bool>{false, false, false})) << "still flying";
  EXPECT_TRUE(sound_.effects().empty());
  // 2.1 s in total, just past the landing. Lighting, sound, sparkle and removal all belong to this
  // moment.
  driver_.stepSeconds(0.2);
  EXPECT_EQ(lit(bar), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(sound_.effects(), (std::vector<std::string>{"get_star1.mp3", "get_star2.mp3"}));
  EXPECT_TRUE(flyingStars(bar).empty()) << "each star removes itself";
  EXPECT_EQ(sparkles(bar), 2);
}

TEST_F(ScoreBar, ReachingAThresholdExactlyEarnsItsStarOnce) {
  PlayProgress* bar = makeBar();
  bar->addScore(999);
  EXPECT_TRUE(flyingStars(bar).empty());
  // 999 + 1 = 1000: equal to the threshold is enough.
  bar->addScore(1);
  ASSERT_EQ(flyingStars(bar).size(), 1u);
  EXPECT_EQ(flyingStars(bar)[0]->getIndex(), 1);
  bar->addScore(999);  // 1999: no new threshold
  // No time has passed, so the first star is still in the air and a second one would show in the
  // count.
  EXPECT_EQ(flyingStars(bar).size(), 1u);
  driver_.stepSeconds(2.1);
  EXPECT_EQ(lit(bar), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(sound_.effects(), (std::vector<std::string>{"get_star1.mp3"}));
}

TEST_F(ScoreBar, AboveTheMaximumTheBarStaysFullAndTheLabelKeepsCounting) {
  PlayProgress* bar = makeBar();
  // Beyond the maximum of 3900, and past all three thresholds at once.
  bar->addScore(5000);
  EXPECT_EQ(flyingStars(bar).size(), 3u);
  EXPECT_FLOAT_EQ(bar->getBar()->getPercentage(), 100);
  bar->addScore(100);
  EXPECT_FLOAT_EQ(bar->getBar()->getPercentage(), 100);
  EXPECT_EQ(bar->getScoreLabel()->getString(), "5100");
  EXPECT_EQ(flyingStars(bar).size(), 3u) << "no star is earned twice";
  driver_.stepSeconds(2.1);
  EXPECT_EQ(lit(bar), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(sound_.effects(),
            (std::vector<std::string>{"get_star1.mp3", "get_star2.mp3", "get_star3.mp3"}));
}

TEST_F(ScoreBar, ATopScoreOfZeroGivesAFullBarAndMarksAtTheLeftEnd) {
  PlayProgress* bar = makeBar("[0, 0, 0]");
  // With a maximum of 0, a mark's share would be a division by zero. The marks have to fall back
  // to the left end and the bar to full.
  EXPECT_EQ(bar->getBarMaximum(), 0);
  const float left = -bar->getBar()->getContentSize().width / 2;
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(bar->getStarMark(i)->getPositionX(), left);
  bar->addScore(10);
  EXPECT_FLOAT_EQ(bar->getBar()->getPercentage(), 100);
}

TEST_F(ScoreBar, FlyingStarPopsSpinsAndEndsOnItsMarkAfterTwoSeconds) {
  // Held by a RefPtr because the star removes itself on landing and is still examined afterwards.
  eng::RefPtr<ProgressFlyStar> star = ProgressFlyStar::create();
  EXPECT_EQ(star->getIndex(), 1);
  ASSERT_EQ(star->getChildrenCount(), 1u);
  EXPECT_FLOAT_EQ(star->getChildren().at(0)->getScale(), 3);

  scene_->addChild(star.get());
  star->setPosition(768, 1024);
  star->setIndex(3);
  // The curve is drawn at random, so a fixed seed keeps this flight the same in every run.
  eng::Random::global().seed(11);
  const eng::Vec2 target(900, 1900);
  // The return value is the duration of the flight in seconds.
  EXPECT_FLOAT_EQ(star->flyToTargetPos(target), 2.0f);
  // The star starts at scale 0, so it is invisible until it pops up.
  EXPECT_EQ(star->getScale(), 0);

  driver_.stepSeconds(0.75);  // popped up and waiting
  EXPECT_FLOAT_EQ(star->getScale(), 1.5f);
  EXPECT_EQ(star->getPosition(), eng::Vec2(768, 1024));
  driver_.stepSeconds(0.75);  // half-way along the curve: well off the straight line
  const eng::Vec2 line = target - eng::Vec2(768, 1024);
  const eng::Vec2 off = star->getPosition() - eng::Vec2(768, 1024);
  // The cross product with a unit vector gives the distance from the straight line, here required
  // to be more than 50.
  EXPECT_GT(std::abs(line.normalized().cross(off)), 50);
  // 0.75 + 0.75 + 0.55 = 2.05 s, just past the landing.
  driver_.stepSeconds(0.55);
  EXPECT_EQ(star->getParent(), nullptr);
  EXPECT_NEAR(star->getPositionX(), target.x, 1e-3);
  EXPECT_NEAR(star->getPositionY(), target.y, 1e-3);
  EXPECT_FLOAT_EQ(star->getScale(), 1);
  EXPECT_EQ(sound_.effects(), std::vector<std::string>{"get_star3.mp3"});
}

TEST_F(ScoreBar, TheSameSeedFliesTheSameCurve) {
  // Sends a new star over the same route and returns its position after 1.5 s. It has not landed
  // by then, so the scene still holds it and the pointer is valid.
  auto halfway = [&](uint64_t seed) {
    ProgressFlyStar* star = ProgressFlyStar::create();
    scene_->addChild(star);
    star->setPosition(100, 100);
    // Seeded directly before the flight, so that nothing else can draw from the generator in
    // between.
    eng::Random::global().seed(seed);
    star->flyToTargetPos({700, 1500});
    driver_.stepSeconds(1.5);
    return star->getPosition();
  };
  EXPECT_EQ(halfway(5), halfway(5));
  EXPECT_NE(halfway(5), halfway(6));
}

class ScoreKeeper : public ScoreBar {
 protected:
  // Sends a score in the form the keeper listens for. It arrives during the call, so the total can
  // be checked without stepping the clock.
  static void post(int score) {
    eng::NotificationCenter::getInstance().postNotification(
        "updateScoreMsg", eng::ValueMap{{"score", score}, {"posX", 10.f}, {"posY", 20.f}});
  }
};

TEST_F(ScoreKeeper, PostedScoresReachTheBarUntilTheKeeperLeavesTheScene) {
  PlayProgress* bar = makeBar();
  ScoreManager* keeper = ScoreManager::create();
  keeper->setPlayProgress(bar);
  scene_->addChild(keeper);
  post(300);
  post(1000);
  // 300 + 1000 = 1300, which passes the first threshold only.
  EXPECT_EQ(bar->getTotal(), 1300);
  EXPECT_EQ(flyingStars(bar).size(), 1u);

  // Leaving the scene ends the subscription. The bar stays in place, so its unchanged total shows
  // that the post was ignored.
  keeper->removeFromParent();
  post(500);
  EXPECT_EQ(bar->getTotal(), 1300);
}

TEST_F(ScoreKeeper, AKeeperThatNeverJoinedASceneIsForgottenWhenFreed) {
  PlayProgress* bar = makeBar();
  {
    eng::RefPtr<ScoreManager> keeper = ScoreManager::create();
    keeper->setPlayProgress(bar);
    // The keeper already receives posts without being in a scene, so its subscription cannot rely
    // on leaving one to be ended.
    post(40);
    EXPECT_EQ(bar->getTotal(), 40);
  }
  // The pool still holds a reference from create() after the RefPtr is gone. Draining it frees the
  // keeper now, before the next post.
  eng::AutoreleasePool::getInstance().drain();
  post(40);  // must not reach the freed keeper
  EXPECT_EQ(bar->getTotal(), 40);
}

}  // namespace
}  // namespace game
