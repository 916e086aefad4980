/*
 * Each builder here makes one node, places it, adds it to the parent it is given and returns it,
 * so the caller can style, move or hide it later. The usual order is nodePoint for a place,
 * addFrameMenu once per frame, then addMenuButton into that menu. createGuideClip stands apart: it
 * hands back an armature without a parent, which addFramedGuideClip then scales and puts on a
 * frame.
 */
#include "game/ui/PopFrameParts.h"

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/menu/Menu.h"
#include "engine/sprite/Sprite.h"
#include "game/ui/ArmatureHelper.h"
#include "game/ui/BasePopLayer.h"
#include "game/ui/UIUtils.h"

namespace game {
namespace {

// Buttons above every picture of the frame.
constexpr int kMenuZOrder = 1;
constexpr int kLoop = 1;

}  // namespace

// The point is in the node's own space, as its children's positions are: (0.5, 0.25) of an 800 by
// 1000 node gives (400, 250).
eng::Vec2 nodePoint(const eng::Node* node, float fx, float fy) {
  const eng::Size size = node->getContentSize();
  return {size.width * fx, size.height * fy};
}

eng::Sprite* addPicture(eng::Node* parent, const std::string& name, PictureSource source,
                        const eng::Vec2& pos, float scale) {
  eng::Sprite* picture = source == PictureSource::File
                             ? eng::Sprite::create(name)
                             : eng::Sprite::createWithSpriteFrameName(name);
  // A missing picture costs only itself: nothing is added to the parent, and the caller can go on
  // building the pop-up.
  if (!picture) {
    ENG_LOGE("PopFrame", "missing picture %s", name.c_str());
    return nullptr;
  }
  picture->setPosition(pos);
  picture->setScale(scale);
  parent->addChild(picture);
  return picture;
}

eng::Menu* addFrameMenu(eng::Node* frame) {
  eng::Menu* menu = eng::Menu::create();
  // With the menu at the frame's origin, points worked out for the frame serve unchanged as button
  // positions.
  menu->setPosition(0, 0);
  frame->addChild(menu, kMenuZOrder);
  return menu;
}

eng::MenuItemSprite* addMenuButton(eng::Menu* menu, const std::string& frameName,
                                   const eng::Vec2& pos, std::function<void()> onPress) {
  // The sender is dropped, so handlers take no argument; an empty `onPress` gives a button that
  // does nothing.
  auto* item = UIUtils::createItem(frameName, [onPress = std::move(onPress)](eng::Ref*) {
    if (onPress) onPress();
  });
  item->setPosition(pos);
  menu->addChild(item);
  return item;
}

eng::Label* addPopText(eng::Node* parent, const std::string& text, float size,
                       const eng::Vec2& pos) {
  eng::Label* label = eng::Label::createWithTTF(text, kPopFont, size);
  label->setPosition(pos);
  parent->addChild(label);
  return label;
}

eng::Armature* createGuideClip(int clip) {
  eng::Armature* guide = ArmatureHelper::createAmature(kGuideArmature);
  guide->setAnchorPoint({0.5f, 0.5f});
  playGuideClip(guide, clip);
  return guide;
}

eng::Armature* addFramedGuideClip(eng::Node* frame, int clip) {
  // The board drawn on the frame spans its middle; the clip fills most of it.
  constexpr float kClipScale = 1.35f;
  eng::Armature* guide = createGuideClip(clip);
  guide->setScale(kClipScale);
  guide->setPosition(nodePoint(frame, 0.5f, 0.58f));
  frame->addChild(guide);
  return guide;
}

void playGuideClip(eng::Armature* guide, int clip) {
  if (guide) guide->getAnimation()->playWithIndex(clip, kLoop);
}

}  // namespace game
