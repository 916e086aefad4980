#pragma once
// The booster shop: opened by the play scene when the player touches a booster that has run
// out. It shows what the booster does (a clip of the "guide" armature) and sells one more for
// coins; the booster buttons hear of the sale through "MossfinToolCountChanged".

#include <cstdint>

#include "engine/menu/MenuItem.h"
#include "game/data/GameTypes.h"
#include "game/ui/BasePopLayer.h"

namespace eng {
class Armature;
class Label;
class Menu;
class Sprite;
}  // namespace eng

namespace game {

class BuyBoosterLayer : public BasePopLayer {
 public:
  // The booster's title picture, price and demonstration clip.
  struct Offer {
    const char* title;
    int32_t price;
    int clip;
  };
  // The offer of a booster type; null for ToolType::None and unknown values.
  static const Offer* offerOf(ToolType tool);

  // Null for a type that is not sold (with a log line).
  static BuyBoosterLayer* create(ToolType tool);
  bool init(ToolType tool);
  using BasePopLayer::init;

  // Takes the price and adds one booster; with too few coins the press does nothing more.
  void onBuy();
  void onClose();
  bool onBackKey() override {
    onClose();
    return true;
  }

  ToolType getToolType() const { return tool_; }
  int32_t getPrice() const { return price_; }
  eng::MenuItemSprite* getBuyItem() const { return buyItem_; }
  eng::Sprite* getPriceTag() const { return priceTag_; }
  eng::MenuItemSprite* getCloseItem() const { return closeItem_; }
  eng::Label* getPriceLabel() const { return priceLabel_; }
  eng::Armature* getGuide() const { return guide_; }

 private:
  void addPriceTag();

  ToolType tool_ = ToolType::None;
  int32_t price_ = 0;
  eng::Menu* menu_ = nullptr;
  eng::MenuItemSprite* buyItem_ = nullptr;
  eng::Sprite* priceTag_ = nullptr;  // on the buy button
  eng::MenuItemSprite* closeItem_ = nullptr;
  eng::Label* priceLabel_ = nullptr;
  eng::Armature* guide_ = nullptr;
};

}  // namespace game
