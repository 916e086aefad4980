/*
 * Shows the daily bonus pop-up and pays it out once, either plain or doubled after a video.
 * Claiming pays directly; doubling starts the video and waits for its reward notice, which is
 * passed on as a second notice that triggers the larger payment. Both routes end in payAndLeave,
 * and paid_ closes them all once either has paid.
 */
#include "game/ui/FreeCoinsLayer.h"

#include "engine/menu/Menu.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/sprite/Sprite.h"
#include "game/bridge/ADHelper.h"
#include "game/data/DailyMissionManager.h"
#include "game/data/DataManager.h"
#include "game/ui/PopFrameParts.h"
#include "game/ui/UIUtils.h"

namespace game {
namespace {

constexpr const char* kRewardNotice = "ShowRewardComplete";
constexpr float kPictureScale = 0.65f;

eng::NotificationCenter& center() {
  return eng::NotificationCenter::getInstance();
}

}  // namespace

bool FreeCoinsLayer::checkAddDailyBonus(eng::Node* parent, int zOrder) {
  auto& daily = DailyMissionManager::getInstance();
  if (!parent || !daily.NeedToShowDailyBonus()) return false;
  // Cleared before the pop-up is made, so a later call does not show the bonus again unless the
  // flag is set anew.
  daily.setNeedToShowDailyBonus(false);
  FreeCoinsLayer* popup = create();
  if (!popup) return false;
  parent->addChild(popup, zOrder);
  return true;
}

FreeCoinsLayer* FreeCoinsLayer::create() {
  return eng::createAutoreleased<FreeCoinsLayer>();
}

FreeCoinsLayer::~FreeCoinsLayer() {
  dropObservations();
}

bool FreeCoinsLayer::init() {
  if (!BasePopLayer::init("setting_bg.png", true)) return false;

  addPicture(frame_, "top_bg_word_daily.png", PictureSource::SpriteFrame,
             nodePoint(frame_, 0.5f, 0.95f));
  addPicture(frame_, "common_inner_bg_2.png", PictureSource::File, nodePoint(frame_, 0.5f, 0.53f));
  addPicture(frame_, "daily_bonus.png", PictureSource::SpriteFrame, nodePoint(frame_, 0.5f, 0.77f),
             kPictureScale);

  menu_ = addFrameMenu(frame_);
  doubleItem_ =
      addMenuButton(menu_, "button_x2.png", nodePoint(frame_, 0.7f, 0.1f), [this] { onDouble(); });
  claimItem_ =
      addMenuButton(menu_, "button_x1.png", nodePoint(frame_, 0.3f, 0.1f), [this] { onClaim(); });
  // Doubling needs a video; without one ready the button is there but greyed.
  UIUtils::setGreyedOut(doubleItem_, !ADHelper::hasUnityAds_VideoReady());
  createBottomADSOfMine();

  // Both handlers capture a bare this, so they must be unregistered before the object goes away;
  // payAndLeave, onExit and the destructor each do so.
  center().addObserver(this, kDoubledNotice, [this](const eng::Value&) { onDoubledReward(); });
  center().addObserver(this, kRewardNotice,
                       [this](const eng::Value& result) { onRewardComplete(result.asInt()); });
  return true;
}

void FreeCoinsLayer::onClaim() {
  // Stops a second press from paying again while the pop-up is sliding out.
  if (paid_) return;
  DataManager::getInstance().playEffect(kClickSound);
  payAndLeave(kBonus);
}

void FreeCoinsLayer::onDouble() {
  // Video readiness is asked again here because the greying was decided once, in init, and may be
  // out of date by the time of the press.
  if (getIsLock() || paid_ || !ADHelper::hasUnityAds_VideoReady()) return;
  waitingForVideo_ = true;
  ADHelper::showVideoAd();
}

void FreeCoinsLayer::onRewardComplete(int32_t result) {
  // A reward notice that arrives when this pop-up has not started a video is ignored.
  if (!waitingForVideo_ || paid_) return;
  waitingForVideo_ = false;
  // Only result 1 pays. With any other result the pop-up stays open and unpaid, so the player can
  // still claim the plain bonus or try another video.
  if (result == 1) center().postNotification(kDoubledNotice);
}

void FreeCoinsLayer::onDoubledReward() {
  if (paid_) return;
  payAndLeave(kDoubledBonus);
}

void FreeCoinsLayer::payAndLeave(int32_t coins) {
  // Set before the coins are given, so every handler that runs from here on sees the bonus as
  // paid.
  paid_ = true;
  waitingForVideo_ = false;
  DataManager::getInstance().giveCurCoins(coins);
  dropObservations();
  disappearAndRemove();
}

void FreeCoinsLayer::onExit() {
  // Covers a pop-up taken off the scene without being paid, for example by a scene change; after a
  // payment there is nothing left to remove.
  dropObservations();
  BasePopLayer::onExit();
}

void FreeCoinsLayer::dropObservations() {
  center().removeAllObservers(this);
}

}  // namespace game
