/*
 * Builds the tips card on the pop-layer base, lightens its backdrop and queues a one-second wait
 * followed by removal, so the card closes without any input.
 */
#include "game/level/TargetTipsLayer.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionIntervalDelay.h"

namespace game {

TargetTipsLayer* TargetTipsLayer::create() {
  return eng::createAutoreleased<TargetTipsLayer>();
}

bool TargetTipsLayer::init() {
  if (!BasePopLayer::init("level_goal_tips.png", false)) return false;
  setOpacity(kTipsBackdropOpacity);
  runAction(eng::Sequence::create({
      eng::DelayTime::create(kShowTime),
      eng::CallFunc::create([this] { disappearAndRemove(); }),
  }));
  return true;
}

}  // namespace game
