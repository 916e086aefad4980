#pragma once
// The energy orb that fills with the shot streak: every clearing shot adds a step, a shot
// that clears nothing empties it, and after seven steps it is full. A full orb loads the
// free-booster ball into the launcher (a small bomb) and empties when that ball is fired.
// It also moves the combo counter that prices plain balls, and pops up a combo label when
// the streak reaches 4, 5 and 6.
//
// The board container keeps it hidden off screen; its streak and combo bookkeeping run all
// the same.

#include <cstdint>

#include "engine/math/Vec2.h"
#include "engine/scene/Node.h"
#include "game/board/BoardLinks.h"

namespace eng {
class Armature;
class Label;
class ProgressTimer;
class Sprite;
}  // namespace eng

namespace game {

class FreeBooster : public eng::Node, public ChargeLink {
 public:
  static constexpr int32_t kGoal = 7;
  static constexpr float kBarTime = 0.1f;
  static constexpr int kActionTag = 10;            // the ring's turn and the orb's pulse
  static constexpr float kRingTurnTime = 3.0f;     // seconds per full turn while full
  static constexpr float kPulseScale = 0.9f;       // the pulse while its ball is loaded...
  static constexpr float kPulseStep = 0.1f;        // ...each way
  static constexpr float kComboLabelRise = 200;    // where the combo label appears...
  static constexpr float kComboLabelMove = 150;    // ...and how far it drifts up
  static constexpr float kShineWait = 5.0f;        // the full-orb shine repeats after this...
  static constexpr float kShineWaitRandom = 3.0f;  // ...plus up to this much more
  static constexpr const char* kArmatureName = "shou ji neng liang qiu";
  static constexpr const char* kFont = "fonts/FLEXO-BLACK.OTF";
  static constexpr float kFontSize = 35;

  static FreeBooster* create();
  bool init() override;

  // --- the shot marks ---
  virtual bool getIsIncrease() const { return isIncrease_; }
  void setIsIncrease(bool on) override { isIncrease_ = on; }
  virtual bool getIsKeep() const { return isKeep_; }
  void setIsKeep(bool on) override { isKeep_ = on; }
  virtual bool getIsIgnore() const { return isIgnore_; }
  void setIsIgnore(bool on) override { isIgnore_ = on; }

  bool isFull() const { return count_ >= goal_; }
  // One step more unless full; the steps to 4, 5 and 6 show the combo label.
  void increaseProgress();
  // Empties the orb unless it is full.
  void clearProgress();
  // Shows the count: bar, labels, the ring's turn and the full-orb animation.
  void updateProgress();
  // Settles the marks of the last shot: the count and the combo counter move with them.
  void dealWithIncrease() override;
  void clearHitInfo();

  // Whether `worldPos` is on the orb.
  bool isTouchInArea(const eng::Vec2& worldPos) const;

  // The free-booster ball sits in the launcher; the orb pulses meanwhile.
  void setIsInUse(bool inUse);
  bool getIsInUse() const { return isInUse_; }
  void updateInUseState();
  // The free-booster ball was fired: the orb starts again from empty.
  void useBall();

  // Replays the full-orb shine now and again, a few seconds apart.
  void onShowShineEffect();

  int32_t getCount() const { return count_; }
  int32_t getGoal() const { return goal_; }
  float getTouchRadius() const { return touchRadius_; }
  eng::ProgressTimer* getBar() const { return bar_; }
  eng::Armature* getArmature() const { return armature_; }
  eng::Label* getStreakLabel() const { return streakLabel_; }
  eng::Label* getComboLabel() const { return comboLabel_; }
  eng::Sprite* getRing() const { return ring_; }

 protected:
  FreeBooster() = default;
  template <typename T, typename... A>
  friend T* eng::createAutoreleased(A&&...);

 private:
  void showComboLabel(int32_t count);

  int32_t goal_ = kGoal;
  int32_t count_ = 0;
  eng::ProgressTimer* bar_ = nullptr;  // children
  eng::Armature* armature_ = nullptr;
  eng::Label* streakLabel_ = nullptr;
  eng::Label* comboLabel_ = nullptr;
  float touchRadius_ = 0;
  eng::Sprite* ring_ = nullptr;
  bool isInUse_ = false;
  bool isIncrease_ = false;
  bool isKeep_ = false;
  bool isIgnore_ = false;
};

}  // namespace game
