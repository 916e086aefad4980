#pragma once
// The continue offer when the shots run out: five more shots for 100 coins, or for watching
// a rewarded video; closing it leads to the fail card.

#include <cstdint>

#include "game/level/ProgressSceneLink.h"
#include "game/ui/PopLayer1.h"

namespace game {

class ProgressLayer : public PopLayer1 {
 public:
  static constexpr int32_t kContinuePrice = 100;
  static constexpr int32_t kExtraShots = 5;
  // Levels above this may show an interstitial with the offer.
  static constexpr int32_t kFirstAdvertLevel = 20;

  static ProgressLayer* create();
  bool init() override;
  using PopLayer1::init;

  // Observes "ShowRewardComplete" while in the scene.
  void onEnter() override;
  void onExit() override;

  // The play scene that opened the offer; not retained.
  ProgressSceneLink* getPlayScene() const { return playScene_; }
  void setPlayScene(ProgressSceneLink* scene) { playScene_ = scene; }

  // Pays for five more shots; without enough coins the press does nothing more.
  void onPlayOn();
  // Five more shots, paid for: the play scene goes on and the offer closes.
  void takeContinue();
  // Asks for a rewarded video; works even while the card is locked.
  void onVideo();
  // Gives up the continue: the fail card follows.
  void onClose(eng::Ref* sender) override;
  // A rewarded video ended: 1 watched, anything else failed.
  void onRewardComplete(int32_t result);

  eng::MenuItemSprite* getPlayOnItem() const { return playOnItem_; }
  eng::Sprite* getPriceTag() const { return priceTag_; }
  eng::MenuItemSprite* getVideoItem() const { return videoItem_; }

 private:
  void addPriceTag();

  ProgressSceneLink* playScene_ = nullptr;
  eng::MenuItemSprite* playOnItem_ = nullptr;
  eng::Sprite* priceTag_ = nullptr;  // on the play-on button
  eng::MenuItemSprite* videoItem_ = nullptr;
};

}  // namespace game
