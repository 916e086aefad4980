#include "game/app/SceneFlow.h"

#include "game/ui/MapScene.h"
#include "game/ui/SceneFactory.h"

namespace game {

eng::Scene* createMapScene() {
  return MapScene::createScene();
}

void registerSceneMakers() {
  SceneFactory::setFactory(SceneType::Map, createMapScene);
}

}  // namespace game
