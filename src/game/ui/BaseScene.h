#pragma once
// The base of the map and play scenes: a touch-swallowing layer (opaque black until the
// scene draws over it) that the scene's own touch handling builds on.

#include "game/ui/BaseTouchLayer.h"

namespace game {

class BaseScene : public BaseTouchLayer {
 public:
  bool init() override { return BaseTouchLayer::init(); }
};

}  // namespace game
