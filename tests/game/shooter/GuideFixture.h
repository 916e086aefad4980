#pragma once
// A row board in the running scene with an aim guide on it, a launcher link that says which
// ball is in use, and a row board whose top wall reflects like the round and fly boards'.

#include <gtest/gtest.h>

#include <vector>

#include "board/BoardFixture.h"
#include "game/shooter/GuideBall.h"

namespace gametest {

class AimShooter : public FakeShooter {
 public:
  game::BallType getBallTypeInUse() const override { return kind; }
  game::BallType kind = game::BallType::Normal;
};

// The row board with the top-wall reflection of the round and fly boards.
class ReflectingBoard : public game::ChessLayoutRow {
 public:
  ReflectingBoard() = default;
  static ReflectingBoard* create() { return eng::createAutoreleased<ReflectingBoard>(); }
  bool init() override {
    if (!ChessLayoutRow::init()) return false;
    topReflection_ = true;
    return true;
  }
};

class GuideTest : public BoardTest {
 protected:
  static constexpr eng::Vec2 kLauncher{768, 580};

  // The board of `grid`, settled, with the aim shooter linked and a guide starting at `start`.
  bool prepare(const std::string& grid, bool reflecting = false, eng::Vec2 start = kLauncher) {
    if (board) board->removeFromParent();
    board = nullptr;
    if (reflecting) {
      useLevel(grid);
      board = ReflectingBoard::create();
      if (!board) return false;
      scene->addChild(board);
    } else if (!build(grid)) {
      return false;
    }
    board->setShooter(&aim);
    settle();
    guide = game::GuideBall::create();
    board->addChild(guide);
    guide->setStartPos(start);
    return true;
  }

  // The recorded path for an aim along `direction` from the start point.
  std::vector<eng::Vec2> trace(eng::Vec2 direction) {
    guide->clearState();
    guide->setDirection(direction.normalized());
    board->checkGuideLine(guide);
    return guide->getLogedPos();
  }

  // Play-area walls as the guide sees them (ball centres stop 52 inside).
  float leftWall() const { return board->getElementRootBasePos().x + 52; }
  float rightWall() const { return board->getElementRootBasePos().x + 1144 - 52; }
  float topWall() const { return board->getElementRootBasePos().y - 52; }

  AimShooter aim;
  game::GuideBall* guide = nullptr;
};

}  // namespace gametest
