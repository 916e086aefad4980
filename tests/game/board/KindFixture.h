#pragma once
// The row board of BoardFixture.h with a launcher that records the moves special balls give
// and take and answers a chosen colour in use, the target messages the board posts, and a
// compact picture of a row's cells.

#include <string>
#include <vector>

#include "BoardFixture.h"
#include "engine/base/RefPtr.h"

namespace gametest {

class MovesShooter : public FakeShooter {
 public:
  struct Move {
    int amount;
    eng::Vec2 at;
  };
  void changeMove(int amount, const eng::Vec2& worldPos) override {
    moves.push_back({amount, worldPos});
  }
  game::ColorType getColorTypeInUse() const override { return colorInUse; }

  std::vector<Move> moves;
  game::ColorType colorInUse = game::kColorNone;
};

class SpecialBoardTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    eng::NotificationCenter::getInstance().addObserver(
        this, "MossfinCollectChanged",
        [this](const eng::Value& v) { collects.push_back(v["msg"].asInt()); });
  }
  void TearDown() override {
    lastShot = nullptr;
    BoardTest::TearDown();
  }

  // Builds, links the recording launcher and the meters, and lets the opening scroll end.
  game::ChessLayoutRow* start(const std::string& grid, const std::string& extra = "") {
    if (!build(grid, 2, extra)) return nullptr;
    board->setShooter(&launcher);
    board->setFreeBooster(&freeBooster);
    board->SetFireBallTool(&fireButton);
    settle();
    freeBooster.calls.clear();
    fireButton.calls.clear();
    sound.effects.clear();
    return board;
  }

  // A cell as a token: "." empty, "cN" a plain ball of colour N, "kK" any other kind K.
  std::string token(int col, int row) const {
    game::BaseBall* ball = ballAt(col, row);
    if (!ball) return ".";
    if (ball->getBallType() == game::BallType::Normal) {
      return "c" + std::to_string(ball->getColorType());
    }
    return "k" + std::to_string(static_cast<int>(ball->getBallType()));
  }

  // The tokens of every cell of `row`, space separated.
  std::string cells(int row) const {
    std::string out;
    for (int col = 0; col < game::ChessLayoutRow::rowWidth(row); ++col) {
      if (col) out += ' ';
      out += token(col, row);
    }
    return out;
  }

  // Shoots a ball straight up into cell (col, row) and waits until it has come to rest. The
  // shot is kept alive until the next one, whatever the board does with it.
  game::BaseBall* shootInto(int col, int row, game::ColorType color,
                            game::BallType kind = game::BallType::Normal) {
    lastShot = fireUpInto(col, row, color, kind);
    land();
    return lastShot.get();
  }

  MovesShooter launcher;
  std::vector<int> collects;
  eng::RefPtr<game::BaseBall> lastShot;
};

}  // namespace gametest
