#pragma once
// A layer of buttons. It claims a touch that begins on an enabled, visible item and
// swallows it (listeners below never see it); the item under the finger shows as
// pressed, following the finger as it moves, and is activated when the finger is lifted
// on it. A touch lifted off every item activates nothing. One touch at a time.
//
// Like the other layers it covers the design area; its position is the point its items'
// positions are measured from (the centre of the design area unless moved).

#include <initializer_list>
#include <vector>

#include "engine/menu/MenuItem.h"
#include "engine/scene/Scene.h"

namespace eng {

class EventListenerTouchOneByOne;
class Touch;

class Menu : public Layer {
 public:
  // Null entries are skipped.
  static Menu* create();
  static Menu* create(std::initializer_list<MenuItem*> items);
  static Menu* createWithArray(const std::vector<MenuItem*>& items);
  bool initWithArray(const std::vector<MenuItem*>& items);

  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool isEnabled() const { return enabled_; }
  MenuItem* getSelectedItem() const { return selected_; }

  void onExit() override;

 private:
  bool onTouchBegan(Touch* touch);
  void onTouchMoved(Touch* touch);
  void onTouchEnded(Touch* touch);
  void onTouchCancelled(Touch* touch);
  MenuItem* itemAt(const Vec2& worldPoint);
  void forgetRemovedSelection();
  bool isShown() const;

  bool enabled_ = true;
  bool tracking_ = false;
  MenuItem* selected_ = nullptr;  // a child of the menu
};

}  // namespace eng
