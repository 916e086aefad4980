#pragma once
// The interface the director draws each frame through. The SDL renderer implements it;
// headless runs attach none.

#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"

namespace eng {

class Scene;

class Renderer {
 public:
  virtual ~Renderer() = default;
  // Draws the whole scene graph of `scene` for this frame.
  virtual void renderScene(Scene* scene) = 0;
  // Fills `rect`, given in the space that `world` maps to the screen.
  virtual void fillRect(const AffineTransform& world, const Rect& rect, const Color4F& color) = 0;
};

}  // namespace eng
