/*
 * Builds a button's three looks from one sprite frame, tinting two of them.
 */
#include "game/ui/UIUtils.h"

#include "engine/sprite/Sprite.h"

namespace game {

eng::MenuItemSprite* UIUtils::createItem(const std::string& frameName,
                                         eng::MenuItem::Callback callback) {
  // Each state gets its own sprite, because a tint belongs to a sprite and would otherwise colour
  // the normal look too.
  eng::Sprite* normal = eng::Sprite::createWithSpriteFrameName(frameName);
  eng::Sprite* selected = eng::Sprite::createWithSpriteFrameName(frameName);
  selected->setColor(kPressedTint);
  eng::Sprite* disabled = eng::Sprite::createWithSpriteFrameName(frameName);
  disabled->setColor(kPressedTint);
  return eng::MenuItemSprite::create(normal, selected, disabled, std::move(callback));
}

}  // namespace game
