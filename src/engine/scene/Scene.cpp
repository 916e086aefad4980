/*
 * Builds screen-sized containers and a coloured rectangle that can be any size. Each init takes
 * its default size from the Director's window size, so a design size set later does not resize
 * existing nodes. LayerColor keeps its fill in the node's own colour and opacity, which reach draw
 * through DrawState.
 */
#include "engine/scene/Scene.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace eng {

Scene* Scene::create() {
  return createAutoreleased<Scene>();
}

bool Scene::init() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(Director::getInstance().getWinSize());
  return true;
}

Layer* Layer::create() {
  return createAutoreleased<Layer>();
}

bool Layer::init() {
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint({0.5f, 0.5f});
  setContentSize(Director::getInstance().getWinSize());
  return true;
}

LayerColor* LayerColor::create(const Color4B& color) {
  auto* l = new LayerColor();
  if (l->initWithColor(color)) return static_cast<LayerColor*>(l->autorelease());
  delete l;
  return nullptr;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
  auto* l = new LayerColor();
  if (l->initWithColor(color, width, height)) return static_cast<LayerColor*>(l->autorelease());
  delete l;
  return nullptr;
}

bool LayerColor::initWithColor(const Color4B& color) {
  Size s = Director::getInstance().getWinSize();
  return initWithColor(color, s.width, s.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
  // The qualified call matters: LayerColor::init itself calls initWithColor, so a virtual call
  // here would recurse without end.
  if (!Layer::init()) return false;
  setColor(color.rgb());
  setOpacity(color.a);
  // Comes after Layer::init, which has just set the full window size.
  setContentSize({width, height});
  return true;
}

void LayerColor::draw(Renderer& renderer, const DrawState& state) {
  // Colour channels are bytes scaled to 0..1, so 51 becomes 0.2; the state's opacity is passed on
  // unscaled.
  Color4F c(state.color.r / 255.f, state.color.g / 255.f, state.color.b / 255.f, state.opacity);
  renderer.fillRect(state.world, Rect({0, 0}, getContentSize()), c);
}

}  // namespace eng
