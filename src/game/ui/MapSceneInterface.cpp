// The map's fixed interface (the buttons, the coin counter, the banner backing), its entry
// animation, what its buttons do, and the coin rewards.
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionIntervalDelay.h"
#include "engine/actions/ActionIntervalMove.h"
#include "engine/actions/ActionIntervalTransform.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/label/Label.h"
#include "engine/menu/Menu.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "game/bridge/ADHelper.h"
#include "game/bridge/JniAdAbout.h"
#include "game/data/DataManager.h"
#include "game/ui/ArmatureHelper.h"
#include "game/ui/BasePopLayer.h"
#include "game/ui/HelpLayer.h"
#include "game/ui/MapScene.h"
#include "game/ui/NumberChangeTo.h"
#include "game/ui/SettingLayer.h"
#include "game/ui/UIUtils.h"

namespace game {
namespace {

const eng::Color4B kWhite(255, 255, 255, 255);
const eng::Color4B kOrangeOutline(255, 140, 0, 255);
constexpr int kOutlineWidth = 4;
// The bottom row's buttons stand this far apart.
constexpr float kRowPitch = 200.f;
constexpr float kExitScale = 0.6f;
constexpr float kExitInset = 100.f;
constexpr float kRateScale = 0.7f;
// The three row buttons stand at 150, 350 and 550, so 600 is where their third 200-wide slot ends
// and the rate button's begins.
constexpr float kRateLeft = 600.f;
// A rate button is offered from this furthest level on.
constexpr int32_t kRateFromLevel = 6;
// Both scaling branches in buildBanner bring the picture to this height, whatever its own size.
constexpr float kBannerHeight = 158.f;
constexpr float kBannerCentreY = 77.5f;
constexpr float kCoinPulseScale = 1.6f;
constexpr float kCoinPulseTime = 0.2f;
constexpr float kCoinCountTime = 0.6f;
constexpr float kVideoLightTurn = 3.f;
constexpr float kPi = 3.14159265358979f;

// White text with an orange outline. The centre anchor lets callers place the middle of the text
// as a fraction of the button it sits on.
eng::Label* outlinedText(const std::string& text, float size) {
  eng::Label* label = eng::Label::createWithTTF(text, kPopFont, size);
  label->setTextColor(kWhite);
  label->enableOutline(kOrangeOutline, kOutlineWidth);
  label->setAnchorPoint({0.5f, 0.5f});
  return label;
}

}  // namespace

// Builds every button once and gathers them into one menu, so a button must be in items before the
// menu is created to be pressable. Positions set here are the resting places; a button also put in
// topList_ or bottomList_ is slid to its place by runEntryAnimation. The exit, video and
// current-level buttons are in neither list and stay where they are put.
void MapScene::buildInterface() {
  // The bottom buttons are lifted by this much, so bannerHeight_ must hold its final value before
  // this runs. The upper ones are placed from the view's height and need no lift.
  const float banner = bannerHeight_;
  const eng::Vec2 o = origin_;
  const eng::Size v = visibleSize_;
  std::vector<eng::MenuItem*> items;

  // Bottom row: settings, more games, help.
  const char* rowFrames[] = {"map_item_setting.png", "map_item_more_games.png",
                             "how_to_play_btn.png"};
  eng::MenuItemSprite* row[3];
  for (int i = 0; i < 3; ++i) {
    row[i] = UIUtils::createItem(rowFrames[i], nullptr);
    const eng::Size size = row[i]->getContentSize();
    // The centres fall at 0.75, 1.75 and 2.75 pitches: 150, 350 and 550 units from the left edge
    // of the view.
    row[i]->setPosition(o.x + (static_cast<float>(i) + 0.75f) * kRowPitch,
                        o.y + 0.7f * size.height + banner);
    // The tags run from 3000 to 3002. The first equals the menu's own tag, but the menu is a child
    // of the map and the button a child of the menu, so they are not siblings.
    row[i]->setTag(kInterfaceTag + i);
    bottomList_.push_back(row[i]);
    items.push_back(row[i]);
  }
  settingsItem_ = row[0];
  moreGamesItem_ = row[1];
  helpItem_ = row[2];
  settingsItem_->setCallback([this](eng::Ref*) { onSettings(); });
  moreGamesItem_->setCallback([this](eng::Ref*) { onMoreGames(); });
  helpItem_->setCallback([this](eng::Ref*) { onHelp(); });
  eng::Label* moreText = outlinedText("More Games", 36);
  const eng::Size moreSize = moreGamesItem_->getContentSize();
  moreText->setPosition(moreSize.width * 0.5f, moreSize.height * 0.2f);
  moreGamesItem_->addChild(moreText);

  exitItem_ = UIUtils::createItem("setting_back.png", [this](eng::Ref*) { onExitGame(); });
  exitItem_->setScale(kExitScale);
  exitItem_->setPosition(o.x + v.width - kExitInset, o.y + v.height - kExitInset);
  items.push_back(exitItem_);

  // Decided once, as the interface is built: at furthest level 5 there is no button, at 6 there is
  // one if the host allows rating. Otherwise rateItem_ stays null, and its users must check for
  // that.
  if (ADHelper::isRateAvailable() &&
      DataManager::getInstance().getFarestLevel() >= kRateFromLevel) {
    rateItem_ = UIUtils::createItem("rate_us_btn.png", [this](eng::Ref*) { onRate(); });
    const eng::Size size = rateItem_->getContentSize();
    rateItem_->setScale(kRateScale);
    // The offset uses the unscaled width, so the 0.7 scale leaves a gap: a button 200 wide is
    // centred at 700 and covers 630 to 770.
    rateItem_->setPosition(o.x + kRateLeft + 0.5f * size.width, o.y + 0.55f * size.height + banner);
    bottomList_.push_back(rateItem_);
    items.push_back(rateItem_);
  }

  // The coin counter: its "+" end plays a video for coins when one is ready; otherwise the
  // "+" is hidden and a press does nothing (but still does not move the map).
  coinCounter_ =
      eng::MenuItemSprite::create(eng::Sprite::createWithSpriteFrameName("map_number_bg.png"),
                                  nullptr, nullptr, [this](eng::Ref*) {
                                    // coinPlus_ is read at the press, not when the callback is
                                    // made, so it can be created after the counter. Its visibility
                                    // is the readiness last recorded by updateVideoButtons.
                                    if (coinPlus_ && coinPlus_->isVisible()) onVideo();
                                  });
  const eng::Size counter = coinCounter_->getContentSize();
  coinPlus_ = eng::Sprite::createWithSpriteFrameName("map_coin_plus.png");
  coinPlus_->setPosition(counter.width - 37, counter.height * 0.5f + 1);
  coinCounter_->addChild(coinPlus_);
  coinCounter_->setPosition(o.x + 0.7f * counter.width, o.y + 0.95f * v.height);
  eng::Sprite* coin = eng::Sprite::createWithSpriteFrameName("map_item_coin.png");
  coin->setPosition(counter.width * 0.1f, counter.height * 0.5f);
  coinCounter_->addChild(coin);
  // Room for any 32-bit number: the longest has 11 characters with its sign, plus the closing
  // zero.
  char coins[16];
  std::snprintf(coins, sizeof coins, "%d", DataManager::getInstance().getCurCoin());
  coinLabel_ = eng::Label::createWithTTF(coins, kPopFont, 56);
  coinLabel_->setTextColor(kWhite);
  coinLabel_->setAnchorPoint({0.5f, 0.5f});
  coinLabel_->setPosition(counter.width * 0.5f, counter.height * 0.5f);
  coinCounter_->addChild(coinLabel_);
  topList_.push_back(coinCounter_);
  items.push_back(coinCounter_);

  videoItem_ = UIUtils::createItem("map_item_video.png", [this](eng::Ref*) { onVideo(); });
  const eng::Size video = videoItem_->getContentSize();
  videoItem_->setPosition(o.x + 0.6f * video.width, o.y + 0.8f * v.height);
  eng::Sprite* light = eng::Sprite::createWithSpriteFrameName("map_item_video_light.png");
  light->setAnchorPoint({0.5f, 0.5f});
  light->setPosition(video.width * 0.5f, video.height * 0.55f);
  light->runAction(eng::RepeatForever::create(eng::RotateBy::create(kVideoLightTurn, 360)));
  videoItem_->addChild(light);
  eng::Armature* gold = ArmatureHelper::createAmature("gold");
  gold->setAnchorPoint({0.5f, 0.5f});
  gold->setPosition(video.width * 0.525f, video.height * 0.6f);
  gold->getAnimation()->playWithIndex(0, 1);
  videoItem_->addChild(gold);
  eng::Label* ads = outlinedText("ADS", 64);
  ads->setPosition(video.width * 0.5f, video.height * 0.8f);
  videoItem_->addChild(ads);
  items.push_back(videoItem_);

  // Back to the current level: beside the bottom row, shown once the map is far from it.
  currentItem_ = UIUtils::createItem("map_btn_current_up.png",
                                     [this](eng::Ref*) { onScrollToCurrentLevel(); });
  const eng::Size current = currentItem_->getContentSize();
  currentItem_->setPosition(o.x + v.width - 0.75f * current.width,
                            o.y + 0.7f * current.height + banner);
  currentItem_->setVisible(false);
  items.push_back(currentItem_);

  interfaceMenu_ = eng::Menu::createWithArray(items);
  // The items' positions already include the view's origin, so the menu must stay at zero or they
  // would be shifted twice.
  interfaceMenu_->setPosition(0, 0);
  addChild(interfaceMenu_, kInterfaceZ, kInterfaceTag);
}

// With no banner height nothing is made and banner_ stays null.
void MapScene::buildBanner() {
  if (bannerHeight_ == 0) return;
  banner_ = eng::Sprite::create("ad_banner.png");
  const eng::Size size = banner_->getContentSize();
  banner_->setPosition(origin_.x + visibleSize_.width / 2, kBannerCentreY);
  if (size.width > 0 && size.height > 0) {
    // A picture too narrow for the view at full height is stretched in each direction separately;
    // a wider one keeps its proportions and hangs over the sides. A 640 by 100 picture in a view
    // 1080 wide has ratios 1.69 and 1.58, so it is stretched to 1080 by 158. In a view 720 wide
    // the ratio is 1.125, so it is scaled by 1.58 to about 1011 wide.
    if (visibleSize_.width / size.width >= kBannerHeight / size.height) {
      banner_->setScale(visibleSize_.width / size.width, kBannerHeight / size.height);
    } else {
      banner_->setScale(kBannerHeight / size.height);
    }
  }
  addChild(banner_, kBannerZ);
}

// Needs the lists filled by buildInterface, with each node at its resting place.
void MapScene::runEntryAnimation() {
  // The top row drops in from above and the bottom row rises from below, one after another.
  const float rise = visibleSize_.width / 2;
  auto slide = [](const std::vector<eng::Node*>& list, float from) {
    for (size_t i = 0; i < list.size(); ++i) {
      eng::Node* node = list[i];
      // The node is moved away first and MoveBy takes back the same distance, so it ends where it
      // was. With four buttons the last waits 0.18 s and arrives at 0.63 s.
      node->setPosition(node->getPosition() + eng::Vec2(0, from));
      node->runAction(eng::Sequence::create({
          eng::DelayTime::create(kEntryStagger * static_cast<float>(i)),
          eng::EaseBackOut::create(eng::MoveBy::create(kEntrySlideTime, eng::Vec2(0, -from))),
      }));
    }
  };
  slide(topList_, rise);
  slide(bottomList_, -rise);
}

// Does nothing while the entry lock runs. If no settings layer can be made, the click still sounds
// and the map stays as it is.
void MapScene::onSettings() {
  if (getIsLock()) return;
  DataManager::getInstance().playEffect(kClickSound);
  if (SettingLayer* settings = SettingLayer::createForMap()) openPopup(settings);
}

void MapScene::onHelp() {
  openPopup(HelpLayer::create());
}

void MapScene::onMoreGames() {
  ADHelper::showMoreGames();
}

// The button goes at the press, before any answer from the host; the coins come separately,
// through onRateCompleted.
void MapScene::onRate() {
  if (rateItem_) rateItem_->setVisible(false);
  ADHelper::rateUs();
}

// Reached from both the video button and the coin counter. Readiness is asked again because the
// buttons show only what the last updateVideoButtons found. No coins are given here;
// onRewardComplete does that.
void MapScene::onVideo() {
  if (!ADHelper::hasUnityAds_VideoReady()) return;
  ADHelper::showVideoAd();
}

void MapScene::updateVideoButtons() {
  // Buttons paid for by a video work only while the host has one ready.
  const bool ready = ADHelper::hasUnityAds_VideoReady();
  // videoReady_ starts empty, and an empty optional equals neither true nor false, so the first
  // call sets the looks and later ones act only on a change. That first call must come after
  // buildInterface, or the state would be recorded with no buttons to apply it to.
  if (ready == videoReady_) return;
  videoReady_ = ready;
  if (videoItem_) {
    videoItem_->setEnabled(ready);
    UIUtils::setGreyedOut(videoItem_, !ready);
  }
  if (coinPlus_) coinPlus_->setVisible(ready);
}

void MapScene::onExitGame() {
  JniAdAbout::getIntance().gameExit();
}

void MapScene::onRewardComplete(const eng::Value& result) {
  // A null result or -1 pays nothing; any other number, 0 included, pays the reward.
  if (result.isNull() || result.asInt() == -1) return;
  DataManager::getInstance().giveCurCoins(kVideoReward);
  playCoinBurst();
}

void MapScene::onRateCompleted() {
  DataManager::getInstance().giveCurCoins(kRateReward);
  playCoinBurst();
}

// The label grows for 0.2 s, counts for 0.6 s and shrinks back for 0.2 s. The balance to count to
// is read now, not when the counting starts.
void MapScene::onCoinChanged() {
  if (!coinLabel_) return;
  coinLabel_->runAction(eng::Sequence::create({
      eng::ScaleTo::create(kCoinPulseTime, kCoinPulseScale),
      NumberChangeTo::create(kCoinCountTime, DataManager::getInstance().getCurCoin()),
      eng::ScaleTo::create(kCoinPulseTime, 1.f),
  }));
}

// Purely for show: the callers have already added the coins, and five fly whatever the amount. The
// counter must exist, and its position is taken once, so coins in flight do not follow it if it
// moves.
void MapScene::playCoinBurst() {
  const eng::Size win = eng::Director::getInstance().getWinSize();
  const eng::Vec2 centre(win.width / 2, win.height / 2);
  // Where the counter stands, in the map's own space.
  const eng::Vec2 counter = convertToNodeSpace(
      coinCounter_->getParent()->convertToWorldSpace(coinCounter_->getPosition()));
  // The angle is measured clockwise from straight up: 0 points up and a quarter turn points right.
  auto polar = [](float radius, float angle) {
    return eng::Vec2(radius * std::sin(angle), radius * std::cos(angle));
  };
  for (int i = 0; i < kBurstCoins; ++i) {
    // The coins leave 72 degrees apart, the first straight up.
    const float a = static_cast<float>(i) * 2 * kPi / kBurstCoins;
    eng::BezierConfig curve;
    // The curve's points are offsets from the coin's start. The first coin bends left through
    // control points near (-106, 106) and (-81, 196) before ending at (0, 150); the others fly the
    // same curve, turned.
    curve.controlPoint1 = polar(150, a - 0.785f);
    curve.controlPoint2 = polar(212.13f, a - 0.3925f);
    curve.endPosition = polar(150, a);
    eng::Sprite* coin = eng::Sprite::createWithSpriteFrameName("map_coin.png");
    coin->setName(kBurstCoinName);
    coin->setPosition(centre);
    addChild(coin, kCoinBurstZ);
    // Every coin takes 0.5 s to spread out, then waits 0.1 s longer than the one before, so they
    // reach the counter one by one from 0.75 s to 1.15 s. Each plays its own sound on arrival,
    // then removes itself from the map.
    coin->runAction(eng::Sequence::create({
        eng::BezierBy::create(0.5f, curve),
        eng::DelayTime::create(0.1f * static_cast<float>(i)),
        eng::Spawn::create(
            {eng::ScaleTo::create(0.25f, 0.7f), eng::MoveTo::create(0.25f, counter)}),
        eng::CallFunc::create([] { DataManager::getInstance().playEffect("coins.mp3"); }),
        eng::RemoveSelf::create(),
    }));
  }
}

}  // namespace game
