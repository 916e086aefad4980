#pragma once
// The help pop-up: pages through the nineteen tutorial clips of the "guide" armature, with a
// "page/19" label; next and previous wrap around at either end.

#include "engine/menu/MenuItem.h"
#include "game/ui/BasePopLayer.h"

namespace eng {
class Armature;
class Label;
class Menu;
}  // namespace eng

namespace game {

class HelpLayer : public BasePopLayer {
 public:
  static constexpr uint8_t kHelpBackdropOpacity = 80;

  static HelpLayer* create();
  bool init() override;
  using BasePopLayer::init;

  // Turn the page; they work during the animations too and make no sound.
  void onNext();
  void onPrevious();
  void onClose();
  bool onBackKey() override {
    onClose();
    return true;
  }

  // 0 to 18.
  int getPage() const { return page_; }
  eng::Label* getPageLabel() const { return pageLabel_; }
  static constexpr const char* kKeysText =
      "Keys: Left/Right aim \xC2\xB7 Space fires \xC2\xB7 Tab swaps \xC2\xB7 Esc closes";
  eng::Label* getKeysLabel() const { return keysLabel_; }
  eng::Armature* getGuide() const { return guide_; }
  eng::MenuItemSprite* getNextItem() const { return next_; }
  eng::MenuItemSprite* getPreviousItem() const { return previous_; }
  eng::MenuItemSprite* getCloseItem() const { return close_; }

 private:
  void showPage(int page);

  int page_ = 0;
  eng::Menu* menu_ = nullptr;
  eng::Armature* guide_ = nullptr;
  eng::Label* pageLabel_ = nullptr;
  eng::Label* keysLabel_ = nullptr;
  eng::MenuItemSprite* next_ = nullptr;
  eng::MenuItemSprite* previous_ = nullptr;
  eng::MenuItemSprite* close_ = nullptr;
};

}  // namespace game
