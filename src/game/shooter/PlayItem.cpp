/*
 * Builds the booster buttons and keeps the fire and bomb ones in step with the stored stock and
 * the shot streak. Once init has subscribed a button to stock changes, a message naming its
 * booster leads to updateCount, which reads ToolStock and lights or darkens the button. On the
 * fire button control also runs the other way: the marks set for a shot are settled by
 * dealWithIncrease, and a full bar writes a fire ball into ToolStock. The two sound flags are
 * shared by all buttons and outlive them.
 */
#include "game/shooter/PlayItem.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionIntervalTransform.h"
#include "engine/base/Value.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/sprite/ProgressTimer.h"
#include "engine/sprite/Sprite.h"
#include "game/data/DataManager.h"
#include "game/shooter/ToolStock.h"

namespace game {

namespace {

constexpr const char* kReadySound = "sfx_boost_get.mp3";

// Played once each time the fire or bomb stock rises from 0, whichever button hears it.
bool fireSoundPlayed = false;
bool bombSoundPlayed = false;

// Whatever is not Fire maps to the bomb flag, so updateCount sorts out the other boosters before
// it asks.
bool& readySoundFlag(ToolType type) {
  return type == ToolType::Fire ? fireSoundPlayed : bombSoundPlayed;
}

eng::Sprite* greyPicture(const char* name) {
  eng::Sprite* sprite = eng::Sprite::createWithSpriteFrameName(name);
  sprite->setColor(eng::Color3B::GRAY);
  return sprite;
}

}  // namespace

PlayItem* PlayItem::create(ToolType type, Callback callback) {
  return eng::createAutoreleased<PlayItem>(type, std::move(callback));
}

bool PlayItem::init(ToolType type, Callback callback) {
  const char* picture = getPictureName(type);
  if (!picture) return false;
  toolType_ = type;
  setTag(static_cast<int>(type));

  // The lambda holds a bare this, and the base init below can still fail, so the destructor has to
  // unsubscribe even a button whose init returned false.
  eng::NotificationCenter::getInstance().addObserver(
      this, ToolStock::kChangedMessage, [this](const eng::Value& v) { onChangeCount(v); });
  lastCount_ = 0;

  if (!eng::MenuItemSprite::init(eng::Sprite::createWithSpriteFrameName(picture),
                                 greyPicture(picture), greyPicture(picture), std::move(callback))) {
    return false;
  }
  const eng::Size size = getContentSize();
  const eng::Vec2 centre(size.width * 0.5f, size.height * 0.5f);

  if (type == ToolType::Fire) {
    // The goal must be set before updateProgress runs below: with a goal of 0, isFull would hold
    // as 0 >= 0 and put a fire ball in stock.
    chargeGoal_ = kFireChargeGoal;
    charge_ = 0;
    chargeBar_ = eng::ProgressTimer::create(
        eng::Sprite::createWithSpriteFrameName("play_tool_fireballs.png"));
    chargeBar_->setType(eng::ProgressTimer::Type::Bar);
    chargeBar_->setBarChangeRate({0, 1});
    chargeBar_->setMidpoint({0, 0});
    chargeBar_->setPercentage(0);
    chargeBar_->setPosition(centre);
    // The bar needs its position first, since addGlow reads it to place the glow.
    fireGlow_ = addGlow("play_tool_fireballs_effect.png", chargeBar_);
    addChild(chargeBar_);
    updateProgress();
    fireGlow_->setVisible(false);
    clearHitInfo();
  } else if (type == ToolType::Bomb) {
    bombPicture_ = eng::Sprite::createWithSpriteFrameName("play_tool_bombs.png");
    bombPicture_->setPosition(centre);
    bombGlow_ = addGlow("play_tool_bombs_effect.png", bombPicture_);
    addChild(bombPicture_);
    bombPicture_->setVisible(false);
    bombGlow_->setVisible(false);
  }

  stockFrame_ = eng::Sprite::createWithSpriteFrameName("play_booster_bg.png");
  stockFrame_->setPosition(size.width * 0.5f, kStockFrameY);
  addChild(stockFrame_);
  // Comes last because updateCount shows or hides the stock frame and the glow, which must exist
  // by then.
  if (type == ToolType::Fire || type == ToolType::Bomb) updateCount();
  return true;
}

PlayItem::~PlayItem() {
  eng::NotificationCenter::getInstance().removeAllObservers(this);
}

void PlayItem::onExit() {
  eng::NotificationCenter::getInstance().removeAllObservers(this);
  eng::MenuItemSprite::onExit();
}

eng::Sprite* PlayItem::addGlow(const char* picture, eng::Node* over) {
  // Stands on a point half its own height below the centre of the picture it lights.
  eng::Sprite* glow = eng::Sprite::createWithSpriteFrameName(picture);
  // With the anchor on the bottom edge the pulse grows upwards: a glow 100 high over a centre at
  // 50 stands at 0 and reaches 120 at scale 1.2.
  glow->setAnchorPoint({0.5f, 0});
  glow->setPosition(over->getPositionX(),
                    over->getPositionY() - glow->getContentSize().height * 0.5f);
  glow->runAction(eng::RepeatForever::create(
      eng::Sequence::create({eng::ScaleTo::create(kGlowGrowTime, kGlowScale),
                             eng::ScaleTo::create(kGlowShrinkTime, 1.0f)})));
  addChild(glow);
  return glow;
}

ToolType PlayItem::getToolTypeByBallType(BallType kind) {
  switch (kind) {
    case BallType::RainbowBall:
      return ToolType::Color;
    case BallType::FireBall:
      return ToolType::Fire;
    case BallType::BombBall:
      return ToolType::Bomb;
    default:
      return ToolType::None;
  }
}

BallType PlayItem::getBallTypeByToolType(ToolType type) {
  switch (type) {
    case ToolType::Color:
      return BallType::RainbowBall;
    case ToolType::Fire:
      return BallType::FireBall;
    case ToolType::Bomb:
      return BallType::BombBall;
    default:
      return BallType::Normal;
  }
}

const char* PlayItem::getPictureName(ToolType type) {
  switch (type) {
    case ToolType::Color:
      return "play_tool_color.png";
    case ToolType::AimLine:
      return "play_tool_aimline.png";
    case ToolType::Fire:
      return "play_tool_empty1.png";
    case ToolType::Bomb:
      return "play_tool_empty2.png";
    default:
      return nullptr;
  }
}

bool PlayItem::getReadySoundPlayed(ToolType type) {
  return readySoundFlag(type);
}

void PlayItem::updateCount() {
  const int32_t stock = ToolStock::get(toolType_);
  if (toolType_ == ToolType::AimLine) {
    // A drop since the last refresh, say from 3 to 2, disables the button; a rise only updates the
    // remembered count.
    if (stock < lastCount_) setEnabled(false);
    lastCount_ = stock;
    return;
  }
  lastCount_ = stock;
  if (toolType_ != ToolType::Fire && toolType_ != ToolType::Bomb) return;

  bool& soundPlayed = readySoundFlag(toolType_);
  if (stock > 0) {
    if (!soundPlayed) {
      soundPlayed = true;
      DataManager::getInstance().playEffect(kReadySound);
    }
    if (toolType_ == ToolType::Fire) {
      if (!isFull()) {
        // Fills the bar directly and not through updateProgress, which would set the stock to 1
        // and overwrite a larger one.
        charge_ = chargeGoal_;
        runBarTo(100);
      }
      lightUp(fireGlow_);
    } else {
      bombPicture_->setVisible(true);
      lightUp(bombGlow_);
    }
  } else if (stock == 0) {
    // Rearms the sound for the next rise. A negative stock reaches neither branch and leaves the
    // look as it was.
    soundPlayed = false;
    if (toolType_ == ToolType::Fire) {
      clearProgress();
      goDark(fireGlow_);
    } else {
      bombPicture_->setVisible(false);
      goDark(bombGlow_);
    }
  }
}

void PlayItem::lightUp(eng::Sprite* glow) {
  stockFrame_->setVisible(false);
  glow->setVisible(true);
}

void PlayItem::goDark(eng::Sprite* glow) {
  stockFrame_->setVisible(true);
  glow->setVisible(false);
}

void PlayItem::onChangeCount(const eng::Value& number) {
  if (number.asInt() == static_cast<int>(toolType_)) updateCount();
}

void PlayItem::updateState(ToolType loaded) {
  (void)loaded;  // the buttons look the same whatever the launcher holds
}

void PlayItem::clearHitInfo() {
  isIncrease_ = false;
  isKeep_ = false;
  isIgnore_ = false;
}

void PlayItem::increaseProgress() {
  if (!isFull()) ++charge_;
}

void PlayItem::clearProgress() {
  charge_ = 0;
  updateProgress();
}

void PlayItem::updateProgress() {
  if (!chargeBar_) return;
  // Both casts matter: 3 of 7 gives about 42.9, where integer division would give 0.
  runBarTo(static_cast<float>(charge_) / static_cast<float>(chargeGoal_) * 100.0f);
  // Sets the stock and does not add to it, so settling more shots while the bar is full cannot
  // pile up fire balls.
  if (isFull()) ToolStock::set(ToolType::Fire, 1);
}

void PlayItem::runBarTo(float percentage) {
  // Drops a run still in progress, so that two runs don't pull the bar towards different levels.
  chargeBar_->stopActionByTag(kBarActionTag);
  eng::Action* run = eng::ProgressTo::create(kBarTime, percentage);
  run->setTag(kBarActionTag);
  chargeBar_->runAction(run);
}

// Ignore wins over increase, and increase over keep; a shot with no mark breaks the streak. At
// charge 6 an increase gives 7 and fills the bar. While it is full, an unmarked shot changes
// neither the charge nor the combo counter, but an increase still raises the counter.
void PlayItem::dealWithIncrease() {
  DataManager& data = DataManager::getInstance();
  if (!isIgnore_) {
    if (isIncrease_) {
      increaseProgress();
      data.setContinueClearRound(data.getContinueClearRound() + 1);
    } else if (!isKeep_ && !isFull()) {
      charge_ = 0;
      data.setContinueClearRound(0);
    }
  }
  updateProgress();
  // The marks hold for one settlement; left set, they would count for the next shot too.
  clearHitInfo();
}

}  // namespace game
