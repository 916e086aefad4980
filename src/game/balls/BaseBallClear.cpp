// Clearing a ball: its break by kind, the score report, the score label and the bursts.
#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionIntervalDelay.h"
#include "engine/actions/ActionIntervalMove.h"
#include "engine/actions/ActionIntervalTransform.h"
#include "game/balls/BallBuff.h"
#include "game/balls/BallEffects.h"
#include "game/balls/BaseBall.h"
#include "game/balls/BaseExtraBall.h"
#include "game/balls/LookParts.h"
#include "game/data/DataManager.h"
#include "game/level/ScoreManager.h"
#include "game/level/TargetCollecter.h"
#include "game/ui/ArmatureHelper.h"

namespace game {

namespace {

// Takes a ball off the board with the break, sound and score that suit its kind. disappear first
// lets an extra ball take over, then posts rescue messages, releases the overlay and branches by
// kind. Some kinds remove the ball themselves; the others reach a shared ending that waits, calls
// addNormalClearEffect, shrinks the ball and removes it. Explosions, labels and bursts are hung on
// the parent or above it, so they outlive the ball, and they must be placed while the ball still
// has a parent.
constexpr int kEffectZ = 4;
constexpr int kLabelZ = 3;
constexpr int kInnerBurstZ = 3;
constexpr int kOuterBurstZ = 4;
constexpr float kExplosionFrameTime = 0.05f;
constexpr float kClearShrink = 0.2f;
constexpr float kBreakRemoval = 3.0f;

void playEffect(const char* name) {
  DataManager::getInstance().playEffect(name);
}

// The score label's pop, wobble, shrink and removal, with its slow rise beside it.
void runScoreLabel(eng::Node* label) {
  auto* wobble = eng::Sequence::create(
      {eng::ScaleTo::create(0.1f, 1.08f, 1.32f), eng::ScaleTo::create(0.1f, 1.32f, 1.08f)});
  // The steps add up to 0.2 + 0.2 + 0.6 + 0.15 + 0.4 = 1.55 seconds, after which the label removes
  // itself.
  label->runAction(
      eng::Sequence::create({eng::DelayTime::create(0.2f), eng::ScaleTo::create(0.2f, 1.2f),
                             eng::Repeat::create(wobble, 3), eng::DelayTime::create(0.15f),
                             eng::ScaleTo::create(0.4f, 0.0f), eng::RemoveSelf::create()}));
  // The rise begins as the pop ends, at 0.4 seconds, and is over at 1.25, well before the label is
  // removed.
  label->runAction(eng::Sequence::create(
      {eng::DelayTime::create(0.4f), eng::MoveBy::create(0.85f, eng::Vec2(0, 25))}));
}

}  // namespace

void BaseBall::removeAfter(float seconds) {
  // The ball stays in the scene so that its break animation can play out, although disappear has
  // already reported its cell as empty.
  runAction(eng::Sequence::create({eng::DelayTime::create(seconds), eng::RemoveSelf::create()}));
}

eng::Node* BaseBall::addExplosion(const std::string& firstFrame, const char* format, int first,
                                  int last, float scale, float hiddenFor) {
  eng::Node* parent = getParent();
  if (!parent) return nullptr;
  eng::Node* boom = LookParts::createSprite(firstFrame);
  boom->setScale(scale);
  boom->setPosition(getPosition());
  parent->addChild(boom, kEffectZ);
  std::vector<eng::FiniteTimeAction*> steps;
  // The sprite is added at once but stays hidden, so its position is fixed now even if the ball is
  // gone when it shows.
  if (hiddenFor > 0) {
    boom->setVisible(false);
    steps.push_back(eng::DelayTime::create(hiddenFor));
    steps.push_back(eng::Show::create());
  }
  steps.push_back(LookParts::createFrameAnimation(format, first, last, kExplosionFrameTime));
  steps.push_back(eng::RemoveSelf::create());
  boom->runAction(eng::Sequence::create(steps));
  return boom;
}

BaseBall* BaseBall::disappear(float delay) {
  // The extra ball takes over completely: the messages, overlay release and breaks below do not
  // run here for its parts.
  if (baseExtraBall_) return baseExtraBall_->disappear(this);
  // Removing the ball from its parent may drop the last reference to it.
  eng::RefPtr<BaseBall> keepAlive(this);

  if (ballType_ == BallType::RootRescue) {
    TargetCollecter::postMessage(CollectMessage::RootRescue, this);
  } else if (ballType_ == BallType::RootMachine) {
    TargetCollecter::postMessage(CollectMessage::RootMachine, this);
  }
  // This comes before the branch by kind, so a wood block that survives its first hit loses its
  // overlay too.
  if (ballBuff_) {
    BallBuff* buff = ballBuff_;
    ballBuff_ = nullptr;
    buff->disappear(getParent());
  }

  switch (ballType_) {
    case BallType::Wood:
      // The count tells the hits apart: at 0 the block becomes 1 and stays in its cell; on the
      // next hit it breaks, and null frees the cell.
      if (influenceCount_ == 0) {
        setInfluenceCount(1);
        ArmatureHelper::playWithIndex(armature_, 1);
        playEffect("wood_damaged_01.mp3");
        return this;  // the block survives its first hit
      }
      ArmatureHelper::playWithIndex(armature_, 2);
      playEffect("wood_destroyed_01.mp3");
      removeAfter(kBreakRemoval);
      return nullptr;
    case BallType::RectBomb:
      // The explosion has to come before removeFromParent, because addExplosion returns without
      // drawing when the ball has no parent.
      addExplosion("huoguang_1.png", "huoguang_%d.png", 1, 6, 2.0f, 0);
      playEffect("baozha.mp3");
      removeFromParent();
      return nullptr;
    case BallType::BombBall:
    case BallType::FreeBoosterBall:
      if (eng::Node* parent = getParent()) {
        eng::Node* effect = BallEffects::createRectBombExplosion();
        effect->setPosition(getPosition());
        if (ballType_ == BallType::FreeBoosterBall) effect->setScale(0.65f);
        parent->addChild(effect, kEffectZ);
      }
      playEffect("explode_bombball.mp3");
      removeFromParent();
      return nullptr;
    case BallType::Mud:
      // The raised count stops a waiting idle retry from playing over the break during the 3
      // seconds before removal.
      setInfluenceCount(influenceCount_ + 1);
      ArmatureHelper::playWithIndex(armature_, 2);
      // The explosion shows 0.8 seconds in, while the break animation is already running.
      addExplosion("mud_explode_0.png", "mud_explode_%d.png", 0, 6, 1.5f, 0.8f);
      removeAfter(kBreakRemoval);
      return nullptr;
    case BallType::Ice:
      ArmatureHelper::playWithIndex(armature_, 1);
      playEffect("glass_destroyed.mp3");
      removeAfter(kBreakRemoval);
      return nullptr;
    case BallType::ColorBomb:
      if (eng::Node* parent = getParent()) {
        eng::Node* burst = ArmatureHelper::createAmature("wu se");
        burst->setPosition(getPosition());
        // The burst takes over the ball's own drawing order and needs its own removal after 2
        // seconds, since the ball leaves at once.
        parent->addChild(burst, getLocalZOrder());
        ArmatureHelper::playWithIndex(burst, 0);
        burst->runAction(
            eng::Sequence::create({eng::DelayTime::create(2.0f), eng::RemoveSelf::create()}));
      }
      removeFromParent();
      return nullptr;
    case BallType::Animal3:
      removeAfter(1.0f);
      return nullptr;
    case BallType::Snow:
    case BallType::SnowCreator:
      playEffect("snow_bubble_hit.mp3");
      break;
    default:
      break;
  }
  // `delay` counts only for kinds that get here. With 0.1 the score and bursts come at 0.1 seconds
  // and the ball is gone at 0.3. The effect must precede RemoveSelf, as it needs the parent.
  runAction(eng::Sequence::create(
      {eng::DelayTime::create(delay), eng::CallFunc::create([this] { addNormalClearEffect(); }),
       eng::ScaleTo::create(kClearShrink, 0.0f), eng::RemoveSelf::create()}));
  return nullptr;
}

void BaseBall::addNormalClearEffect() {
  // A wheel's plate hangs on the ball's parent and would stay behind on the board. A vortex label
  // sits in the main look, not directly under the ball, so it is taken off here too, before the
  // shrink.
  if (specialNode_ && specialNode_->getParent() != this) {
    specialNode_->removeFromParent();
    specialNode_ = nullptr;
  }
  if (ballType_ == BallType::Normal) {
    ScoreManager::updateScore(this);
    playEffect("sfx_ball_break.mp3");
  }
  // A score of 0 means neither label nor burst, even for a coloured ball; a Normal ball has been
  // reported and has made its sound by then.
  if (updateScore_ == 0) return;

  eng::Node* parent = getParent();
  if (!parent) return;
  eng::Node* host = parent;
  const GameType mode = DataManager::getInstance().getGameType();
  // On the turning boards the label goes beside the ring, so it does not turn with it.
  if ((mode == GameType::Rescue || mode == GameType::Machines) && parent->getParent()) {
    host = parent->getParent();
  }
  // The position is in the parent's space, so it goes through world space to reach the host's.
  // When the host is the parent, the same point comes back.
  const eng::Vec2 at = host->convertToNodeSpace(parent->convertToWorldSpace(getPosition()));

  eng::Node* label =
      LookParts::createAtlasLabel(std::to_string(updateScore_), "number_score.png", 34, 44, '0');
  label->setAnchorPoint({0.5f, 0.5f});
  label->setPosition(at);
  // Starting at zero keeps the label unseen during the first 0.2 seconds of runScoreLabel and lets
  // it grow from nothing.
  label->setScale(0);
  host->addChild(label, kLabelZ);
  runScoreLabel(label);

  // A double-colour ball bursts in the colour that isSameColor last matched. If none matched, the
  // value is 0 and the label appears without a burst.
  const ColorType burst = ballType_ == BallType::DoubleColor ? colorToClear_ : colorType_;
  if (burst < kColorFirst || burst > kColorLast) return;
  eng::Node* inner = LookParts::createParticle(LookParts::name("bubble_%d_2.plist", burst));
  inner->setPosition(at);
  host->addChild(inner, kInnerBurstZ);
  eng::Node* outer = LookParts::createParticle(LookParts::name("bubble_%d_1.plist", burst));
  outer->setPosition(at);
  host->addChild(outer, kOuterBurstZ);
}

}  // namespace game
