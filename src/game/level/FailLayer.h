#pragma once
// The fail card: the level's number, stored stars, an "Out of shots" headline over a sorry
// face, and the score, with Replay (the same level again) and Close (back to the map).

#include "game/ui/PopLayer1.h"

namespace eng {
class Sprite;
}

namespace game {

class FailLayer : public PopLayer1 {
 public:
  static FailLayer* create();
  bool init() override;
  using PopLayer1::init;

  void onReplay();
  void onClose(eng::Ref* sender) override;

  static constexpr const char* kHeadline = "Out of shots";
  eng::Label* getHeadline() const { return headline_; }
  eng::Sprite* getFace() const { return face_; }
  eng::Label* getScoreLabel() const { return scoreLabel_; }
  eng::MenuItemSprite* getReplayItem() const { return replayItem_; }

 private:
  eng::Label* scoreLabel_ = nullptr;
  eng::Label* headline_ = nullptr;
  eng::Sprite* face_ = nullptr;
  eng::MenuItemSprite* replayItem_ = nullptr;
};

}  // namespace game
