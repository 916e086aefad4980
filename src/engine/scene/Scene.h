#pragma once
// Scenes and layers: full-screen containers at the root of what is drawn.

#include "engine/scene/Node.h"

namespace eng {

// The root of a running scene graph: as large as the design area.
class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;
};

// A full-screen container for a screen's content.
class Layer : public Node {
 public:
  static Layer* create();
  bool init() override;
};

// A layer filled with one colour (a backdrop).
class LayerColor : public Layer {
 public:
  static LayerColor* create(const Color4B& color);
  static LayerColor* create(const Color4B& color, float width, float height);
  bool init() override { return initWithColor(Color4B(0, 0, 0, 0)); }
  virtual bool initWithColor(const Color4B& color);
  virtual bool initWithColor(const Color4B& color, float width, float height);

  void draw(Renderer& renderer, const DrawState& state) override;
};

}  // namespace eng
