#pragma once
// Where the pop-ups get their particle effects from. The particle node registers its maker
// here at start-up; until one is registered an effect is skipped with a log line, so the
// pop-ups work the same with or without particles.

#include <functional>
#include <string>

namespace eng {
class Node;
}

namespace game {

class ParticleEffects {
 public:
  // Makes the effect of a particle file (found by name), autoreleased, already emitting
  // and set to remove itself when it has finished; null when it cannot be made.
  using Maker = std::function<eng::Node*(const std::string& file)>;

  static void setMaker(Maker maker);
  // A new one-shot effect, or null when there is no maker.
  static eng::Node* create(const std::string& file);
};

}  // namespace game
