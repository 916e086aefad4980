// The help pages and the level guide: paging with wrap-around, the guide table, and the
// boosters the guide hands out at levels 6 and 9.
#include "engine/label/Label.h"
#include "game/ui/GuideLayer.h"
#include "game/ui/HelpLayer.h"
#include "ui/MetaPopupSupport.h"

namespace game {
namespace {

using HelpAndGuide = popuptest::MetaPopupTest;

// Page indexes start at 0 and the label shows the index plus one, while the looping clip carries
// the same number as the index.
TEST_F(HelpAndGuide, HelpPagesWrapAroundBothEnds) {
  HelpLayer* help = show(HelpLayer::create(), 4);
  EXPECT_EQ(help->getOpacity(), 80);
  EXPECT_EQ(help->getPageLabel()->getString(), "1/19");
  EXPECT_EQ(loopingClip(help->getGuide()), 0);
  // Emptied here so that the silence check below covers the paging taps and nothing from the
  // opening.
  music_.effects.clear();

  // Back from index 0 goes to 18, the last page, so the label reads 19/19.
  tap(help->getPreviousItem());
  EXPECT_EQ(help->getPageLabel()->getString(), "19/19");
  EXPECT_EQ(loopingClip(help->getGuide()), 18);
  tap(help->getNextItem());
  EXPECT_EQ(help->getPageLabel()->getString(), "1/19");
  EXPECT_EQ(loopingClip(help->getGuide()), 0);
  tap(help->getNextItem());
  EXPECT_EQ(help->getPageLabel()->getString(), "2/19");
  EXPECT_TRUE(music_.effects.empty()) << "paging is silent";

  // The page index is 1 here, so 17 steps reach 18, the last page, and the single step after them
  // wraps to 0.
  for (int i = 0; i < 17; ++i) help->onNext();
  EXPECT_EQ(help->getPageLabel()->getString(), "19/19");
  help->onNext();
  EXPECT_EQ(help->getPage(), 0);
}

TEST_F(HelpAndGuide, HelpNamesTheKeys) {
  HelpLayer* help = show(HelpLayer::create());
  ASSERT_NE(help->getKeysLabel(), nullptr);
  for (const char* key : {"Left/Right", "Space", "Tab", "Esc"})
    EXPECT_NE(help->getKeysLabel()->getString().find(key), std::string::npos) << key;
}

TEST_F(HelpAndGuide, HelpPagesTurnWhileLockedButCloseWaits) {
  HelpLayer* help = show(HelpLayer::create(), 4);
  quickTap(help->getNextItem());
  EXPECT_EQ(help->getPage(), 1);
  quickTap(help->getCloseItem());
  // The missing click shows that the close tap was ignored during the lock, while the page turn
  // just before it went through.
  EXPECT_EQ(music_.count("click.mp3"), 0u);
  waitUnlocked(help);
  tap(help->getCloseItem());
  EXPECT_EQ(music_.count("click.mp3"), 1u);
  stepSeconds(0.5);
  EXPECT_EQ(help->getParent(), nullptr);
}

TEST_F(HelpAndGuide, ThePreviousButtonIsTheNextOneFlipped) {
  HelpLayer* help = show(HelpLayer::create(), 4);
  const auto flipped = [](eng::Node* image) {
    return dynamic_cast<eng::Sprite*>(image)->isFlippedX();
  };
  // Both pictures have to be flipped, or the arrow would turn round while the button is pressed.
  EXPECT_TRUE(flipped(help->getPreviousItem()->getNormalImage()));
  EXPECT_TRUE(flipped(help->getPreviousItem()->getSelectedImage()));
  EXPECT_FALSE(flipped(help->getNextItem()->getNormalImage()));
  EXPECT_FLOAT_EQ(help->getPreviousItem()->getScale(), 0.6f);
  EXPECT_LT(help->getPreviousItem()->getPositionX(), help->getNextItem()->getPositionX());
}

TEST_F(HelpAndGuide, TheGuideTableNamesItsLevelsOnly) {
  // Each pair is a level and its clip, with -1 for no guide. Clips don't rise with the levels: 6
  // and 9 use 15 and 16, yet 13 uses 3. Levels such as 10, 300 and 392 sit right beside listed
  // ones, to catch a match that is off by one.
  const std::pair<int32_t, int> cases[] = {
      {1, 0},  {2, 1},   {3, 2},   {6, 15},  {9, 16},   {13, 3},   {44, 4},    {47, 5},
      {77, 6}, {102, 7}, {145, 8}, {160, 9}, {201, 10}, {250, 11}, {301, 17},  {391, 18},
      {4, -1}, {5, -1},  {7, -1},  {10, -1}, {300, -1}, {392, -1}, {1400, -1},
  };
  for (const auto& [level, clip] : cases) {
    SCOPED_TRACE(level);
    // The lookup takes no argument and reads the current level, so this must come first.
    data().setCurLevel(level);
    EXPECT_EQ(GuideLayer::getGuideTipsIndex(), clip);
  }
}

TEST_F(HelpAndGuide, LevelsSixAndNineSetTheirBoosterToExactlyOne) {
  const struct {
    int32_t level;
    ToolType tool;
    int clip;
  } cases[] = {{6, ToolType::Fire, 15}, {9, ToolType::Bomb, 16}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    data().setCurLevel(c.level);
    // Starting from 3 tells the outcomes apart: setting gives 1, adding would give 4, and doing
    // nothing would leave 3.
    data().setToolCount(ToolType::Fire, 3);
    data().setToolCount(ToolType::Bomb, 3);
    // Cleared after the counts are set up, so the list compared below holds only what adding the
    // guide sends.
    toolNotices_.clear();
    ASSERT_TRUE(GuideLayer::checkAddGuideLayer(scene_, 5));
    EXPECT_EQ(data().getToolCount(c.tool), 1);
    const ToolType other = c.tool == ToolType::Fire ? ToolType::Bomb : ToolType::Fire;
    EXPECT_EQ(data().getToolCount(other), 3);
    EXPECT_EQ(toolNotices_, (std::vector<popuptest::ToolNotice>{{static_cast<int>(c.tool), 1}}));

    std::vector<GuideLayer*> guides = popupsOf<GuideLayer>();
    ASSERT_EQ(guides.size(), 1u);
    GuideLayer* guide = guides[0];
    EXPECT_EQ(guide->getLocalZOrder(), 5);
    EXPECT_EQ(guide->getOpacity(), 80);
    EXPECT_EQ(loopingClip(guide->getGuide()), c.clip);
    // Taken away so that the next round again finds exactly one guide on the scene.
    guide->removeFromParent();

    // Set again, not added to, every time the index is asked for.
    data().setToolCount(c.tool, 0);
    EXPECT_EQ(GuideLayer::getGuideTipsIndex(), c.clip);
    EXPECT_EQ(data().getToolCount(c.tool), 1);
  }
}

TEST_F(HelpAndGuide, ALevelOutsideTheTableShowsNoGuide) {
  data().setCurLevel(5);
  // Neither count is 1, so a booster wrongly set to one would show for either tool.
  data().setToolCount(ToolType::Fire, 0);
  data().setToolCount(ToolType::Bomb, 2);
  toolNotices_.clear();
  EXPECT_FALSE(GuideLayer::checkAddGuideLayer(scene_, 5));
  EXPECT_TRUE(popupsOf<GuideLayer>().empty());
  // Creating the layer directly also depends on the current level and gives null at level 5.
  EXPECT_EQ(GuideLayer::create(), nullptr);
  EXPECT_TRUE(toolNotices_.empty());
  EXPECT_EQ(data().getToolCount(ToolType::Fire), 0);
  EXPECT_EQ(data().getToolCount(ToolType::Bomb), 2);
}

TEST_F(HelpAndGuide, EitherGuideButtonClosesItOnceUnlocked) {
  for (bool useNext : {true, false}) {
    SCOPED_TRACE(useNext);
    data().setCurLevel(13);
    // Emptied each round, or the second button's click count would include the first's.
    music_.effects.clear();
    GuideLayer* guide = show(GuideLayer::create());
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->getClip(), 3);
    // The big button says what it does: it closes the tip.
    EXPECT_TRUE(shows(guide->getNextItem()->getNormalImage(), "button_got_it.png"));
    eng::Node* button = useNext ? static_cast<eng::Node*>(guide->getNextItem())
                                : static_cast<eng::Node*>(guide->getCloseItem());
    quickTap(button);  // still sliding in
    stepSeconds(0.1);
    EXPECT_EQ(guide->getParent(), scene_);
    waitUnlocked(guide);
    tap(button);
    // One click in all, so the early tap made no sound either.
    EXPECT_EQ(music_.count("click.mp3"), 1u);
    stepSeconds(0.5);
    EXPECT_EQ(guide->getParent(), nullptr);
  }
}

TEST_F(HelpAndGuide, AClipTheArmatureLacksMakesNoGuide) {
  gametest::LogCapture log;
  // The guide table's highest clip is 18, so 19 is one past it; -1 is the table's answer for a
  // level without a guide.
  EXPECT_EQ(GuideLayer::createWithClip(19), nullptr);
  EXPECT_EQ(GuideLayer::createWithClip(-1), nullptr);
  EXPECT_FALSE(log.withTag("GuideLayer").empty());
}

}  // namespace
}  // namespace game
