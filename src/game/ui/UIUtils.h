#pragma once
// The factory for the game's image buttons: every button of the pop-ups, the map and the
// play screen is one sprite frame, shown grey while pressed or disabled.

#include <string>

#include "engine/math/Color.h"
#include "engine/menu/MenuItem.h"

namespace eng {
class Node;
}

namespace game {

class UIUtils {
 public:
  UIUtils() = delete;

  // The tint of a pressed or disabled button.
  static constexpr eng::Color3B kPressedTint{166, 166, 166};
  static constexpr uint8_t kGreyedOpacity = 170;

  // A button of the named sprite frame that calls `callback` when activated.
  static eng::MenuItemSprite* createItem(const std::string& frameName,
                                         eng::MenuItem::Callback callback);
  // A button that cannot be used now: disabled, its picture and what it carries greyed and
  // faded; `false` restores it.
  static void setGreyedOut(eng::MenuItemSprite* item, bool greyed);
  // Whether `setGreyedOut` has greyed it.
  static bool isGreyedOut(const eng::MenuItemSprite* item);

  // A press that cannot be granted: `node` shakes side to side and settles where it was
  // (a shake already running is left to finish).
  static void shake(eng::Node* node);
  // Draws the eye to `node` (the coins a price needs): a quick swell and back.
  static void pulse(eng::Node* node);
  // The shake's tag among the node's actions.
  static constexpr int kShakeTag = 0x5ae;
};

}  // namespace game
