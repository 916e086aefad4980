#pragma once
// Runs the director without a window: whole frames of a fixed dt, and touches (in design
// units), keys and mouse-wheel turns injected. Tests and the simulator drive the game
// through it, so a seed and a list of inputs reproduce a run exactly.

#include "engine/input/Touch.h"
#include "engine/math/Vec2.h"

namespace eng {

class HeadlessDriver {
 public:
  explicit HeadlessDriver(double framesPerSecond = 60);

  float getDeltaTime() const { return dt_; }
  // Runs `frames` frames of the fixed dt.
  void step(int frames = 1);
  // Runs enough whole frames to cover `seconds`.
  int stepSeconds(double seconds);
  // Runs frames until `done()` answers true or `maxFrames` have run; true when done.
  template <typename Pred>
  bool stepUntil(Pred done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      step();
    }
    return done();
  }

  void touchBegan(const Vec2& p, int id = 0);
  void touchMoved(const Vec2& p, int id = 0);
  void touchEnded(const Vec2& p, int id = 0);
  void touchCancelled(const Vec2& p, int id = 0);
  // A press and release at one point, with one frame between.
  void tap(const Vec2& p, int id = 0);
  void keyPressed(KeyCode key, KeyModifiers modifiers = {});
  void keyReleased(KeyCode key, KeyModifiers modifiers = {});
  // A mouse-wheel turn of `dy` notches, positive away from the player.
  void mouseScroll(float dy);

 private:
  float dt_;
};

}  // namespace eng
