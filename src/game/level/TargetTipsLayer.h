#pragma once
// The target tips at the start of a level: a light-dimmed "GOAL!" card that bounces in,
// states the level's target in words beside its picture, shows the level's ball colours,
// stays for a second and goes. Its opener sets the on-remove call to the board's game
// start, so play begins when the tips are gone.

#include <vector>

#include "game/board/BallTypes.h"
#include "game/data/GameTypes.h"
#include "game/ui/BasePopLayer.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

namespace game {

// What the tips state: the target and how many objects are still to free, and the colours
// in play.
struct TargetTips {
  GameType type = GameType::TopStars;
  int count = 0;
  std::vector<ColorType> colors;
};

class TargetTipsLayer : public BasePopLayer {
 public:
  static constexpr uint8_t kTipsBackdropOpacity = 80;
  // How long the tips stay before they leave by themselves.
  static constexpr float kShowTime = 1.f;

  static TargetTipsLayer* create(const TargetTips& tips);
  // The tips of the current level file, without its colours.
  static TargetTipsLayer* create();
  bool init() override;
  using BasePopLayer::init;
  int32_t getShowType() const override { return kShowBounce; }

  eng::Label* getSentenceLabel() const { return sentence_; }
  eng::Sprite* getSymbol() const { return symbol_; }
  const std::vector<eng::Sprite*>& getColorBalls() const { return balls_; }

 private:
  TargetTips tips_;
  eng::Label* sentence_ = nullptr;
  eng::Sprite* symbol_ = nullptr;
  std::vector<eng::Sprite*> balls_;
};

}  // namespace game
