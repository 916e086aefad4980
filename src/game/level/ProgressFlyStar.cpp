/*
 * Animates one earned star from its current position to a target and then removes it. The caller
 * adds the star to a parent, places it and sets its index before the landing, since the flight
 * reads the position at once but the index only when the sound plays. The returned duration lets
 * the caller time its own effects to the landing.
 */
#include "game/level/ProgressFlyStar.h"

#include <cstdio>
#include <numbers>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionIntervalDelay.h"
#include "engine/actions/ActionIntervalMove.h"
#include "engine/actions/ActionIntervalTransform.h"
#include "engine/base/Random.h"
#include "engine/sprite/Sprite.h"
#include "game/data/DataManager.h"

namespace game {
namespace {

constexpr float kPopTime = 0.5f;
constexpr float kPopScale = 1.5f;
constexpr float kHoldTime = 0.5f;
constexpr float kSwoopTime = 1.0f;
// The phases run one after another, so the whole flight lasts 0.5 + 0.5 + 1.0 = 2 seconds. A
// change to the sequence must be matched here.
constexpr float kFlightTime = kPopTime + kHoldTime + kSwoopTime;

}  // namespace

ProgressFlyStar* ProgressFlyStar::create() {
  auto* star = new ProgressFlyStar();
  if (!star->init()) {
    delete star;
    return nullptr;
  }
  star->autorelease();
  return star;
}

bool ProgressFlyStar::init() {
  if (!eng::Node::init()) return false;
  eng::Sprite* picture = eng::Sprite::createWithSpriteFrameName("play_progress_star_green.png");
  picture->setScale(kStarScale);
  addChild(picture);
  index_ = 1;
  return true;
}

float ProgressFlyStar::flyToTargetPos(const eng::Vec2& target) {
  eng::Random& random = eng::Random::global();
  const double r1 = random.fraction();
  const double r2 = random.fraction();
  const uint32_t r3 = random.next();

  // The control point: three to four balls from the star toward the mark, swung round
  // by a little less than half a turn, so the star swoops in on a wide curve.
  const double distance = (3 + r1) * kReachUnit;
  // With r1 and r2 both 0.5, the reach is 3.5 * 104 = 364 units and the turn is 0.85 pi, or 153
  // degrees.
  double angle = (0.8 + 0.1 * r2) * std::numbers::pi;
  if (r3 == 0) angle = -angle;
  const eng::Vec2 from = getPosition();
  const eng::Vec2 toward = (target - from).normalized() * static_cast<float>(distance);
  const eng::Vec2 control = from + toward.rotated(static_cast<float>(angle));

  // Starting from nothing lets the ease overshoot the pop scale briefly before settling on it.
  setScale(0);
  runAction(eng::Sequence::create({
      eng::EaseBackOut::create(eng::Spawn::create({
          eng::ScaleTo::create(kPopTime, kPopScale),
          eng::RotateBy::create(kPopTime, 360),
      })),
      eng::DelayTime::create(kHoldTime),
      eng::Spawn::create({
          eng::ScaleTo::create(kSwoopTime, 1),
          eng::BezierTo::create(kSwoopTime, {control, control, target}),
          eng::RotateBy::create(kSwoopTime, 360),
      }),
      eng::CallFunc::create([this] {
        char sound[32];
        std::snprintf(sound, sizeof sound, "get_star%d.mp3", index_);
        DataManager::getInstance().playEffect(sound);
      }),
      eng::RemoveSelf::create(),
  }));
  return kFlightTime;
}

}  // namespace game
