/*
 * Shows one sprite chosen by the level's target type. init keeps the type and asks getFrameName
 * for the frame; with no frame it adds no child.
 */
#include "game/level/CollectSymbol.h"

#include "engine/base/Log.h"
#include "engine/sprite/Sprite.h"
#include "game/data/GameTypes.h"

namespace game {

CollectSymbol* CollectSymbol::create(int targetType) {
  return eng::createAutoreleased<CollectSymbol>(targetType);
}

const char* CollectSymbol::getFrameName(int targetType) {
  // Type 3 gives the root picture, while 0 or 6 matches no case and falls through to null. The
  // mixed spellings are part of the names looked up, so they must match the sprite frames.
  switch (static_cast<GameType>(targetType)) {
    case GameType::TopStars:
      return "target_symbol_star.png";
    case GameType::Animals:
      return "target_symbal_animal.png";
    case GameType::Rescue:
      return "target_symbol_root.png";
    case GameType::Witches:
      return "target_symbal_witch.png";
    case GameType::Machines:
      return "target_symbol_machine.png";
  }
  return nullptr;
}

bool CollectSymbol::init(int targetType) {
  targetType_ = targetType;
  const char* frame = getFrameName(targetType);
  if (!frame) {
    ENG_LOGW("target", "no symbol for target type %d", targetType);
    // An unknown type is still a success; getSprite() then stays null, so callers must check it.
    return true;
  }
  sprite_ = eng::Sprite::createWithSpriteFrameName(frame);
  addChild(sprite_);
  return true;
}

}  // namespace game
