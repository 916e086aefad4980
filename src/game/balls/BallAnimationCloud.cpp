/*
 * Stacks the cloud's sprites from back to front and gives the moving ones endless actions, so
 * nothing has to be updated after init. The back turns steadily, while each wisp slides left and
 * fades in and out over one shared period. That period is derived from the base's width, so wider
 * art drifts for longer at the same speed.
 */
#include "game/balls/BallAnimationCloud.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionIntervalDelay.h"
#include "engine/actions/ActionIntervalLook.h"
#include "engine/actions/ActionIntervalMove.h"
#include "engine/actions/ActionIntervalTransform.h"
#include "engine/sprite/Sprite.h"

namespace game {

namespace {
constexpr float kWispInset = 0.85f;  // share of the wisp's width kept inside the back
constexpr float kDriftShare = 0.4f;  // of the base's width
constexpr int kWispCount = 2;
const eng::Vec2 kFrontOffset(20, 20);
}  // namespace

BallAnimationCloud* BallAnimationCloud::create() {
  return eng::createAutoreleased<BallAnimationCloud>();
}

bool BallAnimationCloud::init() {
  if (!BaseBallAniamtion::init()) return false;
  setName("BallAnimationCloud");

  eng::Sprite* back = eng::Sprite::createWithSpriteFrameName("ball_cloud_back.png");
  back->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.0f, kTurnPerSecond)));
  addChild(back, 0);

  eng::Sprite* base = eng::Sprite::createWithSpriteFrameName("ball_cloud_base.png");
  addChild(base, 0);

  const float drift = kDriftShare * base->getContentSize().width;
  // A base 100 wide gives a drift of 40 and, at 20 units per second, a period of 2 s.
  const float period = drift / kWispSpeed;
  for (int k = 0; k < kWispCount; ++k) {
    eng::Sprite* wisp = eng::Sprite::createWithSpriteFrameName("ball_cloud_fly.png");
    wisp->setScale(kWispScale);
    wisp->setOpacity(0);
    // Starts the wisp near the back's right edge. With a back 100 wide and a wisp 40 wide, x is 50
    // - 0.5 * 0.7 * 0.85 * 40 = 38.1.
    wisp->setPosition(0.5f * back->getContentSize().width -
                          0.5f * kWispScale * kWispInset * wisp->getContentSize().width,
                      0);
    addChild(wisp, 0);
    // An endless repeat never finishes, so it cannot be a step of the delayed sequence; this
    // callback starts both repeats instead. The numbers are captured by value because it runs
    // after init has returned.
    auto* loops = eng::CallFuncN::create([drift, period](eng::Node* node) {
      node->runAction(eng::RepeatForever::create(
          eng::Sequence::create({eng::MoveBy::create(period, eng::Vec2(-drift, 0)),
                                 eng::MoveBy::create(0, eng::Vec2(drift, 0))})));
      // Both fades together last as long as the slide, so opacity is back at 0 when the wisp jumps
      // to its start and the jump is not seen.
      node->runAction(eng::RepeatForever::create(
          eng::Sequence::create({eng::FadeTo::create(0.5f * period, kWispPeakOpacity),
                                 eng::FadeTo::create(0.5f * period, 0)})));
    });
    // The first wisp waits 0 and the second half a period, so one is at its brightest while the
    // other is faded out.
    wisp->runAction(eng::Sequence::create({eng::DelayTime::create(k * period / 2), loops}));
  }

  eng::Sprite* front = eng::Sprite::createWithSpriteFrameName("ball_cloud_front.png");
  front->setPosition(kFrontOffset);
  addChild(front, 0);
  return true;
}

}  // namespace game
