#pragma once
// The rescue and machine boards built from clusters written in cluster coordinates, with
// the fakes and recorders of the row-board fixture, and helpers that fire shots at them.

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BoardFixture.h"
#include "game/board/ChessLayoutFly.h"
#include "game/board/ChessLayoutRound.h"
#include "game/board/ChessLayoutSingleRound.h"

namespace gametest {

// One ball of a cluster: its cell in the cluster's grid, where the root is (20, 20), and
// its config number.
struct ClusterBall {
  int col;
  int row;
  int number;
};

// "tile_grid" rows holding `balls` as one cluster. The root entry goes in file column 10, on
// an even file row, so every cell keeps its place relative to the root; `rowsAbove` empty
// rows come first.
inline std::string clusterRows(const std::vector<ClusterBall>& balls, int rowsAbove = 0) {
  constexpr int kRootFileCol = 10;
  constexpr int n = game::ChessLayoutRound::kClusterRadius;
  int minRow = n, maxRow = n, maxCol = n;
  for (const ClusterBall& b : balls) {
    minRow = std::min(minRow, b.row);
    maxRow = std::max(maxRow, b.row);
    maxCol = std::max(maxCol, b.col);
  }
  int rootRow = n - minRow;
  if (rootRow % 2 != 0) ++rootRow;  // an empty row on top keeps the root's row even
  const int first = n - rootRow;    // cluster row of file row 0 of the cluster
  std::vector<std::vector<int>> rows(
      static_cast<size_t>(maxRow - first + 1),
      std::vector<int>(static_cast<size_t>(maxCol - n + kRootFileCol + 1), 0));
  for (const ClusterBall& b : balls) {
    EXPECT_GE(b.col, n - kRootFileCol) << "no file column for cluster column " << b.col;
    rows[static_cast<size_t>(b.row - first)][static_cast<size_t>(b.col - n + kRootFileCol)] =
        b.number;
  }
  std::string out;
  for (int i = 0; i < rowsAbove; ++i) out += std::string(out.empty() ? "" : ",") + "[0]";
  for (const auto& row : rows) {
    out += out.empty() ? "[" : ",[";
    for (size_t j = 0; j < row.size(); ++j) out += (j ? "," : "") + std::to_string(row[j]);
    out += "]";
  }
  return out;
}

inline std::string grid(const std::string& rows) {
  return "[" + rows + "]";
}

class RoundBoardTest : public BoardTest {
 protected:
  static constexpr int n = game::ChessLayoutRound::kClusterRadius;

  void TearDown() override {
    round = nullptr;
    fly = nullptr;
    BoardTest::TearDown();
  }

  // Frames stepped while `busy` holds, at most `maxFrames`.
  template <typename Busy>
  int framesWhile(Busy busy, int maxFrames) {
    int frames = 0;
    while (busy() && frames < maxFrames) {
      driver.step();
      ++frames;
    }
    return frames;
  }

  // Builds the board of a level of `gamemode` (3 rescue, 5 machines) from `gridJson`.
  game::ChessLayoutRound* buildRound(const std::string& gridJson, int gamemode = 3,
                                     const std::string& extra = "") {
    if (round) round->removeFromParent();
    round = nullptr;
    fly = nullptr;
    useLevel(gridJson, gamemode, extra);
    round = dynamic_cast<game::ChessLayoutRound*>(game::ChessLayout::createChessLayout());
    if (!round) return nullptr;
    fly = dynamic_cast<game::ChessLayoutFly*>(round);
    scene->addChild(round);
    return round;
  }

  void linkRound() {
    round->setShooter(&shooter);
    round->setFreeBooster(&freeBooster);
    round->SetFireBallTool(&fireButton);
    round->setPlayScene(&playScene);
  }

  // Frames until the scroll is over and the board is quiet.
  void settleRound(int maxFrames = 600) {
    driver.step();
    driver.stepUntil(
        [this] {
          return !round->getIsLock() && round->getSettleTimer() <= 0 &&
                 !round->getIsFallPending() && !round->getFlyingBall() && !round->getIsTurning();
        },
        maxFrames);
  }

  game::MyTile* cell(int col, int row) const { return round->getTile(col, row); }
  game::BaseBall* ballAt(int col, int row) const {
    game::MyTile* t = cell(col, row);
    return t ? t->getBaseBall() : nullptr;
  }
  // Where cell (col, row) of the cluster in play is on screen now.
  eng::Vec2 worldOfCell(int col, int row) const {
    game::ChessLayoutSingleRound* r = round->getCurrentRound();
    return r->convertToWorldSpace(r->getPosFromIndex(col, row));
  }
  eng::Vec2 centreWorld() const {
    return round->getCurrentRound()->convertToWorldSpace(eng::Vec2());
  }

  // A plain shot of `color` at board point `at`, flying along `direction`.
  game::BaseBall* shoot(eng::Vec2 at, eng::Vec2 direction, game::ColorType color) {
    game::BaseBall* ball = game::BaseBall::create(game::BallType::Normal);
    ball->setColorType(color);
    ball->initNode();
    ball->setPosition(at);
    scene->addChild(ball);
    ball->setDirection(direction.normalized());
    ball->setIsMoving(true);
    round->addFlyingBall(ball);
    return ball;
  }

  void landRound(int maxFrames = 120) {
    driver.stepUntil([this] { return !round->getFlyingBall(); }, maxFrames);
  }

  // The cells of the cluster in play that hold a ball.
  std::set<std::pair<int, int>> occupied() const {
    std::set<std::pair<int, int>> cells;
    for (const auto& row : round->getCurrentTiles()) {
      for (game::MyTile* t : row) {
        if (t->getBaseBall()) cells.insert({t->getCol(), t->getRow()});
      }
    }
    return cells;
  }

  game::ChessLayoutRound* round = nullptr;
  game::ChessLayoutFly* fly = nullptr;
};

}  // namespace gametest
