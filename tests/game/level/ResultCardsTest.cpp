// The win and fail cards: stars, furthest level, host prompts and where their buttons lead.
#include "engine/label/Label.h"
#include "game/level/FailLayer.h"
#include "game/level/LevelGoalLayer.h"
#include "game/level/WinLayer.h"
#include "ui/PopupTestSupport.h"

namespace game {
namespace {

class ResultCards : public popuptest::PopupTest {
 protected:
  // Wins `level` with `score`, the furthest level standing at `furthest`.
  WinLayer* win(int32_t level, int32_t score, int32_t furthest) {
    writePlayableLevel(level);
    data().setCurLevel(level);
    data().getCurLevelConfig();
    data().setCurScore(score);
    data().setFarestLevel(furthest);
    // Drops the host calls made so far, so that a test reads those from the card's opening
    // onwards.
    host_->take();
    return show(WinLayer::create());
  }
  // A star counts as lit when the frame has a child named star_green_0, _1 or _2; a missing child,
  // not a hidden one, means unlit.
  static int litStars(PopLayer1* card) {
    int n = 0;
    for (int i = 0; i < 3; ++i)
      n += card->getFrame()->getChildByName("star_green_" + std::to_string(i)) != nullptr;
    return n;
  }
};

// Scores of 200 and 300 give two and three stars here, 199 still one. The card shows what this win
// earned, while the store keeps the better of old and new: 150 points over a stored two stars show
// one and leave two.
TEST_F(ResultCards, WinStoresTheStarsOnlyWhenBetter) {
  const struct {
    LevelState stored;
    int32_t score;
    LevelState shown, storedAfter;
  } cases[] = {
      {LevelState::Open, 50, LevelState::OneStar, LevelState::OneStar},
      {LevelState::Open, 199, LevelState::OneStar, LevelState::OneStar},
      {LevelState::Open, 200, LevelState::TwoStars, LevelState::TwoStars},
      {LevelState::OneStar, 300, LevelState::ThreeStars, LevelState::ThreeStars},
      {LevelState::TwoStars, 150, LevelState::OneStar, LevelState::TwoStars},
      {LevelState::ThreeStars, 250, LevelState::TwoStars, LevelState::ThreeStars},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.score);
    // Set anew for each case, since the state stored by the case before would otherwise be the one
    // to beat.
    data().setLevelState(8, c.stored);
    WinLayer* card = win(8, c.score, 9);
    EXPECT_EQ(card->getResult(), c.shown);
    EXPECT_EQ(litStars(card), PopLayer1::litStarCount(c.shown));
    EXPECT_TRUE(card->getIsAnimateStars());
    EXPECT_EQ(data().getLevelState(8), c.storedAfter);
    stepSeconds(1.1);
    EXPECT_EQ(card->getScoreLabel()->getString(), std::to_string(c.score));
    EXPECT_EQ(card->getScoreLabel()->getTextColor(), eng::Color4B(0, 255, 0, 255));
    card->removeFromParent();
  }
}

// Winning at or beyond the furthest level sets it to the level won plus one: 6 with 5 gives 7.
// Winning 3 again with 7 changes nothing, and 1400 still goes to 1401.
TEST_F(ResultCards, WinRaisesTheFurthestLevelOnlyFromTheFront) {
  const struct {
    int32_t level, furthest, furthestAfter;
    bool reported;
  } cases[] = {
      {5, 5, 6, true},
      {6, 5, 7, true},
      {3, 7, 7, false},
      {1400, 1400, 1401, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    WinLayer* card = win(c.level, 0, c.furthest);
    EXPECT_EQ(data().getFarestLevel(), c.furthestAfter);
    EXPECT_EQ(has(hostCalls(), "reportPlayerLevel " + std::to_string(c.level)), c.reported);
    card->removeFromParent();
  }
}

// The rating prompt takes the place of the adverts: level 30 with it queues no request, without it
// showAD 3. At the front on level 7 both adverts are queued, 3 before 1, while level 5 away from
// the front queues none.
TEST_F(ResultCards, WinAsksTheHostInTheStatedOrder) {
  const struct {
    int32_t level, furthest;
    bool rateAvailable;
    std::vector<std::string> direct;  // host calls made at once, in order
    std::vector<std::string> queued;  // advert requests, in order
  } cases[] = {
      {20, 21, true, {"reportLevel 1 20", "showRateGame"}, {}},
      {30, 31, true, {"reportLevel 1 30", "showRateGame"}, {}},
      {30, 31, false, {"reportLevel 1 30"}, {"showAD 3"}},
      {31, 40, true, {"reportLevel 1 31"}, {"showAD 3"}},
      {45, 45, true, {"reportLevel 1 45", "showRateGame", "reportPlayerLevel 45"}, {}},
      {6, 8, true, {"reportLevel 1 6"}, {"showAD 3"}},
      {5, 8, true, {"reportLevel 1 5"}, {}},
      {3, 3, true, {"reportLevel 1 3", "reportPlayerLevel 3"}, {"showAD 1"}},
      {7, 3, true, {"reportLevel 1 7", "reportPlayerLevel 7"}, {"showAD 3", "showAD 1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    eng::SettingsStore::getInstance().setBoolForKey("isRateAvailable", c.rateAvailable);
    WinLayer* card = win(c.level, 0, c.furthest);
    // take() has to come first: it separates the calls made at once from the advert requests,
    // which hostCalls() brings out afterwards.
    EXPECT_EQ(host_->take(), c.direct);
    EXPECT_EQ(hostCalls(), c.queued);
    card->removeFromParent();
  }
}

// The continue offer sets this mark when a video is asked for, so a win has to lift it before the
// next level.
TEST_F(ResultCards, WinClearsTheWatchedVideoMark) {
  ADHelper::setHasViewRewardInThisLevel(true);
  win(4, 0, 9);
  EXPECT_FALSE(ADHelper::hasViewRewardInThisLevel());
}

TEST_F(ResultCards, NextOpensTheNextGoalCardWhichReturnsToTheMap) {
  // win() writes level 11 alone; the goal card opened by the next button needs level 12 as well.
  writePlayableLevel(12);
  WinLayer* card = win(11, 300, 11);
  waitUnlocked(card);
  tap(card->getNextItem());
  EXPECT_EQ(data().getCurLevel(), 12);

  LevelGoalLayer* goal = nullptr;
  for (eng::Node* child : scene_->getChildren())
    if (auto* g = dynamic_cast<LevelGoalLayer*>(child)) goal = g;
  ASSERT_NE(goal, nullptr);
  eng::RefPtr<eng::Node> keepGoal(goal);  // looked at after it has gone
  EXPECT_EQ(goal->getLocalZOrder(), card->getLocalZOrder());
  EXPECT_EQ(goal->getLevelLabel()->getString(), "LEVEL 12");
  EXPECT_EQ(goal->getOnRemoveTarget(), card);
  EXPECT_EQ(card->getOpacity(), 0);  // the win card has gone behind it, but stays
  // A full second with no scene made shows that the win card waits: the change to scene 1 comes
  // when the goal card, whose remove target it is, has closed.
  stepSeconds(1);
  EXPECT_EQ(card->getParent(), scene_);
  EXPECT_TRUE(scenesMade_.empty());

  tap(goal->getCloseItem());
  stepSeconds(0.5);
  EXPECT_EQ(goal->getParent(), nullptr);
  EXPECT_EQ(scenesMade_, std::vector<int>{1});
}

// The current level stops at 1400 while the furthest one goes to 1401, so the two need not agree
// after the last win.
TEST_F(ResultCards, NextAfterTheLastLevelShowsItAgain) {
  WinLayer* card = win(1400, 0, 1400);
  waitUnlocked(card);
  card->onNext();
  EXPECT_EQ(data().getCurLevel(), 1400);
  EXPECT_EQ(data().getFarestLevel(), 1401);
}

TEST_F(ResultCards, WinButtonsChangeTheSceneOnce) {
  const struct {
    bool replay;
    int scene;
    std::vector<std::string> reports;
  } cases[] = {{true, 0, {"reportLevel 0 4"}}, {false, 1, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.replay);
    scenesMade_.clear();
    WinLayer* card = win(4, 0, 9);
    waitUnlocked(card);
    // Empties the host's list of the opening calls, so that c.reports is compared with the
    // button's calls alone.
    hostCalls();
    eng::Node* button = c.replay ? static_cast<eng::Node*>(card->getReplayItem())
                                 : static_cast<eng::Node*>(card->getCloseItem());
    quickTap(button);
    quickTap(button);  // before the scene has changed: locked
    EXPECT_EQ(scenesMade_, std::vector<int>{c.scene});
    EXPECT_EQ(hostCalls(), c.reports);
    EXPECT_EQ(sound_.count("click.mp3"), 1u);
    sound_.effects.clear();
    card->removeFromParent();
    backToTestScene();
  }
}

// The stars on the fail card come from the stored state, one here, not from the score of 1234. The
// label counts up from 0, is strictly between at 0.4 seconds and complete after one second.
TEST_F(ResultCards, FailCardReportsCountsTheScoreAndReplaysOrLeaves) {
  const struct {
    bool replay;
    int scene;
    std::vector<std::string> reports;
  } cases[] = {{true, 0, {"reportLevel 2 6"}}, {false, 1, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.replay);
    scenesMade_.clear();
    writePlayableLevel(6);
    data().setCurLevel(6);
    data().setCurScore(1234);
    data().setLevelState(6, LevelState::OneStar);
    ADHelper::setHasViewRewardInThisLevel(true);
    host_->take();
    FailLayer* card = show(FailLayer::create());
    EXPECT_EQ(card->getScoreLabel()->getString(), "0");
    EXPECT_EQ(host_->take(), std::vector<std::string>{"reportLevel 2 6"});
    EXPECT_EQ(hostCalls(), std::vector<std::string>{"showAD 3"});
    EXPECT_FALSE(ADHelper::hasViewRewardInThisLevel());
    EXPECT_EQ(card->getLevelLabel()->getString(), "LEVEL 6");
    EXPECT_EQ(litStars(card), 1);
    stepSeconds(0.4);
    const int halfway = std::stoi(card->getScoreLabel()->getString());
    EXPECT_GT(halfway, 0);
    EXPECT_LT(halfway, 1234);
    stepSeconds(0.6);
    EXPECT_EQ(card->getScoreLabel()->getString(), "1234");

    hostCalls();
    eng::Node* button = c.replay ? static_cast<eng::Node*>(card->getReplayItem())
                                 : static_cast<eng::Node*>(card->getCloseItem());
    // A second has passed since the card opened, so the first tap is accepted without
    // waitUnlocked().
    quickTap(button);
    quickTap(button);
    EXPECT_EQ(scenesMade_, std::vector<int>{c.scene});
    EXPECT_EQ(hostCalls(), c.reports);
    card->removeFromParent();
    backToTestScene();
  }
}

}  // namespace
}  // namespace game
