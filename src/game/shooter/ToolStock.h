#pragma once
// The level's booster stocks ("TOOL_TYPE_%d" in the player store). Every change is
// announced with "MossfinToolCountChanged", whose object is the booster's ToolType as a
// number, so that every booster button can refresh itself.

#include <cstdint>

#include "game/data/GameTypes.h"

namespace game {

class ToolStock {
 public:
  ToolStock() = delete;

  static constexpr const char* kChangedMessage = "MossfinToolCountChanged";

  static int32_t get(ToolType tool);
  // Stores `count` as given (no lower bound) and announces it.
  static void set(ToolType tool, int32_t count);
  // `n` more of `tool` (bought in the shop), announced.
  static void add(ToolType tool, int32_t n);
  // One booster used up: the stock drops by one, below 0 too.
  static void spend(ToolType tool);
  // Tells the booster buttons that the stock of `tool` changed.
  static void postChanged(ToolType tool);

  // The long aim line for the rest of the level: the launcher's guide follows the whole
  // traced path and one aim-line booster is spent. Every level starts with all stocks at 0
  // and switches it on once, so the stored aim-line stock reads -1 during play. Nothing
  // happens without a guide. `Guide` is anything with setIsIgnoreLength(bool).
  template <typename Guide>
  static void useToolAimLine(Guide* guide) {
    if (!guide) return;
    guide->setIsIgnoreLength(true);
    spend(ToolType::AimLine);
  }
};

}  // namespace game
