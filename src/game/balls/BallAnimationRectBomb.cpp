/*
 * Builds the bomb from a base, two light sprites and a set of sparks, then keeps it animated
 * through a cycle that restarts itself. init creates the parts unseen and calls idle, which starts
 * the glow and the sparks and queues its own next call on this node. Each part must return to its
 * starting state before that call, since idle adds fresh actions without stopping the old ones.
 */
#include "game/balls/BallAnimationRectBomb.h"

#include <algorithm>
#include <string>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionIntervalDelay.h"
#include "engine/actions/ActionIntervalLook.h"
#include "engine/actions/ActionIntervalMove.h"
#include "engine/base/Random.h"
#include "engine/sprite/Sprite.h"

namespace game {

namespace {
constexpr uint8_t kLightPeak = 255;
constexpr uint8_t kRoundLightPeak = 50;
constexpr float kPieceSpread = 60.0f;  // the sparks start in a square this wide
constexpr float kPieceScale = 1.5f;
constexpr float kSparkLife = 1.0f;  // plus 0.1 s per piece
constexpr float kSparkLifeStep = 0.1f;
constexpr float kSparkRise = 50.0f;  // plus 10 per piece
constexpr float kSparkRiseStep = 10.0f;

// Takes 2 s in all and expects the sprite to start at opacity 0, which is also where it ends, so
// cycles can follow each other without a jump in brightness.
eng::FiniteTimeAction* glow(uint8_t peak) {
  return eng::Sequence::create(
      {eng::Show::create(), eng::FadeTo::create(BallAnimationRectBomb::kGlowTime, peak),
       eng::FadeTo::create(BallAnimationRectBomb::kGlowTime, 0), eng::Hide::create()});
}
}  // namespace

BallAnimationRectBomb* BallAnimationRectBomb::create() {
  return eng::createAutoreleased<BallAnimationRectBomb>();
}

bool BallAnimationRectBomb::init() {
  if (!BaseBallAniamtion::init()) return false;
  setName("BallAnimationRectBomb");
  addChild(eng::Sprite::createWithSpriteFrameName("rect_bomb_base.png"));

  light_ = eng::Sprite::createWithSpriteFrameName("rect_bomb_base_light.png");
  light_->setOpacity(0);
  addChild(light_);
  roundLight_ = eng::Sprite::createWithSpriteFrameName("rect_bomb_base_light_round.png");
  roundLight_->setOpacity(0);
  addChild(roundLight_);

  eng::Random& random = eng::Random::global();
  for (int i = 0; i < kPieceCount; ++i) {
    eng::Sprite* piece =
        eng::Sprite::createWithSpriteFrameName("rect_bomb_piece_" + std::to_string(i) + ".png");
    // Maps a fraction from 0 to 1 onto -30 to 30 around the bomb's centre; 0.25 gives -15. The
    // place is drawn once, so a spark rises from the same spot in every cycle.
    const float x = -0.5f * kPieceSpread + kPieceSpread * static_cast<float>(random.fraction());
    const float y = -0.5f * kPieceSpread + kPieceSpread * static_cast<float>(random.fraction());
    piece->setPosition(x, y);
    piece->setScale(kPieceScale);
    piece->setOpacity(0);
    addChild(piece);
    pieces_.push_back(piece);
  }
  // Has to come last, as idle uses both lights and the filled list of pieces.
  idle();
  return true;
}

void BallAnimationRectBomb::idle() {
  light_->runAction(glow(kLightPeak));
  roundLight_->runAction(glow(kRoundLightPeak));

  // The wait before the next cycle counts each spark's slot as one step longer than its
  // life (2.4 s with four sparks), so cycles come back every 4.4 to 6.4 s.
  float longest = 0;
  // Later sparks live longer and rise further: the first takes 1.0 s for 50 units, the fourth 1.3
  // s for 80.
  for (size_t i = 0; i < pieces_.size(); ++i) {
    const float life = kSparkLife + kSparkLifeStep * static_cast<float>(i);
    const float rise = kSparkRise + kSparkRiseStep * static_cast<float>(i);
    eng::Sprite* piece = pieces_[i];
    // Show only makes the node visible; opacity was set to 0 in init and at the end of each cycle,
    // so it has to be raised separately.
    piece->runAction(eng::Sequence::create(
        {eng::DelayTime::create(kGlowTime), eng::Show::create(),
         eng::CallFuncN::create([](eng::Node* n) { n->setOpacity(255); }),
         eng::DelayTime::create(life),
         eng::CallFuncN::create([](eng::Node* n) { n->setOpacity(0); }), eng::Hide::create()}));
    // Runs beside the sequence above with the same delay and life, so the spark drops back just as
    // it is hidden. Without the instant move back, each cycle would start higher than the last.
    piece->runAction(eng::Sequence::create({eng::DelayTime::create(kGlowTime),
                                            eng::MoveBy::create(life, eng::Vec2(0, rise)),
                                            eng::MoveBy::create(0, eng::Vec2(0, -rise))}));
    longest = std::max(longest, life + kSparkLifeStep + 1.0f);
  }

  // The slowest spark ends 2.3 s into the cycle and the glow after 2 s, both before the shortest
  // rest of 4.4 s, so cycles do not overlap.
  const float rest =
      kRestMin + kRestSpread * static_cast<float>(eng::Random::global().fraction()) + longest;
  runAction(eng::Sequence::create(
      {eng::DelayTime::create(rest), eng::CallFunc::create([this] { idle(); })}));
}

}  // namespace game
