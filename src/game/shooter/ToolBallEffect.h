#pragma once
// The glow around a booster ball that has just popped into the launcher: nine layers that
// burst out and settle, while the play scene darkens the field and flashes. The launcher
// holds it as a hidden child and shows it with each loaded booster.

#include <array>

#include "engine/scene/Node.h"

namespace eng {
class Sprite;
}

namespace game {

class BoosterSceneLink;

class ToolBallEffect : public eng::Node {
 public:
  static constexpr int kLayerCount = 9;
  static constexpr float kStepTime = 0.2f;   // every step of a layer's sequence...
  static constexpr float kLongStep = 0.4f;   // ...except its last on layers 0, 1 and 3
  static constexpr float kTurnDegrees = 40;  // layer 1 turns this much every step

  static ToolBallEffect* create();
  bool init() override;

  // Starts the burst, unless it is showing already.
  void showEffect();
  void hide();
  void setPlayScene(BoosterSceneLink* scene) { playScene_ = scene; }

  bool getIsShown() const { return isShown_; }
  eng::Sprite* getLayer(int i) const { return layers_.at(static_cast<size_t>(i)); }

 protected:
  ToolBallEffect() = default;
  template <typename T, typename... A>
  friend T* eng::createAutoreleased(A&&...);

 private:
  void runLayer(int i, eng::Sprite* layer);

  std::array<eng::Sprite*, kLayerCount> layers_{};  // children
  bool isShown_ = false;
  BoosterSceneLink* playScene_ = nullptr;
};

}  // namespace game
