#include "game/ui/LeaveGameLayer.h"

#include "engine/base/RefPtr.h"
#include "engine/label/Label.h"
#include "engine/menu/Menu.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "game/data/DataManager.h"
#include "game/ui/PopFrameParts.h"

namespace game {
namespace {

constexpr const char* kFrame = "pop_small_bg.png";
constexpr float kQuestionSize = 76;
constexpr float kButtonsY = 0.27f;

}  // namespace

LeaveGameLayer* LeaveGameLayer::create(std::function<void()> leave) {
  auto* layer = new LeaveGameLayer();
  layer->leave_ = std::move(leave);
  if (!layer->init()) {
    delete layer;
    return nullptr;
  }
  layer->autorelease();
  return layer;
}

bool LeaveGameLayer::init() {
  if (!BasePopLayer::init(kFrame, true)) return false;
  setName(kName);
  question_ = addPopText(frame_, kQuestion, kQuestionSize, nodePoint(frame_, 0.5f, 0.66f));
  question_->setTextColor(eng::Color4B(255, 255, 255, 255));
  question_->enableOutline(eng::Color4B(20, 42, 92, 255), 5);
  menu_ = addFrameMenu(frame_);
  yes_ = addMenuButton(menu_, "button_yes.png", nodePoint(frame_, 0.28f, kButtonsY),
                       [this] { onYes(); });
  no_ = addMenuButton(menu_, "button_no.png", nodePoint(frame_, 0.72f, kButtonsY),
                      [this] { onNo(); });
  return true;
}

void LeaveGameLayer::onYes() {
  if (getIsLock() || answered_) return;
  answered_ = true;
  DataManager::getInstance().playEffect(kClickSound);
  // The host may end the game at once; keep the card alive through the call.
  eng::RefPtr<LeaveGameLayer> keep(this);
  if (leave_) leave_();
}

void LeaveGameLayer::onNo() {
  if (getIsLock() || answered_) return;
  answered_ = true;
  DataManager::getInstance().playEffect(kClickSound);
  disappearAndRemove();
}

bool LeaveGameLayer::onBackKey() {
  onNo();
  return true;
}

LeaveGameLayer* LeaveGameLayer::findOn(eng::Node* scene) {
  if (!scene) return nullptr;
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
  if (LeaveGameLayer* open = LeaveGameLayer::findOn(scene)) {
    open->onNo();
    return;
  }
  if (LeaveGameLayer* layer = LeaveGameLayer::create(std::move(leave)))
    scene->addChild(layer, LeaveGameLayer::kZOrder);
}

}  // namespace game
