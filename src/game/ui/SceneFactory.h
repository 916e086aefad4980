#pragma once
// The game's two scenes and where new ones come from. Each scene registers its maker once
// (at start-up); the pop-ups then change scenes by type without knowing the scene classes.

#include <cstdint>
#include <functional>

namespace eng {
class Scene;
}

namespace game {

enum class SceneType : int32_t {
  Play = 0,
  Map = 1,
};

class SceneFactory {
 public:
  // Builds a new engine scene holding the scene's layer; null when it cannot be built.
  using Maker = std::function<eng::Scene*()>;

  // Replaces the maker of `type`; an empty maker removes it. Other types are ignored.
  static void setFactory(SceneType type, Maker maker);
  static bool hasFactory(SceneType type);
  // A new scene of `type`, autoreleased; null when no maker is registered or it fails.
  static eng::Scene* create(SceneType type);
};

}  // namespace game
