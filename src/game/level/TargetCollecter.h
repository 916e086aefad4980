#pragma once
// Target objects freed on the board announce themselves with "MossfinCollectChanged"
// {"msg", "posX", "posY"}; the play scene's target tracker counts them.

#include <cstdint>

#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"

namespace game {

// What was freed. 2 is never sent.
enum class CollectMessage : int32_t {
  TopStarFree = 0,
  TopStarCovered = 1,
  Animal3 = 3,
  Animal4 = 4,
  Animal5 = 5,
  Animal6 = 6,
  RootRescue = 7,
  RootMachine = 8,
  Witch = 9,
};

class TargetCollecter : public eng::Node {
 public:
  // Posts the message with the object's world position.
  static void postMessage(CollectMessage msg, const eng::Vec2& worldPos);
  // Posts with the node's position in world coordinates; nothing for a node without a
  // parent.
  static void postMessage(CollectMessage msg, const eng::Node* node);
};

}  // namespace game
