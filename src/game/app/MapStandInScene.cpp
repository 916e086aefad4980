/*
 * Shows a solid backdrop with a logo and passes the back key to the host's exit call. createScene
 * wraps the layer from create, which hands it to the autorelease pool only after init has
 * succeeded.
 */
#include "game/app/MapStandInScene.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "game/bridge/JniAdAbout.h"

namespace game {

eng::Scene* MapStandInScene::createScene() {
  eng::Scene* scene = eng::Scene::create();
  scene->setName(kSceneName);
  scene->addChild(MapStandInScene::create());
  return scene;
}

MapStandInScene* MapStandInScene::create() {
  auto* layer = new MapStandInScene();
  if (!layer->init()) {
    // The layer is not in the autorelease pool yet, so deleting it directly is right here; after
    // autorelease() it would be freed twice.
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

bool MapStandInScene::init() {
  if (!eng::Layer::init()) return false;
  eng::Director& director = eng::Director::getInstance();
  const eng::Rect visible = director.getView().getVisibleRect();
  addChild(eng::LayerColor::create({28, 54, 96, 255}));

  eng::Sprite* logo = eng::Sprite::create("start_logo.png");
  // The origin is added because the visible rectangle need not start at 0, 0.
  logo->setPosition(visible.origin.x + visible.size.width * 0.5f,
                    visible.origin.y + visible.size.height * 0.6f);
  addChild(logo);

  auto* keys = eng::EventListenerKeyboard::create();
  // The callback captures nothing, so it does not depend on the layer's lifetime.
  keys->onKeyPressed = [](eng::KeyCode key) {
    if (key == eng::KeyCode::Back) JniAdAbout::getIntance().gameExit();
  };
  director.getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
  return true;
}

}  // namespace game
