#pragma once
// What the continue offer asks of the play scene that opened it. The play scene implements
// it and hands itself to the offer right after creating it.

#include <cstdint>

namespace game {

class ProgressSceneLink {
 public:
  // Continues the level with `shots` more shots (the board's play-on).
  virtual void playOn(int32_t shots) = 0;
  // Shows the fail card, on the play scene at the pop-up z-order.
  virtual void showFailLayer() = 0;

 protected:
  ~ProgressSceneLink() = default;
};

}  // namespace game
