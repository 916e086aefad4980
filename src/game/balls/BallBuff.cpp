/*
 * Creates the overlay that fits a buff type, builds its look, and later plays the break that suits
 * that type. create chooses the class, init stores the type and attaches the look, and disappear
 * uses the stored type to decide between removal at once and removal after an animation.
 */
#include "game/balls/BallBuff.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionIntervalDelay.h"
#include "engine/base/RefPtr.h"
#include "game/balls/BallEffects.h"
#include "game/balls/BatBuff.h"
#include "game/balls/LookParts.h"
#include "game/data/DataManager.h"
#include "game/ui/ArmatureHelper.h"

namespace game {

namespace {
constexpr float kIceCrushScale = 1.5f;
constexpr float kHoneycombBreak = 1.0f;
}  // namespace

// Bats get their own class; a type outside the four listed gives null, so callers must check.
BallBuff* BallBuff::create(BuffType type) {
  switch (type) {
    case BuffType::Bat:
      return BatBuff::create(type);
    case BuffType::Cloud:
    case BuffType::Ice:
    case BuffType::Honeycomb:
      return eng::createAutoreleased<BallBuff>(type);
    default:
      return nullptr;
  }
}

bool BallBuff::init(BuffType type) {
  buffType_ = type;
  switch (type) {
    case BuffType::Cloud:
      look_ = BallEffects::createCloudLook();
      break;
    case BuffType::Bat:
      look_ = LookParts::createSprite("empty_sprite.png");
      break;
    case BuffType::Ice:
      look_ = LookParts::createSprite("base_buff_3.png");
      break;
    case BuffType::Honeycomb:
      look_ = createWithArmature("xinwanfa", "empty_sprite.png");
      break;
    default:
      return false;
  }
  addChild(look_);
  return true;
}

// The returned sprite is not attached to anything yet; init adds it as the look. Only this method
// sets armature_, so it stays null for overlays built without it.
eng::Node* BallBuff::createWithArmature(const std::string& armature, const std::string& frame) {
  eng::Node* sprite = LookParts::createSprite(frame);
  eng::Node* arm = ArmatureHelper::createAmature(armature);
  arm->setPosition(LookParts::centreOf(sprite));
  sprite->addChild(arm);
  ArmatureHelper::playWithIndex(arm, 0);
  armature_ = arm;
  return sprite;
}

BallBuff* BallBuff::disappear(eng::Node* node) {
  (void)node;
  // Removal from the parent may drop the last reference, so this one keeps the object valid until
  // the method returns.
  eng::RefPtr<BallBuff> keepAlive(this);
  switch (buffType_) {
    case BuffType::Ice:
      // The particles go to the parent because the shell is removed right away and would take its
      // own children with it. Without a parent the burst is skipped, but the sound and the removal
      // still follow.
      if (eng::Node* parent = getParent()) {
        eng::Node* crush = LookParts::createParticle("iceCrush.plist");
        crush->setScale(kIceCrushScale);
        crush->setPosition(getPosition());
        parent->addChild(crush, getLocalZOrder());
      }
      DataManager::getInstance().playEffect("icecomb-hit.mp3");
      removeFromParent();
      break;
    case BuffType::Honeycomb:
      ArmatureHelper::playWithIndex(armature_, 1);
      DataManager::getInstance().playEffect("honeycomb_hit.mp3");
      // The overlay stays in the tree for 1 s so that animation 1 can be seen, then removes
      // itself.
      runAction(eng::Sequence::create(
          {eng::DelayTime::create(kHoneycombBreak), eng::RemoveSelf::create()}));
      break;
    default:  // the cloud simply goes
      removeFromParent();
      break;
  }
  return nullptr;
}

}  // namespace game
