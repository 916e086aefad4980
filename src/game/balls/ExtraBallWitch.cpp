/*
 * Builds the witch from two armatures, a held ball and a turning grass base, makes her flash and
 * blows her up when she is beaten. setColorType() repaints the grass and the ball but not the
 * armatures. update() only runs the shine timer down; shine() reads it, plays the flash once it
 * has expired and schedules its own next call. disappear() lets the base class handle the first
 * clear, then clears the neighbouring cells through the board and starts the explosion.
 */
#include "game/balls/ExtraBallWitch.h"

#include <algorithm>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionIntervalDelay.h"
#include "engine/actions/ActionIntervalLook.h"
#include "engine/actions/ActionIntervalMove.h"
#include "engine/actions/ActionIntervalTransform.h"
#include "engine/base/Random.h"
#include "game/balls/LookParts.h"
#include "game/board/ChessLayout.h"
#include "game/board/GameRuler.h"
#include "game/board/MyTile.h"
#include "game/level/TargetCollecter.h"
#include "game/ui/ArmatureHelper.h"

namespace game {

namespace {
const eng::Vec2 kHeldBallAt{-40.0f, -70.0f};
constexpr float kHeldBallScale = 0.65f;
constexpr float kBobTime = 0.8f;
constexpr float kPulse = 1.02f;
constexpr float kGrassTurnTime = 5.0f;
constexpr float kShineFrameTime = 0.08f;
// Equals the longest light in addExplosion(), the round one: 0.5 s of growing plus 0.2 s of
// fading. The grass fade of 0.35 s ends halfway through.
constexpr float kRemoveDelay = 0.7f;
constexpr float kFadeOut = 0.35f;

float randomFraction() {
  return static_cast<float>(eng::Random::global().fraction());
}
}  // namespace

ExtraBallWitch* ExtraBallWitch::create(BallType type) {
  return eng::createAutoreleased<ExtraBallWitch>(type);
}

bool ExtraBallWitch::init(BallType type) {
  if (!initWithType(type)) return false;

  eng::Armature* body = ArmatureHelper::createAmature("octopus1");
  body->setAnchorPoint({0.5f, 0.5f});
  addChild(body);
  ArmatureHelper::playWithIndex(body, 0);
  body_ = body;

  heldBall_ = LookParts::createSprite("base_ball_1.png");
  heldBall_->setPosition(kHeldBallAt);
  heldBall_->setScale(kHeldBallScale);
  addChild(heldBall_);
  // The moves up and down are relative and cancel out, so the ball is back at kHeldBallAt every
  // 1.6 s and does not drift.
  heldBall_->runAction(eng::RepeatForever::create(
      eng::Sequence::create({eng::MoveBy::create(kBobTime, eng::Vec2(0, 1)),
                             eng::MoveBy::create(kBobTime, eng::Vec2(0, -1))})));
  heldBall_->runAction(eng::RepeatForever::create(
      eng::Sequence::create({eng::ScaleTo::create(kBobTime, kHeldBallScale * kPulse),
                             eng::ScaleTo::create(kBobTime, kHeldBallScale)})));

  eng::Armature* hand = ArmatureHelper::createAmature("BSL_shou");
  addChild(hand);
  ArmatureHelper::playWithIndex(hand, 0);
  hand_ = hand;

  grassBase_ = LookParts::createSprite("special_grass_7_1.png");
  addChild(grassBase_, -1);
  grassCentre_ = LookParts::createSprite("special_grass_7_1_1.png");
  grassCentre_->setPosition(LookParts::centreOf(grassBase_));
  grassBase_->addChild(grassCentre_);
  grassCentre_->runAction(eng::RepeatForever::create(eng::RotateBy::create(kGrassTurnTime, 360)));

  shineSprite_ = LookParts::createSprite("witch_shine_0.png");
  shineSprite_->setVisible(false);
  addChild(shineSprite_);

  hiddenWhenBeaten_ = {hand_, body_, heldBall_};
  // The call to shine() below finds 3 to 5 s left and only schedules the next call, 5 to 7 s
  // later; by then the timer has run out and the first flash plays.
  shineTimer_ = kFirstShine + kShineSpread * randomFraction();
  scheduleUpdate();
  shine();
  return true;
}

void ExtraBallWitch::update(float dt) {
  shineTimer_ -= dt;
}

void ExtraBallWitch::initParts(MyTile* anchor) {
  addSevenParts(anchor);
}

BaseExtraBall::Departure ExtraBallWitch::departure() const {
  return {static_cast<int>(CollectMessage::Witch), nullptr, kRemoveDelay};
}

void ExtraBallWitch::setColorType(ColorType c) {
  if (c == colorType_) return;
  colorType_ = c;
  LookParts::setFrame(grassBase_, LookParts::name("special_grass_7_%d.png", c));
  LookParts::setFrame(grassCentre_, LookParts::name("special_grass_7_%d_1.png", c));
  LookParts::setFrame(heldBall_, LookParts::name("base_ball_%d.png", c));
}

void ExtraBallWitch::shine() {
  if (shineTimer_ <= 0) {
    shineSprite_->stopAllActions();
    shineSprite_->runAction(eng::Sequence::create(
        {eng::Show::create(),
         LookParts::createFrameAnimation("witch_shine_%d.png", 0, 4, kShineFrameTime),
         eng::Hide::create()}));
    // As long as the flash itself: frames 0 to 4 are five frames of 0.08 s, 0.4 s in all. A call
    // within that time leaves the running flash alone.
    shineTimer_ = kShineHold;
  }
  runAction(eng::Sequence::create(
      {eng::DelayTime::create(kShineInterval + kShineSpread * randomFraction()),
       eng::CallFunc::create([this] { shine(); })}));
}

BaseBall* ExtraBallWitch::disappear(BaseBall* part) {
  // Already beaten: the ring and the explosion must not run a second time.
  if (cleared_) return BaseExtraBall::disappear(part);
  // Copied before the base call, so the ring is measured from her cells as they stood, whatever
  // that call does to parts_.
  const std::vector<MyTile*> beaten = parts_;
  BaseBall* left = BaseExtraBall::disappear(part);

  // Beating her clears the ring of balls around her, each cell once.
  std::vector<MyTile*> ring;
  for (MyTile* cell : beaten) {
    for (int i = 0; i < MyTile::kDirectionCount; ++i) {
      MyTile* near = cell->getNearTile(i);
      // Skips places with no cell, her own cells, and cells already found from another of her
      // parts.
      if (!near || GameRuler::tileInVector(near, beaten) || GameRuler::tileInVector(near, ring))
        continue;
      ring.push_back(near);
    }
  }
  if (board_) {
    // The ring is complete before the first cell is cleared, so clearing cannot affect which cells
    // are found.
    for (MyTile* near : ring) board_->clearTile(near, 0, 0);
  }

  addExplosion();
  for (eng::Node* node : hiddenWhenBeaten_) node->setVisible(false);
  grassBase_->runAction(eng::FadeOut::create(kFadeOut));
  for (eng::Node* child : grassBase_->getChildren())
    child->runAction(eng::FadeOut::create(kFadeOut));
  shine();
  return left;
}

void ExtraBallWitch::addExplosion() {
  addChild(LookParts::createParticle("WitchExplode.plist"));

  eng::Node* light = LookParts::createSprite("witch_explode_light.png");
  addChild(light, -1);
  light->runAction(eng::RepeatForever::create(eng::RotateBy::create(0.5f, 30)));
  // Grows to double size in 0.15 s, then shrinks and fades in 0.2 s; RemoveSelf then takes the
  // node away, which also ends its endless turning.
  light->runAction(eng::Sequence::create(
      {eng::ScaleTo::create(0.15f, 2.0f),
       eng::Spawn::create({eng::ScaleTo::create(0.2f, 1.0f), eng::FadeOut::create(0.2f)}),
       eng::RemoveSelf::create()}));

  eng::Node* round = LookParts::createSprite("witch_explode_round.png");
  addChild(round, -1);
  round->runAction(eng::Sequence::create(
      {eng::ScaleTo::create(0.5f, 1.5f), eng::FadeOut::create(0.2f), eng::RemoveSelf::create()}));
}

}  // namespace game
