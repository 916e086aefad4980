#pragma once
// "MossfinToolCountChanged": a booster stock has changed. The object is a number holding the
// ToolType; every booster button refreshes its count when the number is its own type.

#include "game/data/GameTypes.h"

namespace game {

inline constexpr const char* kToolCountChanged = "MossfinToolCountChanged";

void postToolCountChanged(ToolType tool);

}  // namespace game
