#pragma once
// A plain scene shown where the level map will be: a backdrop with the game's logo. Like
// the map, it hands the back key to the host's exit handler.

#include "engine/scene/Scene.h"

namespace game {

class MapStandInScene : public eng::Layer {
 public:
  // The scene's name, so hosts and tests can tell it is showing.
  static constexpr const char* kSceneName = "MapStandIn";

  static eng::Scene* createScene();
  static MapStandInScene* create();
  bool init() override;
};

}  // namespace game
