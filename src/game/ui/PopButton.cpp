/*
 * Forwards to the shared button factory, so pop-up buttons share its pressed and disabled looks.
 */
#include "game/ui/PopButton.h"

#include "game/ui/UIUtils.h"

namespace game {

eng::MenuItemSprite* createPopButton(const std::string& frameName,
                                     eng::MenuItem::Callback callback) {
  return UIUtils::createItem(frameName, std::move(callback));
}

}  // namespace game
