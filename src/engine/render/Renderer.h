#pragma once
// The interface the director draws each frame through. The SDL renderer implements it;
// headless runs attach none.
//
// drawNodeTree() is the one walk of the scene graph every renderer shares: children with
// a negative z-order, then the node itself, then the other children; invisible nodes are
// skipped with everything under them. Each node draws itself with its world transform
// (node space to design units) and its displayed opacity and colour.

#include "engine/math/AffineTransform.h"
#include "engine/math/Color.h"
#include "engine/render/Quad.h"

namespace eng {

class Node;
class Scene;
class Texture;
struct DrawState;

// How drawn texels combine with what is already there: `Normal` covers by alpha; `Additive`
// adds the colour scaled by alpha and leaves the destination alpha (glows, sparks).
enum class BlendMode { Normal, Additive };

class Renderer {
 public:
  virtual ~Renderer() = default;
  // Draws the whole scene graph of `scene` for this frame.
  virtual void renderScene(Scene* scene) = 0;
  // Fills `rect`, given in the space that `world` maps to the screen.
  virtual void fillRect(const AffineTransform& world, const Rect& rect, const Color4F& color) = 0;
  // Draws `quad` (in the space `world` maps to the screen) from `texture`, its texels
  // multiplied by `color` (straight, not premultiplied, alpha). Quads of the same texture
  // and blend mode drawn one after another are batched.
  virtual void drawQuad(Texture* texture, const AffineTransform& world, const TexturedQuad& quad,
                        const Color4B& color, BlendMode blend = BlendMode::Normal) = 0;

 protected:
  // Visits `root` and its subtree in drawing order. `inherited` carries what the root's
  // parent passes down.
  void drawNodeTree(Node* root, const DrawState& inherited);
};

// The colour a node's vertices get: its displayed colour with its displayed opacity.
Color4B vertexColor(const DrawState& state);

}  // namespace eng
