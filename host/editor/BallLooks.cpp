/*
 * Turns config numbers, object kinds and brushes into nodes to draw. A number is split into its
 * last digit, which picks the family of ball, and the rest, which is its colour, type or count.
 * Numbers that give no ball or no main look end as a warning mark, and an object that cannot be
 * made becomes an empty node, so callers can place the result without a null check.
 */
#include "editor/BallLooks.h"

#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "game/balls/BaseBall.h"
#include "game/balls/BaseExtraBall.h"
#include "game/balls/ExtraBallWitch.h"
#include "game/balls/LookParts.h"
#include "game/ui/BasePopLayer.h"

namespace editor {

using game::BallType;

namespace {

constexpr float kObjectIconScale = 0.45f;

// The mark shows the number itself, so the value that has no look can be read off the board.
eng::Node* warningMark(int32_t number) {
  eng::Node* mark = game::LookParts::createSprite("special_ball_23.png");
  eng::Label* text = eng::Label::createWithTTF(std::to_string(number), game::kPopFont, 30);
  text->setAnchorPoint({0.5f, 0.5f});
  text->setTextColor({255, 80, 80, 255});
  text->enableOutline({0, 0, 0, 255}, 3);
  text->setPosition(game::LookParts::centreOf(mark));
  mark->addChild(text);
  return mark;
}

// The ball the board would make for `number`, without the board's random draws where a
// number leaves a colour open (shown as its first colour).
game::BaseBall* ballFor(int32_t number) {
  // For example 231 gives digit 1 and v = 23, the ball type with value 23, while 53 gives digit 3
  // and a vortex with count 5.
  const int digit = number % 10;
  const int32_t v = number / 10;
  if (digit == 0) {
    game::BaseBall* ball = game::BaseBall::create(BallType::Normal);
    // Only the leading digit is kept: 120 gives v = 12 and then colour 1.
    int32_t colour = v;
    while (colour > 9) colour /= 10;
    if (ball) ball->setColorType(colour);
    return ball;
  }
  if (digit == 1 && v >= 0 && v <= static_cast<int>(BallType::FreeBoosterBall))
    return game::BaseBall::create(static_cast<BallType>(v));
  if (digit == 2) return game::BaseBall::create(BallType::DoubleColor);
  if (digit == 3) {
    game::BaseBall* ball = game::BaseBall::create(BallType::Vortex);
    if (ball) ball->setInfluenceCount(v);
    return ball;
  }
  return nullptr;
}

}  // namespace

eng::Node* createBallLook(int32_t number, int32_t buff) {
  game::BaseBall* ball = number > 0 ? ballFor(number) : nullptr;
  if (!ball) return warningMark(number);
  // Colour and count are already set by ballFor when the look is built here. The overlay follows,
  // and values outside 1 to 4 add none.
  ball->initNode();
  if (buff > 0 && buff <= 4) ball->setBuffType(static_cast<game::BuffType>(buff));
  if (!ball->getMainLook()) return warningMark(number);
  return ball;
}

eng::Node* createObjectLook(BallType kind) {
  game::BaseExtraBall* object = game::BaseExtraBall::createBaseExtraBall(kind);
  if (auto* witch = dynamic_cast<game::ExtraBallWitch*>(object)) witch->setColorType(1);
  return object ? object : eng::Node::create();
}

eng::Vec2 objectLookOffset(BallType kind) {
  return game::BaseExtraBall::offsetFromAnchor(kind);
}

eng::Node* createBrushLook(const Brush& brush) {
  switch (brush.kind) {
    case Brush::Kind::Ball:
      return createBallLook(brush.value, 0);
    case Brush::Kind::Buff: {
      if (brush.value == 0) {
        // Brush value 0 takes an overlay away, so it is pictured as a faded plain ball; 10 is the
        // normal ball of colour 1.
        eng::Node* look = createBallLook(10, 0);
        look->setOpacity(120);
        look->setCascadeOpacityEnabled(true);
        return look;
      }
      return createBallLook(10, brush.value);
    }
    case Brush::Kind::Object: {
      // An object brush holds a config number, so dropping its last digit gives the kind.
      const auto kind = static_cast<BallType>(brush.value / 10);
      // The scale goes on the inner look, and the holder is returned at its own scale of 1.
      eng::Node* holder = eng::Node::create();
      eng::Node* look = createObjectLook(kind);
      look->setScale(kind == BallType::Animal3 ? 1.f : kObjectIconScale);
      // The drawing is centred on its object, so it is centred on the icon too.
      holder->addChild(look);
      return holder;
    }
    case Brush::Kind::Erase: {
      eng::Node* look = game::LookParts::createSprite("pop_btn_close.png");
      look->setScale(0.6f);
      return look;
    }
  }
  return eng::Node::create();
}

}  // namespace editor
