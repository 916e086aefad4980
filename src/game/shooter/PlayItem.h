#pragma once
// A booster button of the play scene. The fire and bomb buttons light up while their
// booster is in stock; the fire button also carries the shot-streak bar that earns a fire
// ball after seven clearing shots in a row, and moves the combo counter that prices plain
// balls. Every button refreshes itself when "MossfinToolCountChanged" names its booster.

#include <cstdint>

#include "engine/menu/MenuItem.h"
#include "game/board/BallTypes.h"
#include "game/board/BoardLinks.h"
#include "game/data/GameTypes.h"

namespace eng {
class ProgressTimer;
class Sprite;
class Value;
}  // namespace eng

namespace game {

class PlayItem : public eng::MenuItemSprite, public ChargeLink {
 public:
  static constexpr int32_t kFireChargeGoal = 7;
  static constexpr float kBarTime = 0.1f;         // seconds to run the bar to a new level
  static constexpr float kStockFrameY = 20.0f;    // height of the empty-stock frame
  static constexpr float kGlowGrowTime = 1.2f;    // the lit glow's pulse: grow...
  static constexpr float kGlowShrinkTime = 0.1f;  // ...and back
  static constexpr float kGlowScale = 1.2f;
  static constexpr int kBarActionTag = 11;

  // The button of one booster; `callback` runs when it is tapped. Null for ToolType::None.
  static PlayItem* create(ToolType type, Callback callback);
  bool init(ToolType type, Callback callback);
  ~PlayItem() override;
  void onExit() override;

  // Booster ball of a booster and back; kinds without a booster give ToolType::None and
  // boosters without a ball give BallType::Normal.
  static ToolType getToolTypeByBallType(BallType kind);
  static BallType getBallTypeByToolType(ToolType type);
  // The button's picture; null for ToolType::None.
  static const char* getPictureName(ToolType type);

  ToolType getToolType() const { return toolType_; }

  // Refreshes the button from the stored stock of its booster.
  void updateCount();
  // The "MossfinToolCountChanged" object: refreshes when it names this button's booster.
  void onChangeCount(const eng::Value& number);
  // The launcher took or put back a booster ball; the buttons show nothing for it.
  void updateState(ToolType loaded);

  // --- the shot streak (fire button) ---
  void setIsIncrease(bool on) override { isIncrease_ = on; }
  void setIsKeep(bool on) override { isKeep_ = on; }
  void setIsIgnore(bool on) override { isIgnore_ = on; }
  bool getIsIncrease() const { return isIncrease_; }
  bool getIsKeep() const { return isKeep_; }
  bool getIsIgnore() const { return isIgnore_; }
  void clearHitInfo();
  // One more clearing shot, unless the bar is full already.
  void increaseProgress();
  bool isFull() const { return charge_ >= chargeGoal_; }
  // Empties the bar.
  void clearProgress();
  // Runs the bar to the charge; a full bar puts one fire ball in stock.
  void updateProgress();
  // Settles the marks of the last shot: the charge and the combo counter move with them.
  void dealWithIncrease() override;

  int32_t getCharge() const { return charge_; }
  int32_t getChargeGoal() const { return chargeGoal_; }
  int32_t getLastCount() const { return lastCount_; }
  eng::ProgressTimer* getChargeBar() const { return chargeBar_; }
  eng::Sprite* getStockFrame() const { return stockFrame_; }
  eng::Sprite* getBombPicture() const { return bombPicture_; }
  // The glow of the fire or bomb button; null on the others.
  eng::Sprite* getGlow() const { return fireGlow_ ? fireGlow_ : bombGlow_; }

  // Whether the "booster ready" sound of the fire or bomb booster has played since its
  // stock was last 0 (one flag per booster for all buttons, kept across levels).
  static bool getReadySoundPlayed(ToolType type);

 protected:
  PlayItem() = default;
  template <typename T, typename... A>
  friend T* eng::createAutoreleased(A&&...);

 private:
  eng::Sprite* addGlow(const char* picture, eng::Node* over);
  void runBarTo(float percentage);
  void lightUp(eng::Sprite* glow);
  void goDark(eng::Sprite* glow);

  ToolType toolType_ = ToolType::None;
  eng::Sprite* bombPicture_ = nullptr;  // children of the button
  eng::Sprite* stockFrame_ = nullptr;
  eng::Sprite* fireGlow_ = nullptr;
  eng::Sprite* bombGlow_ = nullptr;
  int32_t lastCount_ = 0;
  eng::ProgressTimer* chargeBar_ = nullptr;
  int32_t chargeGoal_ = 0;
  int32_t charge_ = 0;
  bool isIncrease_ = false;
  bool isKeep_ = false;
  bool isIgnore_ = false;
};

}  // namespace game
