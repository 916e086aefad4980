#pragma once
// The explosion of a bomb ball: a flash, a shock ring, two waves, three turning sparks
// and a burst of particles. It plays as soon as it is made and takes itself away after
// 1.5 s. The free-booster ball's smaller blast is the same effect scaled down.

#include "engine/scene/Node.h"

namespace game {

class ToolRectBombEffect : public eng::Node {
 public:
  static constexpr float kLifeTime = 1.5f;

  static ToolRectBombEffect* create();
  bool init() override;

 protected:
  ToolRectBombEffect() = default;
  template <typename T, typename... A>
  friend T* eng::createAutoreleased(A&&...);
};

}  // namespace game
