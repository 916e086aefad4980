#include "game/ui/PopButton.h"

#include "engine/sprite/Sprite.h"

namespace game {

eng::MenuItemSprite* createPopButton(const std::string& frameName,
                                     eng::MenuItem::Callback callback) {
  const eng::Color3B grey(166, 166, 166);
  auto* normal = eng::Sprite::createWithSpriteFrameName(frameName);
  auto* selected = eng::Sprite::createWithSpriteFrameName(frameName);
  auto* disabled = eng::Sprite::createWithSpriteFrameName(frameName);
  selected->setColor(grey);
  disabled->setColor(grey);
  return eng::MenuItemSprite::create(normal, selected, disabled, std::move(callback));
}

}  // namespace game
