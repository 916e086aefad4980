#pragma once
// The fail card: the level's number, stored stars and score, with Replay (the same level
// again) and Close (back to the map).

#include "game/ui/PopLayer1.h"

namespace game {

class FailLayer : public PopLayer1 {
 public:
  static FailLayer* create();
  bool init() override;
  using PopLayer1::init;

  void onReplay();
  void onClose(eng::Ref* sender) override;

  eng::Label* getScoreLabel() const { return scoreLabel_; }
  eng::MenuItemSprite* getReplayItem() const { return replayItem_; }

 private:
  eng::Label* scoreLabel_ = nullptr;
  eng::MenuItemSprite* replayItem_ = nullptr;
};

}  // namespace game
