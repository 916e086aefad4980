/*
 * Keeps one flag per ball colour and answers questions from those flags. A scan starts with
 * clearState, then passes each ball to collectColor; the readers and the recolouring afterwards
 * reflect whatever was marked since that clear.
 */
#include "game/shooter/ColorCollector.h"

#include "engine/base/Random.h"
#include "game/balls/BaseBall.h"
#include "game/balls/BaseExtraBall.h"

namespace game {

ColorCollector* ColorCollector::create() {
  return eng::createAutoreleased<ColorCollector>();
}

bool ColorCollector::init() {
  clearState();
  return true;
}

void ColorCollector::clearState() {
  present_.fill(false);
}

void ColorCollector::mark(ColorType color) {
  // Colour 1 uses slot 0, so the range check must precede the subtraction: colour 0 would
  // otherwise index far outside the array.
  if (color >= kColorFirst && color <= kColorLast) present_[static_cast<size_t>(color - 1)] = true;
}

void ColorCollector::collectColor(BaseBall* ball) {
  if (!ball) return;
  if (ball->getBallType() == BallType::DoubleColor) {
    for (ColorType c : ball->getColors()) mark(c);
    return;
  }
  // A witch's parts are colourless; the witch carries the colour that beats it.
  const BaseExtraBall* extra = ball->getBaseExtraBall();
  if (extra && extra->getBallType() == BallType::Witch) {
    mark(extra->getColorType());
    return;
  }
  mark(ball->getColorType());
}

std::vector<ColorType> ColorCollector::getCollectColor() const {
  std::vector<ColorType> colors;
  for (ColorType c = kColorFirst; c <= kColorLast; ++c) {
    if (present_[static_cast<size_t>(c - 1)]) colors.push_back(c);
  }
  return colors;
}

// Each colour shifts the number one decimal place: 2, 4 and 5 go through 2, 24 and 245.
int32_t ColorCollector::getColorNum() const {
  int32_t num = 0;
  for (ColorType c : getCollectColor()) num = num * 10 + c;
  return num == 0 ? 1 : num;
}

void ColorCollector::changeBallColor(BaseBall* ball) const {
  if (!ball || ball->getColorType() == kColorNone) return;
  const std::vector<ColorType> colors = getCollectColor();
  // The random pick below needs at least one colour to choose from.
  if (colors.empty()) return;
  for (ColorType c : colors) {
    if (c == ball->getColorType()) return;
  }
  ball->changeColorType(colors[static_cast<size_t>(
      eng::Random::global().below(static_cast<int32_t>(colors.size())))]);
}

}  // namespace game
