#include "game/app/SceneFlow.h"

#include "game/app/MapStandInScene.h"

namespace game {

eng::Scene* createMapScene() {
  return MapStandInScene::createScene();
}

}  // namespace game
