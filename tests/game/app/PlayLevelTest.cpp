// Whole levels played headless through the real scenes: from the goal card's Play button to
// the win card, and to the fail card through the continue offer.
#include "PlaySceneFixture.h"
#include "engine/label/Label.h"
#include "engine/storage/SettingsStore.h"
#include "game/balls/BaseBall.h"
#include "game/level/FailLayer.h"
#include "game/level/LevelGoalLayer.h"
#include "game/level/ProgressLayer.h"
#include "game/level/TargetCollecter.h"
#include "game/level/WinLayer.h"
#include "game/shooter/ToolStock.h"
#include "game/ui/MapScene.h"

namespace game {
namespace {

using playtest::kOneShotFail;
using playtest::kOneShotWin;

constexpr int kLevel = 5;  // a level without a tutorial clip

class PlayLevel : public playtest::PlaySceneTest {
 protected:
  // The map with the goal card of `level` over it, as the map opens it; then Play.
  void playFromGoalCard(int level) {
    setOpeningLevel(level);
    eng::Director::getInstance().runWithScene(createMapScene());
    step();
    ASSERT_EQ(data().getCurLevel(), level);
    LevelGoalLayer* card = findIn<LevelGoalLayer>(findIn<MapScene>(running()));
    ASSERT_NE(card, nullptr) << "the goal card opens on the map";
    waitUnlocked(card);
    ASSERT_NE(card->getPlayItem(), nullptr);
    tap(card->getPlayItem());
    step();
    ASSERT_NE(playScene(), nullptr) << "Play leads to the play scene";
    waitForShooter();
  }
  // Runs frames until the continue offer is up and takes input.
  ProgressLayer* waitForContinueOffer() {
    driver_.stepUntil([] { return popup<ProgressLayer>() != nullptr; }, 900);
    ProgressLayer* offer = popup<ProgressLayer>();
    if (offer) waitUnlocked(offer);
    return offer;
  }
  // The one shot of the failing level, into the left of the top row.
  void shootIntoTheWall() {
    const eng::Vec2 under = cellOnScreen(2, 1);
    shootAt(under);
  }
};

// The desktop's --level: the card opens over the part of the map where the level is; a
// level beyond the furthest reached is not stored as the current one.
TEST_F(PlayLevel, OpeningLevelShowsItsPartOfTheMapAndStoresOnlyReachedLevels) {
  data().setFarestLevel(5);
  data().setCurLevel(4);
  struct Case {
    int32_t level, stored;
  };
  for (const Case& c : {Case{300, 4}, Case{2, 2}}) {
    setOpeningLevel(c.level);
    eng::Director::getInstance().replaceScene(createMapScene());
    step();
    MapScene* map = findIn<MapScene>(running());
    ASSERT_NE(map, nullptr);
    LevelGoalLayer* card = findIn<LevelGoalLayer>(map);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getLevelLabel()->getString(), "LEVEL " + std::to_string(c.level));
    EXPECT_EQ(data().getCurLevel(), c.level);
    EXPECT_EQ(eng::SettingsStore::getInstance().getIntegerForKey("CurLevel", 0), c.stored);
    const eng::MenuItemSprite* button = map->getLevelButton(c.level);
    const float y = button->getParent()->convertToWorldSpace(button->getPosition()).y;
    const eng::Size visible = eng::Director::getInstance().getVisibleSize();
    EXPECT_GT(y, 0.f) << c.level;
    EXPECT_LT(y, visible.height) << c.level;
  }
}

TEST_F(PlayLevel, OneShotWinsFromTheGoalCardToTheWinCard) {
  writeLevel(kLevel, kOneShotWin);
  data().setFarestLevel(kLevel);
  data().setLevelState(kLevel, LevelState::Open);
  playFromGoalCard(kLevel);
  PlayScene* scene = playScene();
  ASSERT_NE(scene, nullptr);
  ChessLayoutRow* rows = board();
  ASSERT_NE(rows, nullptr);

  // Under the gap between the two balls of the top row.
  shootAt(cellOnScreen(5, 1));
  ASSERT_TRUE(driver_.stepUntil([&] { return rows->getFlyingBall() == nullptr; }, 300));
  ASSERT_TRUE(driver_.stepUntil([&] { return rows->getGameState() == GameState::Won; }, 1800))
      << "the level should be won, state " << static_cast<int>(rows->getGameState());
  EXPECT_TRUE(scene->isComplete());
  EXPECT_EQ(scene->getTargetTracker()->getCollected(), 11);
  const double won = now();

  ASSERT_TRUE(driver_.stepUntil([] { return popup<WinLayer>() != nullptr; }, 60));
  EXPECT_NEAR(now() - won, 0.2, 1.5 / 60);
  WinLayer* card = popup<WinLayer>();
  EXPECT_EQ(card->getLocalZOrder(), PlayScene::kPopupZ);
  // Any score above the second threshold and below the third: two stars, kept; the next
  // level opens.
  EXPECT_GE(data().getCurScore(), 2);
  EXPECT_EQ(card->getResult(), LevelState::TwoStars);
  EXPECT_EQ(data().getLevelState(kLevel), LevelState::TwoStars);
  EXPECT_EQ(data().getFarestLevel(), kLevel + 1);

  // Replay builds a new play scene of the same level with the boosters at 0 again.
  ToolStock::set(ToolType::Bomb, 2);
  waitUnlocked(card);
  tap(card->getReplayItem());
  step();
  ASSERT_NE(playScene(), nullptr);
  EXPECT_NE(playScene(), scene);
  EXPECT_EQ(data().getToolCount(ToolType::Bomb), 0);
  EXPECT_EQ(data().getCurLevel(), kLevel);
}

TEST_F(PlayLevel, OutOfShotsTheDeclinedContinueLeadsToTheFailCard) {
  writeLevel(kLevel, kOneShotFail);
  data().setFarestLevel(kLevel);
  data().setLevelState(kLevel, LevelState::Open);
  playFromGoalCard(kLevel);
  ChessLayoutRow* rows = board();
  ASSERT_NE(rows, nullptr);

  shootIntoTheWall();
  ProgressLayer* offer = waitForContinueOffer();
  ASSERT_NE(offer, nullptr);
  EXPECT_EQ(rows->getGameState(), GameState::Failed);
  EXPECT_EQ(offer->getLocalZOrder(), PlayScene::kPopupZ);
  EXPECT_EQ(offer->getPlayScene(), static_cast<ProgressSceneLink*>(playScene()));
  EXPECT_EQ(popup<FailLayer>(), nullptr);

  tap(offer->getCloseItem());
  ASSERT_TRUE(driver_.stepUntil([] { return popup<FailLayer>() != nullptr; }, 10));
  EXPECT_EQ(popup<FailLayer>()->getLocalZOrder(), PlayScene::kPopupZ);
  ASSERT_TRUE(driver_.stepUntil([] { return popup<ProgressLayer>() == nullptr; }, 60));
  // A lost level leaves its result and the furthest level alone.
  EXPECT_EQ(data().getLevelState(kLevel), LevelState::Open);
  EXPECT_EQ(data().getFarestLevel(), kLevel);

  // Close goes back to the map.
  FailLayer* card = popup<FailLayer>();
  waitUnlocked(card);
  tap(card->getCloseItem());
  step();
  EXPECT_EQ(running()->getName(), MapScene::kSceneName);
}

TEST_F(PlayLevel, ContinueCostsOneHundredCoinsForFiveShots) {
  const struct {
    int32_t coins;
    bool continues;
    int32_t coinsAfter;
  } cases[] = {{150, true, 50}, {99, false, 99}, {100, true, 0}};
  writeLevel(kLevel, kOneShotFail);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.coins);
    selectLevel(kLevel);
    ASSERT_NE(runPlayScene(), nullptr);
    waitForShooter();
    data().setCurCoin(c.coins);
    shootIntoTheWall();
    ProgressLayer* offer = waitForContinueOffer();
    ASSERT_NE(offer, nullptr);
    Shooter* launcher = shooter();
    ASSERT_FALSE(launcher->hasBall());

    tap(offer->getPlayOnItem());
    EXPECT_EQ(data().getCurCoin(), c.coinsAfter);
    EXPECT_EQ(board()->getGameState(), c.continues ? GameState::Playing : GameState::Failed);
    EXPECT_EQ(launcher->hasBall(), c.continues);
    if (c.continues) {
      EXPECT_EQ(launcher->getBallRealCount(), 5);
      // The offer goes and play resumes.
      ASSERT_TRUE(driver_.stepUntil([] { return popup<ProgressLayer>() == nullptr; }, 60));
      waitForShooter();
      shootIntoTheWall();
      step();
      EXPECT_EQ(launcher->getBallRealCount(), 4);
    } else {
      stepSeconds(1);
      EXPECT_EQ(popup<ProgressLayer>(), offer);
      EXPECT_EQ(popup<FailLayer>(), nullptr);
    }
  }
}

}  // namespace
}  // namespace game
