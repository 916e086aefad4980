/*
 * Offers more shots for coins or a video and passes the outcome to the play scene through its
 * link. A paid continue goes from the button through the coin check and the journal to the scene;
 * a video continue comes back later as a notification, heard only between onEnter and onExit. The
 * scene must be linked before the player acts, since the paid path refuses without it.
 */
#include "game/level/ProgressLayer.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/label/Label.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/sprite/Sprite.h"
#include "game/bridge/ADHelper.h"
#include "game/bridge/AnalyticsManager.h"
#include "game/data/DataManager.h"
#include "game/data/PlayJournal.h"
#include "game/ui/UIUtils.h"

namespace game {
namespace {

constexpr const char* kTag = "ProgressLayer";
constexpr const char* kRewardNotice = "ShowRewardComplete";

std::string curLevelText() {
  return AnalyticsManager::levelText(DataManager::getInstance().getCurLevel());
}

}  // namespace

ProgressLayer* ProgressLayer::create() {
  return eng::createAutoreleased<ProgressLayer>();
}

bool ProgressLayer::init() {
  if (!PopLayer1::init()) return false;
  auto& data = DataManager::getInstance();
  // Drawn before the level is tested, so the shared generator advances once per offer at any
  // level. At level 20 no advert is asked for; from 21 on, about one offer in three asks.
  const bool advertTurn = eng::Random::global().below(3) == 0;
  if (advertTurn && data.getCurLevel() > kFirstAdvertLevel) ADHelper::showADSInterstitials(true);
  AnalyticsManager::getIntance().failLevel(curLevelText());

  addText("+ Bubbles", 80, framePoint(0.5f, 0.95f));
  auto* tips = eng::Sprite::createWithSpriteFrameName("pop_tips_add_bubble.png");
  tips->setPosition(framePoint(0.5f, 0.75f));
  frame_->addChild(tips);

  playOnItem_ =
      addButton("pop_btn_add_bubble_2.png", framePoint(0.5f, 0.1f), [this] { onPlayOn(); });
  addPriceTag();

  videoItem_ =
      addButton("pop_btn_video_bubble.png", framePoint(0.5f, 0.22f), [this] { onVideo(); });
  videoItem_->setVisible(ADHelper::hasUnityAds_VideoReady() &&
                         !ADHelper::hasViewRewardInThisLevel());

  createBottomADSOfMine();
  return true;
}

// The tag is a child of the button and its parts are children of the tag, so they move together,
// and each position is a fraction of its parent's size.
void ProgressLayer::addPriceTag() {
  const eng::Size button = playOnItem_->getContentSize();
  auto* tag = eng::Sprite::createWithSpriteFrameName("pop_gold_bg_2.png");
  tag->setScale(0.9f);
  tag->setPosition(button.width * 0.3f, button.height * 0.53f);
  playOnItem_->addChild(tag);
  priceTag_ = tag;

  const eng::Size tagSize = tag->getContentSize();
  auto* coin = eng::Sprite::createWithSpriteFrameName("pop_gold.png");
  coin->setPosition(tagSize.width * 0.3f, tagSize.height * 0.5f);
  tag->addChild(coin);
  auto* price = eng::Label::createWithTTF(std::to_string(kContinuePrice), kPopFont, 56);
  price->setPosition(tagSize.width * 0.7f, tagSize.height * 0.5f);
  tag->addChild(price);
}

void ProgressLayer::onEnter() {
  PopLayer1::onEnter();
  // The callback holds a bare pointer to this card, so onExit has to remove it before the card can
  // go.
  eng::NotificationCenter::getInstance().addObserver(
      this, kRewardNotice, [this](const eng::Value& result) { onRewardComplete(result.asInt()); });
}

void ProgressLayer::onExit() {
  eng::NotificationCenter::getInstance().removeAllObservers(this);
  PopLayer1::onExit();
}

void ProgressLayer::onPlayOn() {
  if (getIsLock()) return;
  auto& data = DataManager::getInstance();
  data.playEffect(kClickSound);
  // PlayJournal::pay leaves the price check to its caller: 99 coins stop here, 100 go on.
  if (data.getCurCoin() < kContinuePrice) {
    UIUtils::shake(playOnItem_);
    UIUtils::pulse(priceTag_);
    return;
  }
  if (!playScene_) {
    // Nothing to continue: keep the player's coins.
    ENG_LOGE(kTag, "continue offer without a play scene");
    return;
  }
  // Paid only once the scene is known to be there, and before the shots are given.
  PlayJournal::pay({.kind = JournalAction::Kind::ContinueCoins, .price = kContinuePrice});
  takeContinue();
}

void ProgressLayer::takeContinue() {
  if (playScene_) playScene_->playOn(kExtraShots);
  // Dropped now rather than in onExit, so a video result that arrives while the card is still
  // closing cannot add another five shots.
  eng::NotificationCenter::getInstance().removeAllObservers(this);
  disappearAndRemove();
}

void ProgressLayer::onVideo() {
  // Set on the request, not on the reward; init reads it when the level's next offer is built.
  ADHelper::setHasViewRewardInThisLevel(true);
  ADHelper::showVideoAd();
}

void ProgressLayer::onClose(eng::Ref*) {
  if (getIsLock()) return;
  DataManager::getInstance().playEffect(kClickSound);
  disappearAndRemove();
  if (playScene_) playScene_->showFailLayer();
}

void ProgressLayer::onRewardComplete(int32_t result) {
  // Any other result leaves the card open, so paying or closing is still possible.
  if (result != 1) return;
  // No coins change hands, so this is recorded without pay, ahead of the shots it grants.
  PlayJournal::record({.kind = JournalAction::Kind::ContinueVideo});
  if (playScene_) playScene_->playOn(kExtraShots);
  disappearAndRemove();
  AnalyticsManager::getIntance().startLevel(curLevelText());
}

}  // namespace game
