#pragma once
// The win card: works out the stars from the score, keeps the better result and the
// furthest level, reports the win and offers Next (the goal card of the next level),
// Replay and Close (back to the map).

#include <cstdint>

#include "engine/base/Value.h"
#include "game/ui/PopLayer1.h"

namespace game {

class WinLayer : public PopLayer1 {
 public:
  // The rating dialog is offered on this level and on every multiple of kRateEvery above it.
  static constexpr int32_t kFirstRateLevel = 20;
  static constexpr int32_t kRateEvery = 15;
  // Levels above this show an interstitial when no rating dialog is offered.
  static constexpr int32_t kFirstAdvertLevel = 5;
  // The banner starts once the furthest level has reached this.
  static constexpr int32_t kBannerLevel = 3;

  static WinLayer* create();
  bool init() override;
  using PopLayer1::init;

  // The stars `score` earns against the level's three "Score" thresholds.
  static LevelState starsForScore(int32_t score, const eng::Value& thresholds);
  // Whether winning `level` offers the rating dialog (while the host still allows it).
  static bool isRateLevel(int32_t level);

  // Opens the goal card of the next level in this card's place.
  void onNext();
  void onReplay();
  void onClose(eng::Ref* sender) override;
  // Where the next level's goal card leads when it is closed.
  void backToMap();

  // The result shown on the card (which may be below the stored one).
  LevelState getResult() const { return result_; }
  static constexpr const char* kHeadline = "Level complete!";
  eng::Label* getHeadline() const { return headline_; }
  eng::Label* getScoreLabel() const { return scoreLabel_; }
  eng::MenuItemSprite* getNextItem() const { return nextItem_; }
  eng::MenuItemSprite* getReplayItem() const { return replayItem_; }

 private:
  void askHost(int32_t level, int32_t furthestBefore);

  LevelState result_ = LevelState::OneStar;
  eng::Label* scoreLabel_ = nullptr;
  eng::Label* headline_ = nullptr;
  eng::MenuItemSprite* nextItem_ = nullptr;
  eng::MenuItemSprite* replayItem_ = nullptr;
};

}  // namespace game
