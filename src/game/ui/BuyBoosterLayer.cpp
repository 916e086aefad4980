/*
 * Builds the pop-up that sells one booster and carries out the sale. A ToolType picks a row of a
 * fixed table, and that row gives the title picture, the price and the guide clip. init copies the
 * type and price into members, which the price tag and onBuy both read, so the price shown is the
 * price charged. A purchase compares the coins with the price, records the payment, starts the
 * exit animation and then adds to the stock, which notifies the booster buttons.
 */
#include "game/ui/BuyBoosterLayer.h"

#include <array>
#include <string>

#include "engine/armature/Armature.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/menu/Menu.h"
#include "engine/sprite/Sprite.h"
#include "game/data/DataManager.h"
#include "game/data/PlayJournal.h"
#include "game/shooter/ToolStock.h"
#include "game/ui/PopFrameParts.h"
#include "game/ui/UIUtils.h"

namespace game {
namespace {

constexpr const char* kTag = "BuyBoosterLayer";

// By ToolType, 0 to 3.
constexpr std::array<BuyBoosterLayer::Offer, 4> kOffers = {{
    {"top_bg_word_rainbow_bubble.png", 600, 0},
    {"top_bg_word_aimline.png", 1600, 0},
    {"top_bg_word_fireball.png", 160, 15},
    {"top_bg_word_BombBall.png", 80, 16},
}};

constexpr float kGuideScale = 1.2f;  // the clip fills the inner panel
constexpr float kPriceTagScale = 0.9f;
constexpr float kPriceTextSize = 56;

}  // namespace

const BuyBoosterLayer::Offer* BuyBoosterLayer::offerOf(ToolType tool) {
  const auto v = static_cast<int32_t>(tool);
  // The sign is tested before the cast, because a negative value turned into size_t would become a
  // huge index. Types 0 to 3 give a row; 4 gives null.
  return v >= 0 && static_cast<size_t>(v) < kOffers.size() ? &kOffers[static_cast<size_t>(v)]
                                                           : nullptr;
}

BuyBoosterLayer* BuyBoosterLayer::create(ToolType tool) {
  return eng::createAutoreleased<BuyBoosterLayer>(tool);
}

bool BuyBoosterLayer::init(ToolType tool) {
  const Offer* offer = offerOf(tool);
  if (!offer) {
    ENG_LOGE(kTag, "no booster of type %d for sale", static_cast<int>(tool));
    return false;
  }
  tool_ = tool;
  price_ = offer->price;
  // Creates frame_, which everything below is attached to, so it has to succeed first. It also
  // starts the slide-in and its 0.4 s lock, during which both buttons ignore presses.
  if (!BasePopLayer::init("setting_bg.png", true)) return false;

  addPicture(frame_, offer->title, PictureSource::SpriteFrame, nodePoint(frame_, 0.5f, 0.95f));
  eng::Sprite* inner = addPicture(frame_, "common_inner_bg_2.png", PictureSource::File,
                                  nodePoint(frame_, 0.5f, 0.53f));
  // The booster's clip fills the inner panel; the cat picture of the other cards stays off,
  // so the two never overlap.
  guide_ = createGuideClip(offer->clip);
  guide_->setScale(kGuideScale);
  guide_->setPosition(nodePoint(inner, 0.5f, 0.5f));
  inner->addChild(guide_);

  menu_ = addFrameMenu(frame_);
  closeItem_ = addMenuButton(menu_, "pop_btn_close.png", {}, [this] { onClose(); });
  const eng::Size frameSize = frame_->getContentSize();
  const eng::Size closeSize = closeItem_->getContentSize();
  // Placed only now because the offset needs the button's own size. Its centre lies 0.1 of its
  // width inside the frame's right edge, so 0.4 of the width sticks out, which is the overhang the
  // base class leaves room for.
  closeItem_->setPosition(frameSize.width - 0.1f * closeSize.width,
                          frameSize.height - 0.6f * closeSize.height);
  buyItem_ = addMenuButton(menu_, "pop_btn_add_bubble_2.png", nodePoint(frame_, 0.5f, 0.1f),
                           [this] { onBuy(); });
  addPriceTag();
  return true;
}

void BuyBoosterLayer::addPriceTag() {
  // The tag is a child of the buy button, and the coin and label are children of the tag, so
  // shaking the button or pulsing the tag moves them together.
  eng::Sprite* tag = priceTag_ =
      addPicture(buyItem_, "pop_gold_bg_2.png", PictureSource::SpriteFrame,
                 nodePoint(buyItem_, 0.3f, 0.53f), kPriceTagScale);
  addPicture(tag, "pop_gold.png", PictureSource::SpriteFrame, nodePoint(tag, 0.3f, 0.5f));
  priceLabel_ =
      addPopText(tag, std::to_string(price_), kPriceTextSize, nodePoint(tag, 0.7f, 0.44f));
}

void BuyBoosterLayer::onBuy() {
  if (getIsLock()) return;
  auto& data = DataManager::getInstance();
  data.playEffect(kClickSound);
  // Having exactly the price is enough: for a booster at 80, 79 coins only shake the button and 80
  // buy it.
  if (data.getCurCoin() < price_) {
    UIUtils::shake(buyItem_);
    UIUtils::pulse(priceTag_);
    return;
  }
  PlayJournal::pay({.kind = JournalAction::Kind::Buy, .tool = tool_, .price = price_});
  // Locks input again for the slide-out, so a second press meanwhile cannot buy twice.
  disappearAndRemove();
  ToolStock::add(tool_, 1);
}

void BuyBoosterLayer::onClose() {
  if (getIsLock()) return;
  DataManager::getInstance().playEffect(kClickSound);
  disappearAndRemove();
}

}  // namespace game
