/*
 * Forwards a falling ball's two requests to the functions installed with setHooks(), so this code
 * needs no board class; without a board or hook the layer is null and the listing is only logged.
 */
#include "game/balls/FallBoard.h"

#include "engine/base/Log.h"

namespace game {

namespace {

struct Hooks {
  FallBoard::LayerHook layer;
  FallBoard::AddHook add;
};

Hooks& hooks() {
  static Hooks h;
  return h;
}

}  // namespace

eng::Node* FallBoard::getBoardLayer(ChessLayout* board) {
  if (!board || !hooks().layer) return nullptr;
  return hooks().layer(board);
}

void FallBoard::addToFallBallVec(ChessLayout* board, BaseBall* ball) {
  if (!board || !hooks().add) {
    ENG_LOGW("FallBoard", "a falling ball has no board to be listed on");
    return;
  }
  hooks().add(board, ball);
}

void FallBoard::setHooks(LayerHook layer, AddHook add) {
  hooks() = {std::move(layer), std::move(add)};
}

}  // namespace game
