// The level's target in words: the goal card before the level and the "GOAL!" banner at its
// start state the same count that the play screen's target counter starts from, with the
// target's picture and (on the banner) the colours on the board.
#include "PlaySceneFixture.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "game/board/ChessLayout.h"
#include "game/level/CollectSymbol.h"
#include "game/level/GoalText.h"
#include "game/level/LevelGoalLayer.h"
#include "game/level/TargetCollecter.h"
#include "game/level/TargetTipsLayer.h"
#include "game/shooter/ColorCollector.h"

namespace game {
namespace {

constexpr int kLevel = 5;  // a level number without a tutorial clip

class GoalInWords : public playtest::PlaySceneTest {};

TEST_F(GoalInWords, CardAndBannerStateTheCountThePlayCounterStartsFrom) {
  // Shipped levels of each target: top stars (with empty top-row cells), animals, rescue,
  // witches and machines.
  for (int shipped : {1, 61, 160, 145, 301}) {
    SCOPED_TRACE(shipped);
    copyShippedLevel(shipped, kLevel);
    selectLevel(kLevel);
    const auto type = static_cast<GameType>((*data().getCurLevelConfig())["gamemode"].asInt());

    eng::Director::getInstance().runWithScene(eng::Scene::create());
    LevelGoalLayer* card = LevelGoalLayer::create();
    ASSERT_NE(card, nullptr);
    running()->addChild(card);
    ASSERT_NE(card->getGoalLabel(), nullptr);
    ASSERT_NE(card->getTargets(), nullptr);
    const int onCard = card->getTargets()->getTargetCount() - card->getTargets()->getCollected();
    const std::string cardSentence = card->getGoalLabel()->getString();  // the card goes next

    PlayScene* scene = runPlayScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(driver_.stepUntil([] { return popup<TargetTipsLayer>() != nullptr; }, 600));
    TargetTipsLayer* tips = popup<TargetTipsLayer>();
    const TargetCollecter* counter = scene->getTargetTracker();
    const int atStart = counter->getTargetCount() - counter->getCollected();
    EXPECT_GT(atStart, 0);
    EXPECT_EQ(onCard, atStart);
    EXPECT_EQ(cardSentence, goalSentence(type, atStart));
    EXPECT_EQ(tips->getSentenceLabel()->getString(), goalSentence(type, atStart));
    ASSERT_NE(tips->getSymbol(), nullptr);
    EXPECT_TRUE(tips->getSymbol()->isFrameDisplayed(
        eng::SpriteFrameCache::getInstance().getSpriteFrameByName(
            CollectSymbol::getFrameName(static_cast<int>(type)))));
    // The balls shown are the colours on the board, as the launcher draws from them.
    const std::vector<ColorType> colors =
        scene->getChessBoard()->getChessLayout()->getColorCollecter()->getCollectColor();
    EXPECT_FALSE(colors.empty());
    EXPECT_EQ(tips->getColorBalls().size(), colors.size());
  }
}

}  // namespace
}  // namespace game
