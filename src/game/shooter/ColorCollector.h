#pragma once
// Which of the five ball colours are still on the board. The launcher draws its new balls
// from these colours and recolours loaded balls whose colour has gone.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"
#include "game/board/BallTypes.h"

namespace game {

class BaseBall;

class ColorCollector : public eng::Ref {
 public:
  static ColorCollector* create();
  bool init();

  void clearState();
  // Marks the colours of `ball`: both of a double-colour ball's, the witch's for a part of a
  // witch, its own for the rest. Only colours 1 to 5 count; a null ball marks nothing.
  void collectColor(BaseBall* ball);
  // The colours present, in increasing order.
  std::vector<ColorType> getCollectColor() const;
  // The colours present as the digits of one number (2, 4 and 5 give 245); 1 with none.
  int32_t getColorNum() const;
  // A ball whose colour has gone takes one of the present colours at random; colourless
  // balls and balls of a present colour keep theirs, and so does every ball when no colour
  // is present.
  void changeBallColor(BaseBall* ball) const;

 private:
  void mark(ColorType color);
  std::array<bool, kColorLast> present_{};
};

}  // namespace game
