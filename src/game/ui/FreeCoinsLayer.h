#pragma once
// The daily bonus: the map opens it by itself once on a new day. The player claims 50 coins,
// or 100 by watching a rewarded video; there is no other way out.
//
// The doubled bonus is paid on "VideoStateChanged_daily", which the pop-up posts itself when
// the first "ShowRewardComplete" of 1 arrives after its own video request. A failed video
// (-1) ends that request and pays nothing; the pop-up stays open. The map under the pop-up
// pays its own video reward on the same "ShowRewardComplete" (5 coins), so a watched video
// brings the player 105 coins in all.
//
// A bonus is paid once: after the claim or the doubled reward every press and notice is
// ignored, also while the pop-up slides out.

#include <cstdint>

#include "engine/menu/MenuItem.h"
#include "game/ui/BasePopLayer.h"

namespace eng {
class Menu;
class Node;
}  // namespace eng

namespace game {

class FreeCoinsLayer : public BasePopLayer {
 public:
  static constexpr int32_t kBonus = 50;
  static constexpr int32_t kDoubledBonus = 100;
  static constexpr const char* kDoubledNotice = "VideoStateChanged_daily";

  // The map's entry: when the daily bonus is due, consumes the flag first (so it shows once
  // however the pop-up ends) and adds the pop-up to `parent` at `zOrder`. False when not due.
  static bool checkAddDailyBonus(eng::Node* parent, int zOrder);

  static FreeCoinsLayer* create();
  bool init() override;
  using BasePopLayer::init;
  ~FreeCoinsLayer() override;

  // Takes the plain bonus; works during the entry animation too.
  void onClaim();
  // Asks the host for a rewarded video; the pop-up stays open.
  void onDouble();
  // A rewarded video ended: 1 watched, anything else failed.
  void onRewardComplete(int32_t result);
  // Pays the doubled bonus.
  void onDoubledReward();

  void onExit() override;

  // A video asked for by the double button has not reported yet.
  bool isWaitingForVideo() const { return waitingForVideo_; }
  bool hasPaid() const { return paid_; }
  eng::MenuItemSprite* getClaimItem() const { return claimItem_; }
  eng::MenuItemSprite* getDoubleItem() const { return doubleItem_; }

 private:
  void payAndLeave(int32_t coins);
  void dropObservations();

  eng::Menu* menu_ = nullptr;
  eng::MenuItemSprite* claimItem_ = nullptr;
  eng::MenuItemSprite* doubleItem_ = nullptr;
  bool waitingForVideo_ = false;
  bool paid_ = false;
};

}  // namespace game
