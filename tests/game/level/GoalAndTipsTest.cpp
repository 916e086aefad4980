// The target tips and the level-goal card.
#include "engine/label/Label.h"
#include "engine/menu/Menu.h"
#include "game/level/GoalText.h"
#include "game/level/LevelGoalLayer.h"
#include "game/level/TargetCollecter.h"
#include "game/level/TargetTipsLayer.h"
#include "ui/PopupTestSupport.h"

namespace game {
namespace {

// Stands in for the board whose game starts once the tips are gone; the count would show a second
// start as well as a missing one.
struct Board {
  void startGame() { ++starts; }
  int starts = 0;
};

class GoalAndTips : public popuptest::PopupTest {
 protected:
  // Looks through the frame's direct children and gives null when none is a TargetCollecter. The
  // playable card must have one and the broken card none, so both tests read its result.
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
  // The bounce grows the card from nothing, so right after show() its scale is still 0.
  EXPECT_FLOAT_EQ(tips->getFrame()->getScale(), 0);

  stepSeconds(1.1);  // gone by themselves after 1 s, shrinking for 0.2 s
  // At 1.1 s the shrink is halfway through its 0.2 s: the layer's opacity is already 0, but the
  // node is still in the scene and the game has not started. The next step reaches 1.3 s, past the
  // end at 1.2 s.
  EXPECT_EQ(tips->getOpacity(), 0);
  EXPECT_EQ(board.starts, 0);
  EXPECT_EQ(tips->getParent(), scene_);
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
  // TwoStars is checked at its boundary: star_green_1 is there and star_green_2 is not, which fits
  // names numbered from 0.
  EXPECT_NE(card->getFrame()->getChildByName("star_green_1"), nullptr);
  EXPECT_EQ(card->getFrame()->getChildByName("star_green_2"), nullptr);
  EXPECT_EQ(card->getRefusalLabel(), nullptr);
  ASSERT_NE(card->getPlayItem(), nullptr);

  tap(card->getPlayItem());  // still sliding in
  EXPECT_TRUE(scenesMade_.empty());
  waitUnlocked(card);
  // Drops the calls recorded so far, so the list below holds just what the tap on Play sends.
  host_->take();
  tap(card->getPlayItem());
  EXPECT_EQ(scenesMade_, std::vector<int>{0});
  EXPECT_EQ(hostCalls(), std::vector<std::string>{"reportLevel 0 7"});
  // One click for two taps: the tap during the entry was swallowed without a sound.
  EXPECT_EQ(sound_.count("click.mp3"), 1u);
}

// A level that cannot be played, whether its file is broken, lacks a key or holds a value
// outside its range (an unknown game type), says why, and offers no Play button.
TEST_F(GoalAndTips, GoalCardOfABrokenLevelSaysWhyAndOffersNoPlay) {
  struct Case {
    const char* what;
    std::string text;  // empty: the unterminated fixture
    const char* key;   // named by the message, when one is
  };
  const Case cases[] = {
      {"unterminated", "", nullptr},
      {"no tile_grid", R"({"gamemode": 1, "Limit": 20, "Score": [1, 2, 3]})", "tile_grid"},
      {"game type 7",
       R"({"gamemode": 7, "tile_grid": [[10, 20]], "Limit": 20, "Score": [1, 2, 3]})", "gamemode"},
      {"game type 0",
       R"({"gamemode": 0, "tile_grid": [[10, 20]], "Limit": 20, "Score": [1, 2, 3]})", "gamemode"},
  };
  int level = 9;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Raised before use, so the cases run on levels 10 to 13 and each has a file of its own.
    ++level;
    if (c.text.empty()) {
      copyLevelFixture("unterminated.txt", level);
    } else {
      writeLevel(level, c.text);
    }
    data().setCurLevel(level);
    LevelGoalLayer* card = show(LevelGoalLayer::create(), 4);
    ASSERT_NE(card, nullptr);
    const std::string reason = data().getLevelLoadError();
    ASSERT_FALSE(reason.empty());
    // The unterminated file has no key to name, and find() must not be given a null pointer.
    if (c.key) {
      EXPECT_NE(reason.find(c.key), std::string::npos) << reason;
    }
    ASSERT_NE(card->getRefusalLabel(), nullptr);
    EXPECT_NE(card->getRefusalLabel()->getString().find(reason), std::string::npos);
    EXPECT_EQ(card->getPlayItem(), nullptr);
    EXPECT_EQ(card->getGoalLabel(), nullptr);
    EXPECT_EQ(card->getMenu()->getChildrenCount(), 1u);  // the close button only
    EXPECT_EQ(targetsOn(card), nullptr);

    // Close still works at once (no long lock) and hands back to the opener.
    waitUnlocked(card);
    tap(card->getCloseItem());
    stepSeconds(0.5);
    EXPECT_EQ(card->getParent(), nullptr);
    EXPECT_TRUE(scenesMade_.empty());
  }
}

// A count of one selects the singular wording, where the number is left out: 7 gives "the 7
// stars", 1 gives "the star". Stars, kittens and witches are checked on both sides of that change,
// friends and machines with 2 only.
TEST(GoalSentence, StatesEachTargetWithItsCount) {
  struct Case {
    GameType type;
    int count;
    const char* sentence;
  };
  for (const Case& c : {
           Case{GameType::TopStars, 7, "Clear the 7 stars in the top row"},
           Case{GameType::TopStars, 1, "Clear the star in the top row"},
           Case{GameType::Animals, 3, "Free the 3 kittens"},
           Case{GameType::Animals, 1, "Free the kitten"},
           Case{GameType::Rescue, 2, "Save the 2 trapped friends"},
           Case{GameType::Witches, 1, "Beat the witch"},
           Case{GameType::Witches, 2, "Beat the 2 witches"},
           Case{GameType::Machines, 2, "Break the 2 machines"},
       }) {
    EXPECT_EQ(goalSentence(c.type, c.count), c.sentence);
  }
}

}  // namespace
}  // namespace game
