// A witches level played headless through the real play scene: the launcher offers the
// witch's colour, one shot of it beats her and the level is won.
#include "PlaySceneFixture.h"
#include "game/balls/BaseBall.h"
#include "game/balls/ExtraBallWitch.h"
#include "game/level/TargetCollecter.h"

namespace game {
namespace {

constexpr int kLevel = 5;  // a level without a tutorial clip

// One witch hanging from the top row and nothing else: her colour is the only one on the
// board, so it is the one the launcher hands out.
constexpr const char* kOneWitch =
    R"({"gamemode": 4, "WitchColor": 3, "Limit": 3, "Score": [1, 2, 100000000],
        "tile_grid": [[0, 0, 0, 0, 71, 71], [0, 0, 0, 71, 71, 71], [0, 0, 0, 0, 71, 71]]})";

using ExtraBallPlay = playtest::PlaySceneTest;

TEST_F(ExtraBallPlay, OneShotOfHerColourBeatsTheOnlyWitchAndWinsTheLevel) {
  writeLevel(kLevel, kOneWitch);
  selectLevel(kLevel);
  PlayScene* scene = runPlayScene();
  ASSERT_NE(scene, nullptr);
  waitForShooter();
  ChessLayoutRow* rows = board();
  ASSERT_NE(rows, nullptr);
  auto* witch = dynamic_cast<ExtraBallWitch*>(rows->getBallAtIndex(4, 1)->getBaseExtraBall());
  ASSERT_NE(witch, nullptr);
  EXPECT_EQ(scene->getTargetTracker()->getTargetCount(), 1);
  EXPECT_EQ(shooter()->getCurrentBall()->getColorType(), witch->getColorType());
  EXPECT_FALSE(scene->isComplete());

  // Straight under her: the cell below touches two of her parts.
  shootAt(cellOnScreen(4, 3));
  ASSERT_TRUE(driver_.stepUntil([&] { return rows->getFlyingBall() == nullptr; }, 300));
  EXPECT_EQ(rows->getBallAtIndex(4, 1), nullptr);
  EXPECT_TRUE(scene->isComplete());
  ASSERT_TRUE(driver_.stepUntil([&] { return rows->getGameState() == GameState::Won; }, 1800))
      << "state " << static_cast<int>(rows->getGameState());
}

}  // namespace
}  // namespace game
