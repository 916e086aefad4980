/*
 * Covers the running scene with a dim, touch-swallowing layer and a countdown while the host's
 * fake video plays. follow() keeps no state of its own: each call asks the host for the video's
 * state and looks the layer up by name in the running scene, then creates, updates or removes it.
 * After a scene change the next call therefore builds a new one.
 */
#include "game/bridge/desktop/FakeVideoOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/bridge/desktop/DesktopHostBridge.h"
#include "game/ui/BasePopLayer.h"
#include "game/ui/BaseTouchLayer.h"

namespace game {
namespace {

constexpr const char* kLabelName = "FakeVideoText";
constexpr float kTextSize = 72;

// Rounds up, so 4.2 seconds left reads "5 s" and 0 appears only when the time is up.
std::string textFor(double secondsLeft) {
  char text[64];
  std::snprintf(text, sizeof text, "Video playing\xE2\x80\xA6 %d s",
                static_cast<int>(std::ceil(std::max(0.0, secondsLeft))));
  return text;
}

}  // namespace

eng::Node* FakeVideoOverlay::find() {
  eng::Scene* scene = eng::Director::getInstance().getRunningScene();
  return scene ? scene->getChildByName(kName) : nullptr;
}

void FakeVideoOverlay::follow(DesktopHostBridge& host) {
  eng::Scene* scene = eng::Director::getInstance().getRunningScene();
  if (!scene) return;
  const DesktopHostBridge::FakeVideoState state = host.getFakeVideoState();
  eng::Node* overlay = scene->getChildByName(kName);
  if (!state.playing) {
    if (overlay) overlay->removeFromParent();
    return;
  }
  if (!overlay) {
    // A touch-swallowing dim layer, as a phone's video covers the game.
    auto* layer = new BaseTouchLayer();
    if (!layer->initWithColor(eng::Color4B(0, 0, 0, 190))) {
      // The layer has not been handed to autorelease() yet, so a failed one is deleted by hand;
      // the next call tries again.
      delete layer;
      return;
    }
    layer->autorelease();
    layer->setName(kName);
    const eng::Director& d = eng::Director::getInstance();
    auto* label = eng::Label::createWithTTF(textFor(state.secondsLeft), kPopFont, kTextSize);
    label->setName(kLabelName);
    label->setPosition(d.getVisibleOrigin() +
                       eng::Vec2(d.getVisibleSize().width / 2, d.getVisibleSize().height / 2));
    layer->addChild(label);
    scene->addChild(layer, kZOrder);
    overlay = layer;
  }
  if (auto* label = dynamic_cast<eng::Label*>(overlay->getChildByName(kLabelName)))
    label->setString(textFor(state.secondsLeft));
}

}  // namespace game
