#include "game/app/SceneFlow.h"

#include "game/app/MapStandInScene.h"
#include "game/ui/SceneFactory.h"

namespace game {

eng::Scene* createMapScene() {
  return MapStandInScene::createScene();
}

void registerSceneMakers() {
  SceneFactory::setFactory(SceneType::Map, createMapScene);
}

}  // namespace game
