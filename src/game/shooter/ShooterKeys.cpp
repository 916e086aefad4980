// The launcher on a desktop keyboard: the aim turns in small steps and shows the guide, a key
// fires along it and another swaps the balls, as a finger would.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "game/data/DataManager.h"
#include "game/shooter/Shooter.h"
#include "game/shooter/ShooterLinks.h"
#include "game/ui/BasePopLayer.h"

namespace game {
namespace {

// The keyboard keeps the aim inside the launcher's allowed fan (15° to 165°).
constexpr float kMinKeyAim = 15.5f;
constexpr float kMaxKeyAim = 164.5f;
// How far out along the aim the keyboard's "finger" stands.
constexpr float kKeyAimReach = 900.f;
// Pop-ups of the play scene stand at this order and above.
constexpr int kPopupOrder = 5;

float degreesToRadians(float degrees) {
  return degrees * static_cast<float>(std::numbers::pi) / 180.f;
}

}  // namespace

void Shooter::initKeys() {
  auto* keys = eng::EventListenerKeyboard::create();
  keys->onKeyPressed = [this](eng::KeyCode key) { onKeyPressed(key); };
  keys->onKeyReleased = [this](eng::KeyCode key) { onKeyReleased(key); };
  eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys,
                                                                                           this);
}

bool Shooter::keysBlocked() const {
  eng::Node* scene = scene_ ? scene_->getSceneNode() : nullptr;
  if (!scene) return false;
  for (eng::Node* child : scene->getChildren()) {
    if (child->getLocalZOrder() >= kPopupOrder && dynamic_cast<BasePopLayer*>(child)) return true;
  }
  return false;
}

float Shooter::getAimDegrees() const {
  eng::Vec2 p = getTargetPosForNode();
  if (p.y < 0) p = -p;
  return static_cast<float>(std::atan2(p.y, p.x) * 180.0 / std::numbers::pi);
}

void Shooter::turnAim(float degrees) {
  const float aim = std::clamp(getAimDegrees() + degrees, kMinKeyAim, kMaxKeyAim);
  const float a = degreesToRadians(aim);
  touchPos_ = convertToWorldSpace(eng::Vec2(std::cos(a), std::sin(a)) * kKeyAimReach);
  keyAiming_ = true;
  if (!getIsLock() && !(shootLock_ > 0)) showLine();
  updateArrow();
}

void Shooter::onKeyPressed(eng::KeyCode key) {
  if (keysBlocked() || touching_) return;
  switch (key) {
    case eng::KeyCode::Left:
    case eng::KeyCode::A:
      heldTurn_ = 1;
      heldTime_ = 0;
      turnAim(kKeyAimStep);
      break;
    case eng::KeyCode::Right:
    case eng::KeyCode::D:
      heldTurn_ = -1;
      heldTime_ = 0;
      turnAim(-kKeyAimStep);
      break;
    case eng::KeyCode::Space:
    case eng::KeyCode::Enter:
      if (getIsLock() || shootLock_ > 0) return;
      if (!keyAiming_) turnAim(0);  // fires along the aim shown last
      shootBall();
      keyAiming_ = false;
      hideLine();
      break;
    case eng::KeyCode::Tab: {
      if (getIsLock()) return;
      // As a tap on the waiting ball does, from wherever the aim stands.
      const eng::Vec2 aim = touchPos_;
      touchPos_ = convertToWorldSpace(kBasePos);
      if (isTouchChangeBall()) DataManager::getInstance().playEffect("sfx_ball_exchange.mp3");
      touchPos_ = aim;
      break;
    }
    default:
      break;
  }
}

void Shooter::onKeyReleased(eng::KeyCode key) {
  const bool left = key == eng::KeyCode::Left || key == eng::KeyCode::A;
  const bool right = key == eng::KeyCode::Right || key == eng::KeyCode::D;
  if ((left && heldTurn_ > 0) || (right && heldTurn_ < 0)) heldTurn_ = 0;
}

void Shooter::stepHeldAimKey(float dt) {
  if (heldTurn_ == 0) return;
  if (keysBlocked()) {
    heldTurn_ = 0;
    return;
  }
  heldTime_ += dt;
  // A held key turns on by one step a frame after a short wait.
  if (heldTime_ >= kKeyRepeatDelay) turnAim(static_cast<float>(heldTurn_) * kKeyAimStep);
}

}  // namespace game
