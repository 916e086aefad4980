#pragma once
// Where the level-goal card gets its picture of the level's targets from. The target
// tracker registers its maker at start-up; until one is registered the card shows no
// targets (and logs it).

#include <cstdint>
#include <functional>

namespace eng {
class Node;
class Value;
}  // namespace eng

namespace game {

class TargetViewFactory {
 public:
  // Display style of the targets on the level-goal card.
  static constexpr int32_t kGoalCardStyle = 3;

  // Makes the targets of the level dictionary `level` in display style `style`,
  // autoreleased; null when it cannot.
  using Maker = std::function<eng::Node*(const eng::Value& level, int32_t style)>;

  static void setMaker(Maker maker);
  static eng::Node* create(const eng::Value& level, int32_t style);
};

}  // namespace game
