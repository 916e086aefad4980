#pragma once
// Where the scenes come from. The splash hands over to the level map; the pop-ups change
// scenes through the scene factory, whose makers start-up registers here.

#include "engine/scene/Scene.h"

namespace game {

// A new map scene, ready to replace the running scene.
eng::Scene* createMapScene();

// Registers the makers of the scenes that exist with the scene factory (the map now; the
// play scene registers its own).
void registerSceneMakers();

}  // namespace game
