#pragma once
// Image buttons of the pop-ups: one sprite frame shown normal, and grey (166, 166, 166)
// while pressed or disabled. Stands in for the game's shared button factory until that is
// available, and is then replaced by it.

#include <string>

#include "engine/menu/MenuItem.h"

namespace game {

eng::MenuItemSprite* createPopButton(const std::string& frameName,
                                     eng::MenuItem::Callback callback);

}  // namespace game
