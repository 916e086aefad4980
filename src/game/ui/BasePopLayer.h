#pragma once
// The base of every pop-up: a dimmed, touch-swallowing backdrop; one frame picture that
// carries all of the pop-up's content; the entry and exit animations with their sounds; a
// short input lock while an animation runs; and the hand-over to whoever opened it (the
// on-remove call) or to another scene.
//
// Show types: 0 slides in from the left and out to the right; 3 bounces in and shrinks away;
// any other value does not move the frame.

#include <cstdint>
#include <functional>
#include <string>

#include "game/ui/BaseTouchLayer.h"
#include "game/ui/SceneFactory.h"

namespace eng {
class Ref;
class Sprite;
}  // namespace eng

namespace game {

// The font of every text on the pop-ups.
inline constexpr const char* kPopFont = "fonts/FLEXO-BLACK.OTF";
// Pressing any button.
inline constexpr const char* kClickSound = "click.mp3";

class BasePopLayer : public BaseTouchLayer {
 public:
  static constexpr int32_t kShowSlide = 0;
  static constexpr int32_t kShowBounce = 3;
  // Opacity of the dimmed backdrop.
  static constexpr uint8_t kBackdropOpacity = 150;
  // How long a scene change keeps the pop-up locked: until the scene is gone.
  static constexpr float kSceneChangeLock = 10.f;

  // Dimmed backdrop, the frame from an image file (`frameIsFile`) or a sprite frame, the
  // show type, the entry animation and the per-frame update. False when the layer fails.
  virtual bool init(const std::string& frameName, bool frameIsFile);
  using BaseTouchLayer::init;

  // Entry and exit animations; each plays its sound and locks input while it runs.
  virtual void appear();
  virtual void disappear();
  // Input is ignored while the lock time is above 0.
  virtual bool getIsLock() const { return lockTime_ > 0; }
  // Raises the lock time to `seconds` (never shortens it).
  virtual void lock(float seconds);
  // Runs the on-remove call (once), then takes the pop-up out of its parent with cleanup.
  virtual void onRemove();
  // The exit animation, then onRemove() when it is over.
  virtual void disappearAndRemove();
  // Locks for good and makes a new scene of `type` the running one; other values only lock.
  virtual void changeScene(SceneType type);
  virtual int32_t getShowType() const { return kShowSlide; }
  // The picture every card carries behind its buttons.
  virtual void createBottomADSOfMine();
  // The back key (Escape) pressed while this is the top pop-up: true when the pop-up takes
  // it, closing itself as its close button does. Pop-ups without one leave it alone.
  virtual bool onBackKey() { return false; }

  // What runs when the pop-up removes itself: `selector` on `target` (not retained; the
  // opener outlives its pop-ups). A null target or selector clears it.
  template <typename T>
  void setOnRemoveSelector(T* target, void (T::*selector)()) {
    if (!target || !selector) {
      clearOnRemoveSelector();
      return;
    }
    onRemoveTarget_ = target;
    onRemoveCall_ = [target, selector] { (target->*selector)(); };
  }
  // The same with a plain call, for openers that hand over a callback.
  void setOnRemoveCallback(std::function<void()> call) {
    onRemoveTarget_ = nullptr;
    onRemoveCall_ = std::move(call);
  }
  void clearOnRemoveSelector();
  const void* getOnRemoveTarget() const { return onRemoveTarget_; }

  void update(float dt) override;

  eng::Sprite* getFrame() const { return frame_; }
  // The frame's scale at rest: below 1 only where the view is too narrow for it.
  float getFitScale() const { return fitScale_; }
  float getLockTime() const { return lockTime_; }

 protected:
  eng::Sprite* frame_ = nullptr;  // a child of the pop-up
  float lockTime_ = 0;
  int32_t showType_ = kShowSlide;
  float fitScale_ = 1.f;

 private:
  const void* onRemoveTarget_ = nullptr;
  std::function<void()> onRemoveCall_;
};

}  // namespace game
