/*
 * Builds menu buttons from a single sprite frame, greys them out and back, and plays two short
 * motions on nodes. It keeps no state of its own. Whether a button is greyed is read back from its
 * enabled flag and opacity, and a running shake or pulse is found again by its tag on the node.
 */
#include "game/ui/UIUtils.h"

#include <vector>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionIntervalMove.h"
#include "engine/actions/ActionIntervalTransform.h"
#include "engine/sprite/Sprite.h"

namespace game {

eng::MenuItemSprite* UIUtils::createItem(const std::string& frameName,
                                         eng::MenuItem::Callback callback) {
  eng::Sprite* normal = eng::Sprite::createWithSpriteFrameName(frameName);
  eng::Sprite* selected = eng::Sprite::createWithSpriteFrameName(frameName);
  selected->setColor(kPressedTint);
  eng::Sprite* disabled = eng::Sprite::createWithSpriteFrameName(frameName);
  disabled->setColor(kPressedTint);
  return eng::MenuItemSprite::create(normal, selected, disabled, std::move(callback));
}

void UIUtils::shake(eng::Node* node) {
  // A second shake would take a position in mid-swing as home and leave the node there, so a
  // running one is left alone.
  if (!node || node->getActionByTag(kShakeTag)) return;
  const eng::Vec2 home = node->getPosition();
  std::vector<eng::FiniteTimeAction*> steps;
  // The swings are targets measured from home, so they do not add up, and the last move lands
  // exactly on home.
  for (float dx : {-14.f, 12.f, -9.f, 6.f, -3.f})
    steps.push_back(eng::MoveTo::create(0.05f, home + eng::Vec2(dx, 0)));
  steps.push_back(eng::MoveTo::create(0.04f, home));
  eng::Action* shake = eng::Sequence::create(steps);
  shake->setTag(kShakeTag);
  node->runAction(shake);
}

void UIUtils::pulse(eng::Node* node) {
  if (!node) return;
  const float scale = node->getScale();
  node->stopActionByTag(kShakeTag + 1);
  eng::Action* pulse = eng::Sequence::create({
      eng::ScaleTo::create(0.12f, scale * 1.25f),
      eng::ScaleTo::create(0.12f, scale),
  });
  pulse->setTag(kShakeTag + 1);
  node->runAction(pulse);
}

void UIUtils::setGreyedOut(eng::MenuItemSprite* item, bool greyed) {
  if (!item) return;
  item->setEnabled(!greyed);
  item->setCascadeColorEnabled(true);
  item->setCascadeOpacityEnabled(true);
  item->setColor(greyed ? kPressedTint : eng::Color3B::WHITE);
  item->setOpacity(greyed ? kGreyedOpacity : 255);
}

bool UIUtils::isGreyedOut(const eng::MenuItemSprite* item) {
  // The opacity is compared too, so an item that was merely disabled elsewhere does not count as
  // greyed.
  return item && !item->isEnabled() && item->getOpacity() == kGreyedOpacity;
}

}  // namespace game
