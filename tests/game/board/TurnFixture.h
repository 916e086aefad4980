#pragma once
// Row boards for the special turn and the gear wheels: shots fired the way the launcher
// fires them (the special balls in view are marked), the turn that follows once the board
// has settled, and a stand-in multi-cell object for the balls that belong to one.

#include <map>
#include <utility>

#include "BoardFixture.h"
#include "game/balls/BaseExtraBall.h"

namespace gametest {

// A multi-cell object with the parts it is given; it only records what it is told.
class StandInExtraBall : public game::BaseExtraBall {
 public:
  static StandInExtraBall* create(game::BallType kind) {
    auto* extra = eng::createAutoreleased<StandInExtraBall>();
    if (extra) extra->kind_ = kind;
    return extra;
  }
  bool init() override { return eng::Node::init(); }
  game::BallType getBallType() const override { return kind_; }
  game::BaseBall* fall(game::BaseBall*) override { return nullptr; }
  game::BaseBall* disappear(game::BaseBall*) override { return nullptr; }
  void addPart(game::MyTile* cell) {
    parts_.push_back(cell);
    cell->getBaseBall()->setBaseExtraBall(this);
  }

 private:
  game::BallType kind_ = game::BallType::Normal;
};

class TurnTest : public BoardTest {
 protected:
  void TearDown() override {
    extras_.clear();
    BoardTest::TearDown();
  }

  // Fires like the launcher: the shot leaves, then the special balls in view are marked.
  game::BaseBall* shoot(int col, int row, game::ColorType color,
                        game::BallType kind = game::BallType::Normal) {
    game::BaseBall* shot = fireUpInto(col, row, color, kind);
    board->checkSpecialBallIncreasing();
    land();
    return shot;
  }

  // Frames until the pending special turn has run; false when it never did.
  bool runTurn(int maxFrames = 600) {
    return driver.stepUntil([this] { return !board->getIsSpecialCheckPending(); }, maxFrames);
  }

  // A shot that only gives the board a turn: it sticks to the top row far to the right.
  void shootAndTurn(game::ColorType color = 5, game::BallType kind = game::BallType::Normal) {
    shoot(9, 0, color, kind);
    ASSERT_TRUE(runTurn());
  }

  // What every cell holds now, by (col, row).
  std::map<std::pair<int, int>, game::BaseBall*> snapshot() const {
    std::map<std::pair<int, int>, game::BaseBall*> cells;
    for (game::MyTile* t : board->getAllTiles()) {
      cells[{t->getCol(), t->getRow()}] = t->getBaseBall();
    }
    return cells;
  }

  // The balls flying on the board layer (thrown balls), of `kind`.
  std::vector<game::BaseBall*> thrown(game::BallType kind) const {
    std::vector<game::BaseBall*> balls;
    for (eng::Node* child : board->getChildren()) {
      auto* ball = dynamic_cast<game::BaseBall*>(child);
      if (ball && ball->getBallType() == kind && !ball->getBody()) balls.push_back(ball);
    }
    return balls;
  }

  int countKind(game::BallType kind) const {
    int n = 0;
    for (game::MyTile* t : board->getAllTiles()) {
      n += t->getBaseBall() && t->getBaseBall()->getBallType() == kind ? 1 : 0;
    }
    return n;
  }

  // Gives the balls of `cells` one stand-in object of `kind`.
  StandInExtraBall* group(game::BallType kind, std::initializer_list<std::pair<int, int>> cells) {
    StandInExtraBall* extra = StandInExtraBall::create(kind);
    extras_.push_back(extra);
    for (const auto& [c, r] : cells) extra->addPart(tile(c, r));
    return extra;
  }

  std::vector<eng::RefPtr<StandInExtraBall>> extras_;
};

}  // namespace gametest
