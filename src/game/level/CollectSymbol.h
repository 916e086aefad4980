#pragma once
// The picture of a level's target beside its remaining count.

#include "engine/scene/Node.h"

namespace eng {
class Sprite;
}

namespace game {

class CollectSymbol : public eng::Node {
 public:
  // A target type without a picture gives a symbol that shows nothing.
  static CollectSymbol* create(int targetType);
  using eng::Node::init;
  bool init(int targetType);

  // The sprite frame of a target type, or null.
  static const char* getFrameName(int targetType);

  int getTargetType() const { return targetType_; }
  eng::Sprite* getSprite() const { return sprite_; }

 private:
  int targetType_ = 0;
  eng::Sprite* sprite_ = nullptr;
};

}  // namespace game
