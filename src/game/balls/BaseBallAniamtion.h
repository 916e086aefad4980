#pragma once
// Common base of the ball looks that are whole little scenes of their own (the cloud
// overlay, the rectangular bomb). They run on actions only and stop with their holder.

#include "engine/scene/Node.h"

namespace game {

class BaseBallAniamtion : public eng::Node {
 public:
  bool init() override { return eng::Node::init(); }
};

}  // namespace game
