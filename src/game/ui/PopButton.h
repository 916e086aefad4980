#pragma once
// The pop-ups' name for the shared button factory (UIUtils::createItem).

#include <string>

#include "engine/menu/MenuItem.h"

namespace game {

eng::MenuItemSprite* createPopButton(const std::string& frameName,
                                     eng::MenuItem::Callback callback);

}  // namespace game
