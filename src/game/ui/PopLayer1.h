#pragma once
// The standard card of the level pop-ups: the frame with its inner panel and close button,
// the "LEVEL %d" title and the row of three stars. Buttons go into one menu that covers the
// frame and sits above every picture on it.

#include <functional>
#include <string>

#include "engine/menu/MenuItem.h"
#include "game/data/GameTypes.h"
#include "game/ui/BasePopLayer.h"

namespace eng {
class Label;
class Menu;
}  // namespace eng

namespace game {

class PopLayer1 : public BasePopLayer {
 public:
  // Distance between the stars' centres.
  static constexpr float kStarSpacing = 190.f;
  // Where an animated green star starts, relative to its place.
  static constexpr float kStarFlyOffset = 400.f;

  static PopLayer1* create();
  bool init() override;
  using BasePopLayer::init;

  // Ignored while locked; otherwise closes the card.
  virtual void onClose(eng::Ref* sender);
  bool onBackKey() override;

  // "LEVEL %d" with the current level, at the top of the frame.
  void initLabel();
  // Three grey stars, lit green for a won state (one to three); the green ones fly in when
  // the animate-stars flag is set. Added left, right, middle so the middle one lies on top.
  void initStar(LevelState state);
  // 1, 2 or 3 for the won states, 0 for anything else.
  static int litStarCount(LevelState state);

  bool getIsAnimateStars() const { return animateStars_; }
  void setIsAnimateStars(bool animate) { animateStars_ = animate; }

  eng::Menu* getMenu() const { return menu_; }
  eng::MenuItemSprite* getCloseItem() const { return closeItem_; }
  eng::Label* getLevelLabel() const { return levelLabel_; }

 protected:
  // A button of the sprite frame `frameName` at `pos` in the frame, in the card's menu.
  eng::MenuItemSprite* addButton(const std::string& frameName, const eng::Vec2& pos,
                                 std::function<void()> onPress);
  // A text in the pop-up font at `pos` in the frame.
  eng::Label* addText(const std::string& text, float size, const eng::Vec2& pos);
  // What the card is about, in dark ink across the top of the inner panel (wrapped to its
  // width): the level's target, "Level complete!", "Out of shots".
  eng::Label* addPanelHeadline(const std::string& text, float size);
  // The score's number, outlined so it reads on the frame in any colour.
  void outlineScore(eng::Label* label, const eng::Color4B& fill, const eng::Color4B& outline);
  // A point of the frame given as fractions of its size.
  eng::Vec2 framePoint(float fx, float fy) const;

 private:
  eng::Menu* menu_ = nullptr;  // children of the frame
  eng::MenuItemSprite* closeItem_ = nullptr;
  eng::Label* levelLabel_ = nullptr;
  bool animateStars_ = false;
};

}  // namespace game
