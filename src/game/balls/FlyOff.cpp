/*
 * Works out where a node stands on screen and where a flyer leaves it; with a visible width of
 * 1000 from origin 0, a flyer at height 300 heads for (1200, 508).
 */
#include "game/balls/FlyOff.h"

#include "engine/scene/Director.h"

namespace game {

namespace {
constexpr float kPastRightEdge = 1.2f;  // in visible widths from the visible origin
}  // namespace

eng::Vec2 FlyOff::worldPosOf(const eng::Node* node) {
  const eng::Node* parent = node->getParent();
  return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

eng::Vec2 FlyOff::exitPointFor(const eng::Vec2& world) {
  const auto& director = eng::Director::getInstance();
  return {director.getVisibleOrigin().x + kPastRightEdge * director.getVisibleSize().width,
          world.y + kRise};
}

}  // namespace game
