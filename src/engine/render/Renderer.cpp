/*
 * Walks the scene graph for a renderer, combining transform, opacity and colour from parent to
 * child.
 */
#include "engine/render/Renderer.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace eng {
namespace {
uint8_t mul8(uint8_t a, uint8_t b) {
  // Adding 127 rounds to nearest and keeps 255 neutral: 255 × 90 gives 90, 128 × 128 gives 64.
  return static_cast<uint8_t>((a * b + 127) / 255);
}
Color3B mulColor(Color3B a, Color3B b) {
  return {mul8(a.r, b.r), mul8(a.g, b.g), mul8(a.b, b.b)};
}
}  // namespace

Color4B vertexColor(const DrawState& s) {
  return {s.color, static_cast<uint8_t>(std::lround(s.opacity * 255.f))};
}

void Renderer::drawNodeTree(Node* node, const DrawState& inherited) {
  if (!node->isVisible()) return;
  DrawState self;
  self.world = inherited.world * node->getNodeToParentTransform();
  self.opacity = inherited.opacity * (node->getOpacity() / 255.f);
  self.color = mulColor(inherited.color, node->getColor());

  const RefVector<Node>& children = node->getChildren();
  if (children.empty()) {
    node->draw(*this, self);
    return;
  }
  DrawState down;
  down.world = self.world;
  // With cascading off, children restart from full opacity or white, so they also lose what the
  // ancestors passed down.
  down.opacity = node->isCascadeOpacityEnabled() ? self.opacity : 1.f;
  down.color = node->isCascadeColorEnabled() ? self.color : Color3B::WHITE;
  size_t i = 0, n = children.size();
  // Stops at the first non-negative z-order, so it relies on children being sorted: -1, 0, 2 draws
  // -1, the node, 0, 2.
  for (; i < n && children[i]->getLocalZOrder() < 0; ++i) drawNodeTree(children[i], down);
  node->draw(*this, self);
  for (; i < n; ++i) drawNodeTree(children[i], down);
}

}  // namespace eng
