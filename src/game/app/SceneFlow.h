#pragma once
// Where the splash hands over: the level map. Until the map screen is written, a plain
// stand-in scene takes its place; this is the one function to point at the map.

#include "engine/scene/Scene.h"

namespace game {

// A new map scene, ready to replace the running scene.
eng::Scene* createMapScene();

}  // namespace game
