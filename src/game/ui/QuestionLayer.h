#pragma once
// A small card of the game's own that asks one question, with Yes and No. Each answer runs
// its own call once and the card closes itself (on Yes unless it is asked to stay: the
// answer may end the game); the back key closes it unanswered.

#include <functional>
#include <string>

#include "engine/menu/MenuItem.h"
#include "game/ui/BasePopLayer.h"

namespace eng {
class Label;
class Menu;
}  // namespace eng

namespace game {

class QuestionLayer : public BasePopLayer {
 public:
  static constexpr const char* kFrame = "pop_small_bg.png";

  // Either call may be empty. Null when the card cannot be built.
  static QuestionLayer* create(const std::string& question, std::function<void()> yes,
                               std::function<void()> no, bool closesOnYes = true);
  bool init() override;
  using BasePopLayer::init;
  int32_t getShowType() const override { return kShowBounce; }

  // Both ignored while the card moves in or out, and after the first answer.
  void onYes();
  void onNo();
  bool onBackKey() override;

  eng::Label* getQuestionLabel() const { return question_; }
  eng::MenuItemSprite* getYesItem() const { return yes_; }
  eng::MenuItemSprite* getNoItem() const { return no_; }

 protected:
  QuestionLayer() = default;
  // What create() hands a new card before init().
  void ask(const std::string& question, std::function<void()> yes, std::function<void()> no,
           bool closesOnYes);
  // Initialises a card made by a subclass's create(); null (and the card freed) on failure.
  template <typename T>
  static T* built(T* layer) {
    if (!layer->init()) {
      delete layer;
      return nullptr;
    }
    layer->autorelease();
    return layer;
  }

 private:
  void answer(std::function<void()>& call, bool close);

  std::string text_;
  std::function<void()> yesCall_, noCall_;
  bool closesOnYes_ = true;
  bool answered_ = false;
  eng::Menu* menu_ = nullptr;
  eng::Label* question_ = nullptr;
  eng::MenuItemSprite* yes_ = nullptr;
  eng::MenuItemSprite* no_ = nullptr;
};

}  // namespace game
