#pragma once
// The target tips at the start of a level: a light-dimmed card that bounces in, stays for a
// second and goes. Its opener sets the on-remove call to the board's game start, so play
// begins when the tips are gone.

#include "game/ui/BasePopLayer.h"

namespace game {

class TargetTipsLayer : public BasePopLayer {
 public:
  static constexpr uint8_t kTipsBackdropOpacity = 80;
  // How long the tips stay before they leave by themselves.
  static constexpr float kShowTime = 1.f;

  static TargetTipsLayer* create();
  bool init() override;
  using BasePopLayer::init;
  int32_t getShowType() const override { return kShowBounce; }
};

}  // namespace game
