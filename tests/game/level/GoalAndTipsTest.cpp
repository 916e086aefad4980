// The target tips and the level-goal card.
#include "engine/label/Label.h"
#include "engine/menu/Menu.h"
#include "game/level/LevelGoalLayer.h"
#include "game/level/TargetCollecter.h"
#include "game/level/TargetTipsLayer.h"
#include "ui/PopupTestSupport.h"

namespace game {
namespace {

// Receives the callback of the tips and counts it, so a test can tell when the game starts and
// that it starts once.
struct Board {
  void startGame() { ++starts; }
  int starts = 0;
};

class GoalAndTips : public popuptest::PopupTest {
 protected:
  // Looks through the direct children of the card's frame and returns the last match, or null when
  // the card shows no targets.
  static TargetCollecter* targetsOn(PopLayer1* card) {
    TargetCollecter* found = nullptr;
    for (eng::Node* child : card->getFrame()->getChildren())
      if (auto* t = dynamic_cast<TargetCollecter*>(child)) found = t;
    return found;
  }
};

TEST_F(GoalAndTips, TipsBounceInStayASecondAndStartTheGame) {
  Board board;
  TargetTipsLayer* tips = show(TargetTipsLayer::create());
  ASSERT_NE(tips, nullptr);
  tips->setOnRemoveSelector(&board, &Board::startGame);
  EXPECT_EQ(tips->getShowType(), BasePopLayer::kShowBounce);
  EXPECT_EQ(tips->getOpacity(), 80);
  EXPECT_FLOAT_EQ(tips->getLockTime(), 0.45f);
  EXPECT_FLOAT_EQ(tips->getFrame()->getScale(), 0);

  // At 1.1 s the one-second stay is over but the shrinking is not, so the layer is still in the
  // scene and the game has not started.
  stepSeconds(1.1);  // gone by themselves after 1 s, shrinking for 0.2 s
  EXPECT_EQ(tips->getOpacity(), 0);
  EXPECT_EQ(board.starts, 0);
  EXPECT_EQ(tips->getParent(), scene_);
  // The total of 1.3 s is past the end at 1.2 s, where the callback fires and the layer leaves its
  // parent.
  stepSeconds(0.2);
  EXPECT_EQ(board.starts, 1);
  EXPECT_EQ(tips->getParent(), nullptr);
  EXPECT_EQ(sound_.names(), (std::vector<std::string>{"ui_swipe_in.mp3", "ui_swipe_out.mp3"}));
}

TEST_F(GoalAndTips, GoalCardShowsTheLevelAndStartsItFromPlay) {
  writePlayableLevel(7);
  data().setCurLevel(7);
  data().setLevelState(7, LevelState::TwoStars);
  LevelGoalLayer* card = show(LevelGoalLayer::create(), 4);
  ASSERT_NE(card, nullptr);
  TargetCollecter* targets = targetsOn(card);
  ASSERT_NE(targets, nullptr);
  EXPECT_EQ(targets->getDisplayStyle(), TargetCollecter::kStyleGoal);
  EXPECT_EQ(targets->getPosition(), eng::Vec2(1100 * 0.65f, 1300 * 0.21f));
  EXPECT_EQ(card->getLevelLabel()->getString(), "LEVEL 7");
  // Two earned stars show index 1 but not index 2, which fits names counted from 0.
  EXPECT_NE(card->getFrame()->getChildByName("star_green_1"), nullptr);
  EXPECT_EQ(card->getFrame()->getChildByName("star_green_2"), nullptr);
  EXPECT_EQ(card->getRefusalLabel(), nullptr);
  ASSERT_NE(card->getPlayItem(), nullptr);

  // The card ignores taps until its slide ends. The single click sound counted at the end confirms
  // that this tap did nothing.
  tap(card->getPlayItem());  // still sliding in
  EXPECT_TRUE(scenesMade_.empty());
  waitUnlocked(card);
  // Empties the list of host calls so that the comparison below sees only what the accepted tap
  // causes.
  host_->take();
  tap(card->getPlayItem());
  EXPECT_EQ(scenesMade_, std::vector<int>{0});
  EXPECT_EQ(hostCalls(), std::vector<std::string>{"reportLevel 0 7"});
  EXPECT_EQ(sound_.count("click.mp3"), 1u);
}

TEST_F(GoalAndTips, GoalCardOfABrokenLevelSaysWhyAndOffersNoPlay) {
  copyLevelFixture("unterminated.txt", 9);
  data().setCurLevel(9);
  LevelGoalLayer* card = show(LevelGoalLayer::create(), 4);
  ASSERT_NE(card, nullptr);
  // Read after the card is shown, when the level has been asked for and the message exists.
  const std::string reason = data().getLevelLoadError();
  ASSERT_FALSE(reason.empty());
  ASSERT_NE(card->getRefusalLabel(), nullptr);
  EXPECT_NE(card->getRefusalLabel()->getString().find(reason), std::string::npos);
  EXPECT_EQ(card->getPlayItem(), nullptr);
  // A broken level also leaves out the targets, as there is no config to build them from.
  EXPECT_EQ(card->getMenu()->getChildrenCount(), 1u);  // the close button only
  EXPECT_EQ(targetsOn(card), nullptr);

  // Close still works and hands back to the opener.
  waitUnlocked(card);
  tap(card->getCloseItem());
  // Gives the card time to slide out before its parent is checked; closing must not open another
  // scene.
  stepSeconds(0.5);
  EXPECT_EQ(card->getParent(), nullptr);
  EXPECT_TRUE(scenesMade_.empty());
}

}  // namespace
}  // namespace game
