#pragma once
// The question the game asks before it closes: "Leave the game?" with Yes and No, a small
// card of the game's own. Any host's exit handling opens it with askToLeaveGame(); Yes runs
// the host's way out, No (or asking again, as a second press of the back key does) closes it.

#include <functional>

#include "engine/menu/MenuItem.h"
#include "game/ui/BasePopLayer.h"

namespace eng {
class Label;
class Menu;
class Node;
}  // namespace eng

namespace game {

class LeaveGameLayer : public BasePopLayer {
 public:
  // Above every other pop-up of either scene.
  static constexpr int kZOrder = 20;
  static constexpr const char* kName = "LeaveGame";
  static constexpr const char* kQuestion = "Leave the game?";

  // `leave` runs when the player answers Yes.
  static LeaveGameLayer* create(std::function<void()> leave);
  bool init() override;
  using BasePopLayer::init;
  int32_t getShowType() const override { return kShowBounce; }

  // Both ignored while the card moves in or out.
  void onYes();
  void onNo();
  bool onBackKey() override;

  // The open question on `scene` (one of its children), or null.
  static LeaveGameLayer* findOn(eng::Node* scene);

  eng::Label* getQuestionLabel() const { return question_; }
  eng::MenuItemSprite* getYesItem() const { return yes_; }
  eng::MenuItemSprite* getNoItem() const { return no_; }

 private:
  std::function<void()> leave_;
  bool answered_ = false;
  eng::Menu* menu_ = nullptr;
  eng::Label* question_ = nullptr;
  eng::MenuItemSprite* yes_ = nullptr;
  eng::MenuItemSprite* no_ = nullptr;
};

// What a host's exit handling calls (on the main thread): opens the question over the
// running scene, or closes it when it is already open. `leave` is the host's own way out.
void askToLeaveGame(std::function<void()> leave);

}  // namespace game
