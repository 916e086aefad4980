/*
 * Builds a level card in two stages. init() sets up the frame, the menu, the close button and the
 * inner panel; title, stars, texts and buttons are then added by separate calls, which all work on
 * the frame or menu made there and so need a successful init() first. Places are fractions of the
 * frame's size, turned into points by framePoint. The close button and the back key both end in
 * onClose, which leaves a locked card alone.
 */
#include "game/ui/PopLayer1.h"

#include <array>
#include <cstdio>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionIntervalDelay.h"
#include "engine/actions/ActionIntervalMove.h"
#include "engine/actions/ActionIntervalTransform.h"
#include "engine/label/Label.h"
#include "engine/menu/Menu.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/sprite/Sprite.h"
#include "game/data/DataManager.h"
#include "game/ui/PopButton.h"

namespace game {
namespace {

// Buttons above every picture of the card.
constexpr int kMenuZOrder = 1;
// The headline's place and width: the top of the inner panel, clear of the stars above and
// the picture below.
constexpr float kHeadlineY = 0.66f;
// Fraction of the frame's width at which a headline wraps.
constexpr float kHeadlineWidth = 0.78f;
const eng::Color4B kHeadlineInk(26, 46, 102, 255);
constexpr int kScoreOutline = 5;
// Left, right, middle: the middle star overlaps its neighbours.
constexpr std::array<int, 3> kStarOrder = {0, 2, 1};

}  // namespace

PopLayer1* PopLayer1::create() {
  return eng::createAutoreleased<PopLayer1>();
}

bool PopLayer1::init() {
  // The base class provides the frame that everything below is measured from and added to, so it
  // must succeed first.
  if (!BasePopLayer::init("setting_bg.png", true)) return false;

  menu_ = eng::Menu::create();
  // The menu shares the frame's origin, so a point of the frame is also the right position for a
  // button in the menu.
  menu_->setPosition(0, 0);
  frame_->addChild(menu_, kMenuZOrder);

  // onClose is virtual, so a subclass that overrides it changes what both this button and the back
  // key do.
  closeItem_ = createPopButton("pop_btn_close.png", [this](eng::Ref* sender) { onClose(sender); });
  const eng::Size frameSize = frame_->getContentSize();
  const eng::Size closeSize = closeItem_->getContentSize();
  // The place depends on the button's own size and puts it at the top right corner: a 100 by 100
  // button on a 900 by 1200 frame goes to (890, 1140).
  closeItem_->setPosition(frameSize.width - 0.1f * closeSize.width,
                          frameSize.height - 0.6f * closeSize.height);
  menu_->addChild(closeItem_);

  auto* inner = eng::Sprite::create("common_inner_bg_2.png");
  inner->setPosition(framePoint(0.5f, 0.53f));
  frame_->addChild(inner);

  // init() clears the flag, so setIsAnimateStars(true) must come after it and before initStar,
  // which reads it.
  animateStars_ = false;
  return true;
}

void PopLayer1::onClose(eng::Ref*) {
  if (getIsLock()) return;
  disappearAndRemove();
}

// Returns true even when the card is locked and onClose did nothing.
bool PopLayer1::onBackKey() {
  onClose(closeItem_);
  return true;
}

void PopLayer1::initLabel() {
  char text[32];
  // The longest 32-bit number takes 11 characters, so with "LEVEL " and the terminator 18 of the
  // 32 bytes are enough.
  std::snprintf(text, sizeof text, "LEVEL %d", DataManager::getInstance().getCurLevel());
  levelLabel_ = addText(text, 80, framePoint(0.5f, 0.943f));
}

int PopLayer1::litStarCount(LevelState state) {
  switch (state) {
    case LevelState::OneStar:
      return 1;
    case LevelState::TwoStars:
      return 2;
    case LevelState::ThreeStars:
      return 3;
    default:
      return 0;
  }
}

// Works in two passes, so that every green star is added after all the grey ones. Index 0 is the
// left place, 1 the middle, 2 the right.
void PopLayer1::initStar(LevelState state) {
  const int lit = litStarCount(state);
  auto place = [this](int i) {
    const eng::Vec2 middle = framePoint(0.5f, 0.76f);
    // The offsets from the middle are -190, 0 and 190 for the indexes 0, 1 and 2.
    return eng::Vec2(middle.x + static_cast<float>(i - 1) * kStarSpacing, middle.y);
  };

  for (int i : kStarOrder) {
    auto* grey = eng::Sprite::createWithSpriteFrameName("pop_layer_star_gray.png");
    grey->setName("star_gray_" + std::to_string(i));
    grey->setPosition(place(i));
    frame_->addChild(grey);
  }

  for (int i : kStarOrder) {
    // Stars light up from the left whatever the drawing order: with two lit, indexes 0 and 1 turn
    // green and the right one stays grey.
    if (i >= lit) continue;
    auto* green = eng::Sprite::createWithSpriteFrameName("pop_layer_star_green.png");
    green->setName("star_green_" + std::to_string(i));
    frame_->addChild(green);
    if (!animateStars_) {
      green->setPosition(place(i));
      continue;
    }
    const eng::Vec2 target = place(i);
    // Hidden until its delay is over, or the star would be seen waiting, double size, up and to
    // the left of its place.
    green->setVisible(false);
    green->setScale(2);
    // The MoveBy below takes back exactly this offset; change one without the other and the star
    // lands beside its place.
    green->setPosition(target + eng::Vec2(-kStarFlyOffset, kStarFlyOffset));
    eng::Sprite* frame = frame_;
    // The delays are 0.5, 0.7 and 0.9 seconds for indexes 0, 1 and 2. A flight lasts 0.3 seconds,
    // so each star sets off 0.1 seconds before the one to its left lands.
    green->runAction(eng::Sequence::create({
        eng::DelayTime::create(0.5f + 0.2f * static_cast<float>(i)),
        eng::Show::create(),
        eng::Spawn::create({
            eng::MoveBy::create(0.3f, eng::Vec2(kStarFlyOffset, -kStarFlyOffset)),
            eng::ScaleTo::create(0.3f, 1.f),
            eng::RotateBy::create(0.3f, 360.f),
        }),
        eng::CallFunc::create([frame, target, i] {
          // The sounds are numbered from 1: index 0 plays "get_star1.mp3".
          DataManager::getInstance().playEffect("get_star" + std::to_string(i + 1) + ".mp3");
          eng::ParticleSystem* burst = eng::ParticleSystem::create("BigGoldStar2.plist");
          burst->setAutoRemoveOnFinish(true);
          burst->setPosition(target);
          frame->addChild(burst);
        }),
    }));
  }
}

eng::MenuItemSprite* PopLayer1::addButton(const std::string& frameName, const eng::Vec2& pos,
                                          std::function<void()> onPress) {
  auto* item = createPopButton(frameName, [onPress = std::move(onPress)](eng::Ref*) {
    if (onPress) onPress();
  });
  item->setPosition(pos);
  menu_->addChild(item);
  return item;
}

eng::Label* PopLayer1::addText(const std::string& text, float size, const eng::Vec2& pos) {
  auto* label = eng::Label::createWithTTF(text, kPopFont, size);
  label->setPosition(pos);
  frame_->addChild(label);
  return label;
}

eng::Label* PopLayer1::addPanelHeadline(const std::string& text, float size) {
  // A frame 900 wide gives lines of at most 702.
  const float width = frame_->getContentSize().width * kHeadlineWidth;
  auto* label = eng::Label::createWithTTF(text, kPopFont, size, eng::Size(width, 0),
                                          eng::TextHAlignment::Center, eng::TextVAlignment::Center);
  label->setTextColor(kHeadlineInk);
  label->setPosition(framePoint(0.5f, kHeadlineY));
  frame_->addChild(label);
  return label;
}

void PopLayer1::outlineScore(eng::Label* label, const eng::Color4B& fill,
                             const eng::Color4B& outline) {
  // A null label is passed over, so the caller need not check first.
  if (!label) return;
  label->setTextColor(fill);
  label->enableOutline(outline, kScoreOutline);
}

eng::Vec2 PopLayer1::framePoint(float fx, float fy) const {
  const eng::Size size = frame_->getContentSize();
  return {size.width * fx, size.height * fy};
}

}  // namespace game
