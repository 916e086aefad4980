#include "game/ui/BasePopLayer.h"

#include <algorithm>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionIntervalDelay.h"
#include "engine/actions/ActionIntervalMove.h"
#include "engine/actions/ActionIntervalTransform.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "game/data/DataManager.h"

namespace game {
namespace {

constexpr float kSlideTime = 0.4f;
// The whole bounce lasts 0.65 s, so input opens while the last small wobbles still play.
constexpr float kBounceInLock = 0.45f;
constexpr float kShrinkTime = 0.2f;
constexpr float kStillLock = 0.4f;

// Room kept beside the frame on either side: its close button reaches 0.4 of its width past
// the frame's edge, and a little margin.
constexpr float kEdgeRoom = 56.f;

// The bounce-in: grow to full size `s`, then wobble and settle.
eng::FiniteTimeAction* bounceIn(float s) {
  return eng::Sequence::create({
      eng::ScaleTo::create(0.2f, s),
      eng::ScaleTo::create(0.08f, 1.045f * s, 0.955f * s),
      eng::ScaleTo::create(0.08f, 0.955f * s, 1.045f * s),
      eng::ScaleTo::create(0.08f, 1.03f * s, 0.97f * s),
      eng::ScaleTo::create(0.07f, 1.02f * s, 0.98f * s),
      eng::ScaleTo::create(0.07f, 0.98f * s, 1.02f * s),
      eng::ScaleTo::create(0.07f, s, s),
  });
}

}  // namespace

bool BasePopLayer::init(const std::string& frameName, bool frameIsFile) {
  if (!initWithColor(eng::Color4B(0, 0, 0, kBackdropOpacity))) return false;
  clearOnRemoveSelector();
  frame_ = frameIsFile ? eng::Sprite::create(frameName)
                       : eng::Sprite::createWithSpriteFrameName(frameName);
  if (!frame_) return false;
  frame_->setAnchorPoint({0.5f, 0.5f});
  // A narrow view (9:16 and taller) shows the frame a little smaller, so that nothing on it,
  // its close button included, leaves the screen.
  const float visible = eng::Director::getInstance().getVisibleSize().width;
  const float width = frame_->getContentSize().width;
  fitScale_ = width > 0 ? std::clamp((visible - 2 * kEdgeRoom) / width, 0.1f, 1.f) : 1.f;
  frame_->setScale(fitScale_);
  addChild(frame_);
  showType_ = getShowType();
  appear();
  scheduleUpdate();
  return true;
}

void BasePopLayer::appear() {
  const eng::Size win = eng::Director::getInstance().getWinSize();
  const float banner = DataManager::getInstance().getBannerHeight();
  DataManager::getInstance().playEffect("ui_swipe_in.mp3");
  if (showType_ == kShowSlide) {
    frame_->setPosition(-win.width / 2, win.height / 2 + banner / 2);
    frame_->runAction(
        eng::EaseBackOut::create(eng::MoveBy::create(kSlideTime, eng::Vec2(win.width, 0))));
    lock(kSlideTime);
  } else if (showType_ == kShowBounce) {
    frame_->setPosition(win.width / 2, 0.6f * win.height);
    frame_->setScale(0);
    frame_->runAction(bounceIn(fitScale_));
    lock(kBounceInLock);
  } else {
    lock(kStillLock);
  }
}

void BasePopLayer::disappear() {
  const eng::Size win = eng::Director::getInstance().getWinSize();
  DataManager::getInstance().playEffect("ui_swipe_out.mp3");
  // The backdrop vanishes at once, while the frame still has its exit to play.
  setOpacity(0);
  if (showType_ == kShowSlide) {
    frame_->runAction(
        eng::EaseBackIn::create(eng::MoveBy::create(kSlideTime, eng::Vec2(win.width, 0))));
    lock(kSlideTime);
  } else if (showType_ == kShowBounce) {
    frame_->runAction(eng::EaseBackIn::create(eng::ScaleTo::create(kShrinkTime, 0)));
    lock(kShrinkTime);
  } else {
    lock(kStillLock);
  }
}

void BasePopLayer::lock(float seconds) {
  // The longer lock wins: with 0.45 s left, a call for 0.2 s changes nothing.
  lockTime_ = std::max(lockTime_, seconds);
}

void BasePopLayer::update(float dt) {
  // Stops at 0, so a long frame can't leave a negative time. It depends on the scheduleUpdate() in
  // init().
  lockTime_ = std::max(0.f, lockTime_ - dt);
}

void BasePopLayer::clearOnRemoveSelector() {
  onRemoveTarget_ = nullptr;
  onRemoveCall_ = nullptr;
}

void BasePopLayer::onRemove() {
  // The call may drop the last other reference to this pop-up (a scene change does not,
  // but an opener may remove its own children); stay alive until done.
  eng::RefPtr<BasePopLayer> keep(this);
  // The call is moved out and the members cleared before it runs, so a nested onRemove() can't run
  // it twice and a new call set from inside it isn't wiped.
  std::function<void()> call = std::move(onRemoveCall_);
  clearOnRemoveSelector();
  if (call) call();
  removeFromParentAndCleanup(true);
}

void BasePopLayer::disappearAndRemove() {
  disappear();
  runAction(eng::Sequence::create({
      eng::DelayTime::create(lockTime_),
      eng::CallFunc::create([this] { onRemove(); }),
  }));
}

void BasePopLayer::changeScene(SceneType type) {
  // The lock comes before the type check, so it holds for other types too, and also when no scene
  // could be made.
  lock(kSceneChangeLock);
  if (type != SceneType::Play && type != SceneType::Map) return;
  if (eng::Scene* scene = SceneFactory::create(type)) {
    eng::Director::getInstance().replaceScene(scene);
  }
}

void BasePopLayer::createBottomADSOfMine() {
  auto* picture = eng::Sprite::create("cat_photo.png");
  const eng::Size size = frame_->getContentSize();
  // The position is in the frame's own coordinates, centred and slightly below the middle, and the
  // picture moves with the frame as its child.
  picture->setPosition(size.width * 0.5f, size.height * 0.45f);
  frame_->addChild(picture);
}

}  // namespace game
