#pragma once
// What a falling ball needs from the board it falls on: the board layer, on which loose
// balls are drawn, and the board's list of falling balls.
//
// The board controller is linked in through two hooks; without them a falling ball stays
// under its parent and is listed nowhere.

#include <functional>

#include "engine/scene/Node.h"

namespace game {

class BaseBall;
class ChessLayout;

class FallBoard {
 public:
  FallBoard() = delete;

  using LayerHook = std::function<eng::Node*(ChessLayout* board)>;
  using AddHook = std::function<void(ChessLayout* board, BaseBall* ball)>;

  // The board's own node; null without a board.
  static eng::Node* getBoardLayer(ChessLayout* board);
  // `ChessLayout::addToFallBallVec(ball)`.
  static void addToFallBallVec(ChessLayout* board, BaseBall* ball);

  // Empty hooks unlink the board.
  static void setHooks(LayerHook layer, AddHook add);
};

}  // namespace game
