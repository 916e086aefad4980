#pragma once
// A full-screen colour layer that claims and swallows every touch, so nothing below it
// reacts. The scenes and all pop-ups are built on it; they override the move and
// end-of-touch hooks when they need them.

#include "engine/math/Color.h"
#include "engine/scene/Scene.h"

namespace eng {
class Touch;
}

namespace game {

class BaseTouchLayer : public eng::LayerColor {
 public:
  // Opaque black.
  bool init() override;
  // Full screen in `color`, then the touch listener. False when the layer cannot be set up.
  bool initWithColor(const eng::Color4B& color) override;
  using eng::LayerColor::initWithColor;
  // A one-by-one listener that swallows, asked in this layer's drawing order.
  virtual void initTouch();
  // A touch that ends or is cancelled.
  virtual void onTouchEnd(eng::Touch* touch);

  // Claims every touch.
  virtual bool onTouchBegan(eng::Touch* touch);
  virtual void onTouchMoved(eng::Touch* touch);
  virtual void onTouchEnded(eng::Touch* touch);
  virtual void onTouchCancelled(eng::Touch* touch);
};

}  // namespace game
