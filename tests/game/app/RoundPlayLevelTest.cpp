// Rescue and machine levels played through the real scenes, from the goal card's Play
// button on.
#include "PlaySceneFixture.h"
#include "game/balls/BaseBall.h"
#include "game/board/ChessLayoutFly.h"
#include "game/board/ChessLayoutRound.h"
#include "game/board/MyTile.h"
#include "game/level/LevelGoalLayer.h"
#include "game/level/TargetCollecter.h"
#include "game/level/WinLayer.h"
#include "game/ui/MapScene.h"

namespace game {
namespace {

constexpr int kLevel = 5;  // a level without a tutorial clip

// A root with a pair of colour 1 under it; one shot of colour 1 under the pair frees it.
constexpr const char* kRescue =
    R"({"gamemode": 3, "Limit": 3, "Score": [1, 2, 100000000], "Bubbles": [10, 10],
        "tile_grid": [[0, 0, 0, 0, 0, 11, 0, 0, 0, 0, 0], [0, 0, 0, 0, 10, 10, 0, 0, 0, 0]]})";
// The same with a machine root.
constexpr const char* kMachine =
    R"({"gamemode": 5, "Limit": 3, "Score": [1, 2, 100000000], "Bubbles": [10, 10],
        "tile_grid": [[0, 0, 0, 0, 0, 21, 0, 0, 0, 0, 0], [0, 0, 0, 0, 10, 20, 0, 0, 0, 0]]})";

class RoundPlayLevel : public playtest::PlaySceneTest {
 protected:
  void playFromGoalCard(const char* level) {
    writeLevel(kLevel, level);
    data().setFarestLevel(kLevel);
    data().setLevelState(kLevel, LevelState::Open);
    setOpeningLevel(kLevel);
    eng::Director::getInstance().runWithScene(createMapScene());
    step();
    LevelGoalLayer* card = findIn<LevelGoalLayer>(findIn<MapScene>(running()));
    ASSERT_NE(card, nullptr);
    waitUnlocked(card);
    ASSERT_NE(card->getPlayItem(), nullptr);
    tap(card->getPlayItem());
    step();
    ASSERT_NE(playScene(), nullptr) << "Play leads to the play scene";
    waitForShooter();
  }
  static ChessLayoutRound* roundBoard() {
    PlayScene* scene = playScene();
    return scene ? dynamic_cast<ChessLayoutRound*>(scene->getChessBoard()->getChessLayout())
                 : nullptr;
  }
  // Where cell (col, row) of the cluster in play is on screen.
  static eng::Vec2 clusterCell(int col, int row) {
    ChessLayoutSingleRound* r = roundBoard()->getCurrentRound();
    return r->convertToWorldSpace(r->getPosFromIndex(col, row));
  }
};

TEST_F(RoundPlayLevel, ARescueLevelIsWonByFreeingItsRoot) {
  playFromGoalCard(kRescue);
  ChessLayoutRound* board = roundBoard();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(dynamic_cast<ChessLayoutFly*>(board), nullptr);
  PlayScene* scene = playScene();
  EXPECT_EQ(scene->getTargetTracker()->getTargetCount(), 1);
  EXPECT_EQ(scene->getTargetTracker()->getCollected(), 0);

  // Straight up into the cell under the pair.
  shootAt(clusterCell(20, 22));
  ASSERT_TRUE(driver_.stepUntil([&] { return board->getFlyingBall() == nullptr; }, 300));
  ASSERT_TRUE(driver_.stepUntil([&] { return board->getGameState() == GameState::Won; }, 1800))
      << "state " << static_cast<int>(board->getGameState());
  EXPECT_EQ(scene->getTargetTracker()->getCollected(), 1);
  EXPECT_FALSE(board->getHasRoot());
  ASSERT_TRUE(driver_.stepUntil([] { return popup<WinLayer>() != nullptr; }, 60));
}

TEST_F(RoundPlayLevel, AMachineLevelKnocksItsClusterAcrossTheField) {
  playFromGoalCard(kMachine);
  auto* board = dynamic_cast<ChessLayoutFly*>(roundBoard());
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(playScene()->getTargetTracker()->getTargetCount(), 1);
  const eng::Vec2 before = board->getCurrentRound()->getPosition();

  shootAt(clusterCell(20, 22));
  ASSERT_TRUE(driver_.stepUntil([&] { return board->getIsFlying(); }, 300));
  ASSERT_TRUE(driver_.stepUntil([&] { return !board->getIsFlying(); }, 300));
  // Up the screen, the way the shot went; the machine is still there.
  const eng::Vec2 moved = board->getCurrentRound()->getPosition() - before;
  EXPECT_NEAR(moved.x, 0, 1);
  EXPECT_GT(moved.y, 300);
  EXPECT_EQ(board->getTile(20, 20)->getBaseBall()->getBallType(), BallType::RootMachine);
  EXPECT_EQ(board->getGameState(), GameState::Playing);
}

}  // namespace
}  // namespace game
