// The shipped curve levels on the real row board: each builds without a message box as the
// game type its file names, every cell of its file holds the ball the file asks for, and on
// the top-stars levels the top stars start short of the target.
#include <filesystem>

#include "board/BoardFixture.h"

namespace game {
namespace {

namespace fs = std::filesystem;

const fs::path kShippedLevels = fs::path(LUM_TEST_DATA_DIR) / ".." / ".." / "assets" / "levels";

using ShippedLevels = gametest::BoardTest;

TEST_F(ShippedLevels, EveryLevelBuildsTheBoardItsFileDescribes) {
  for (int level = 1; level <= 60; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const std::string name = "level" + std::to_string(level) + ".txt";
    const std::string bytes = gametest::readFileBytes(kShippedLevels / name);
    ASSERT_FALSE(bytes.empty()) << (kShippedLevels / name);
    dir.write(name, bytes);
    data().releaseLevelConfig();
    data().setCurLevel(level);

    gametest::LogCapture log;
    if (board) board->removeFromParent();
    board = dynamic_cast<ChessLayoutRow*>(ChessLayout::createChessLayout());
    ASSERT_NE(board, nullptr) << data().getLevelLoadError();
    scene->addChild(board);
    playScene.target.collected = 0;
    board->setPlayScene(&playScene);
    EXPECT_TRUE(log.withTag("MessageBox").empty());
    const eng::Value& config = *data().getCurLevelConfig();
    const auto mode = static_cast<GameType>(config["gamemode"].asInt());
    EXPECT_EQ(data().getGameType(), mode);
    // Level 13 rescues animals; the rest free the top stars.
    EXPECT_EQ(mode, level == 13 ? GameType::Animals : GameType::TopStars);

    const eng::Value& grid = config["tile_grid"];
    ASSERT_EQ(board->getRows().size(), grid.size());
    int topRowBalls = 0;
    for (size_t r = 0; r < grid.size(); ++r) {
      const int row = static_cast<int>(r);
      ASSERT_EQ(grid.at(r).size(), static_cast<size_t>(ChessLayoutRow::rowWidth(row)));
      for (size_t c = 0; c < grid.at(r).size(); ++c) {
        const int32_t n = grid.at(r).at(c).asInt();
        BaseBall* ball = ballAt(static_cast<int>(c), row);
        if (n == 0) {
          EXPECT_EQ(ball, nullptr);
          continue;
        }
        ASSERT_NE(ball, nullptr) << "column " << c << ", row " << r;
        topRowBalls += r == 0 ? 1 : 0;
        if (n == 101) {
          EXPECT_EQ(ball->getBallType(), BallType::Blocker);
        } else if (n % 10 == 1) {
          // An animal or a special ball of kind n / 10.
          EXPECT_EQ(ball->getBallType(), static_cast<BallType>(n / 10)) << n;
        } else {
          EXPECT_EQ(ball->getBallType(), BallType::Normal);
          EXPECT_EQ(ball->getColorType(), n / 10);
        }
      }
    }
    EXPECT_GT(topRowBalls, 0);
    if (mode == GameType::TopStars) {
      EXPECT_EQ(playScene.target.collected, 11 - topRowBalls);
    }
  }
}

}  // namespace
}  // namespace game
