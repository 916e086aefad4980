#pragma once
// The guide: at the start of certain levels the shooter shows the tutorial clip of that
// level, and at levels 6 and 9 the guide also hands out the booster its clip teaches.

#include "engine/menu/MenuItem.h"
#include "game/ui/BasePopLayer.h"

namespace eng {
class Armature;
class Menu;
class Node;
}  // namespace eng

namespace game {

class GuideLayer : public BasePopLayer {
 public:
  static constexpr uint8_t kGuideBackdropOpacity = 80;
  static constexpr int kNoGuide = -1;

  // The clip shown at the start of `level`, or kNoGuide.
  static int clipOfLevel(int32_t level);
  // The clip of the current level, or kNoGuide. At levels 6 and 9 it also sets the stock of
  // the fire or the bomb booster to 1 (set, not added to; every time it is asked) and posts
  // "MossfinToolCountChanged".
  static int getGuideTipsIndex();
  // Adds the guide of the current level to `parent` at `zOrder`; false when the level has
  // none.
  static bool checkAddGuideLayer(eng::Node* parent, int zOrder);

  // The guide of the current level; null when it has none.
  static GuideLayer* create();
  // The guide showing `clip`; null for a clip the armature does not have (with a log line).
  static GuideLayer* createWithClip(int clip);
  bool init(int clip);
  using BasePopLayer::init;

  // Either button.
  void onClose();
  bool onBackKey() override {
    onClose();
    return true;
  }

  int getClip() const { return clip_; }
  eng::Armature* getGuide() const { return guide_; }
  eng::MenuItemSprite* getCloseItem() const { return close_; }
  eng::MenuItemSprite* getNextItem() const { return next_; }

 private:
  int clip_ = kNoGuide;
  eng::Menu* menu_ = nullptr;
  eng::Armature* guide_ = nullptr;
  eng::MenuItemSprite* close_ = nullptr;
  eng::MenuItemSprite* next_ = nullptr;
};

}  // namespace game
