/*
 * Asks before the game closes, with at most one question open on the running scene.
 * askToLeaveGame() looks for an open card with findOn(); it answers No on that one, or else builds
 * a new card that holds the host's way out.
 */
#include "game/ui/LeaveGameLayer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace game {

LeaveGameLayer* LeaveGameLayer::create(std::function<void()> leave) {
  auto* layer = new LeaveGameLayer();
  layer->ask(kQuestion, std::move(leave), nullptr, false);
  return built(layer);
}

bool LeaveGameLayer::init() {
  if (!QuestionLayer::init()) return false;
  setName(kName);
  return true;
}

LeaveGameLayer* LeaveGameLayer::findOn(eng::Node* scene) {
  if (!scene) return nullptr;
  // Looks two levels deep: the scene's children, then theirs.
  for (eng::Node* child : scene->getChildren()) {
    if (auto* layer = dynamic_cast<LeaveGameLayer*>(child)) return layer;
    // The map and the play scene are layers inside the engine scene.
    for (eng::Node* inner : child->getChildren())
      if (auto* layer = dynamic_cast<LeaveGameLayer*>(inner)) return layer;
  }
  return nullptr;
}

void askToLeaveGame(std::function<void()> leave) {
  eng::Scene* scene = eng::Director::getInstance().getRunningScene();
  if (!scene) {
    if (leave) leave();  // nothing to ask on
    return;
  }
  // A repeated request closes the card, and the newly passed leave is dropped without being run.
  if (LeaveGameLayer* open = LeaveGameLayer::findOn(scene)) {
    open->onNo();
    return;
  }
  if (LeaveGameLayer* layer = LeaveGameLayer::create(std::move(leave)))
    scene->addChild(layer, LeaveGameLayer::kZOrder);
}

}  // namespace game
