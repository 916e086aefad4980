#pragma once
// The factory for the game's image buttons: every button of the pop-ups, the map and the
// play screen is one sprite frame, shown grey while pressed or disabled.

#include <string>

#include "engine/math/Color.h"
#include "engine/menu/MenuItem.h"

namespace game {

class UIUtils {
 public:
  UIUtils() = delete;

  // The tint of a pressed or disabled button.
  static constexpr eng::Color3B kPressedTint{166, 166, 166};

  // A button of the named sprite frame that calls `callback` when activated.
  static eng::MenuItemSprite* createItem(const std::string& frameName,
                                         eng::MenuItem::Callback callback);
};

}  // namespace game
