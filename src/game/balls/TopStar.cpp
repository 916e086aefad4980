/*
 * Draws a pulsing star and reports to the level target when its cell turns free or covered. show()
 * and hide() act only when isCollected_ would change, so repeated calls post nothing;
 * setIsCollected() moves the same flag without a message.
 */
#include "game/balls/TopStar.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionIntervalLook.h"
#include "engine/actions/ActionIntervalTransform.h"
#include "engine/sprite/Sprite.h"
#include "game/level/TargetCollecter.h"

namespace game {

namespace {
constexpr float kPulseTime = 1.0f;
constexpr uint8_t kPulseOpacity = 100;
constexpr float kPulseScale = 0.5f;
}  // namespace

TopStar* TopStar::create() {
  return eng::createAutoreleased<TopStar>();
}

bool TopStar::init() {
  if (!eng::Node::init()) return false;
  isCollected_ = false;
  eng::Sprite* star = eng::Sprite::createWithSpriteFrameName("top_star.png");
  // Dims to opacity 100 at half size in 1 s, then returns in another 1 s, without end.
  star->runAction(eng::RepeatForever::create(
      eng::Sequence::create({eng::Spawn::create({eng::FadeTo::create(kPulseTime, kPulseOpacity),
                                                 eng::ScaleTo::create(kPulseTime, kPulseScale)}),
                             eng::Spawn::create({eng::FadeTo::create(kPulseTime, 255),
                                                 eng::ScaleTo::create(kPulseTime, 1.0f)})})));
  addChild(star);
  return true;
}

void TopStar::show() {
  if (isCollected_) return;
  // Set before posting, so code run by the message sees the new state and a nested show() stops at
  // the check above.
  isCollected_ = true;
  TargetCollecter::postMessage(CollectMessage::TopStarFree, this);
}

void TopStar::hide() {
  if (!isCollected_) return;
  isCollected_ = false;
  TargetCollecter::postMessage(CollectMessage::TopStarCovered, this);
}

}  // namespace game
