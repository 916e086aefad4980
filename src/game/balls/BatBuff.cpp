#include "game/balls/BatBuff.h"

#include "engine/base/RefPtr.h"
#include "game/balls/LookParts.h"
#include "game/ui/ArmatureHelper.h"

namespace game {

BatBuff* BatBuff::create(BuffType type) {
  return eng::createAutoreleased<BatBuff>(type);
}

bool BatBuff::init(BuffType type) {
  if (type != BuffType::Bat || !BallBuff::init(type)) return false;
  batArmature_ = ArmatureHelper::createAmature("bianfulong_");
  batArmature_->setPosition(LookParts::centreOf(getLook()));
  getLook()->addChild(batArmature_);
  ArmatureHelper::playWithIndex(batArmature_, 0);
  return true;
}

BallBuff* BatBuff::disappear(eng::Node* node) {
  (void)node;  // the bat's flight off the screen starts from the ball's parent
  eng::RefPtr<BatBuff> keepAlive(this);
  removeFromParent();
  return nullptr;
}

}  // namespace game
