#pragma once
// The level-goal card shown before a level: its number, its stored stars, its targets and
// the Play button that starts it. A level whose file cannot be played shows why instead of
// the targets and the Play button.

#include "game/ui/PopLayer1.h"

namespace game {

class TargetCollecter;

class LevelGoalLayer : public PopLayer1 {
 public:
  static LevelGoalLayer* create();
  bool init() override;
  using PopLayer1::init;

  // Starts the level in a new play scene.
  void onPlay();

  // Null when the level cannot be played.
  eng::MenuItemSprite* getPlayItem() const { return playItem_; }
  // The refusal message; null when the level can be played.
  eng::Label* getRefusalLabel() const { return refusalLabel_; }
  // The target in words and its counter; null when the level cannot be played.
  eng::Label* getGoalLabel() const { return goalLabel_; }
  TargetCollecter* getTargets() const { return targets_; }

 private:
  eng::MenuItemSprite* playItem_ = nullptr;
  eng::Label* refusalLabel_ = nullptr;
  eng::Label* goalLabel_ = nullptr;
  TargetCollecter* targets_ = nullptr;
};

}  // namespace game
