/*
 * Tracks the clearing streak as a count from 0 to the goal and mirrors it in a bar, a ring and an
 * armature. The board sets marks during a shot, and dealWithIncrease turns them into count and
 * combo changes, redraws and resets them. The combo counter lives in DataManager and moves
 * separately from the count, so it keeps rising once the orb is full. Loading and firing the
 * booster ball go through setIsInUse and useBall.
 */
#include "game/shooter/FreeBooster.h"

#include <string>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionIntervalDelay.h"
#include "engine/actions/ActionIntervalMove.h"
#include "engine/actions/ActionIntervalTransform.h"
#include "engine/armature/Armature.h"
#include "engine/base/Random.h"
#include "engine/label/Label.h"
#include "engine/sprite/ProgressTimer.h"
#include "engine/sprite/Sprite.h"
#include "game/data/DataManager.h"
#include "game/ui/ArmatureHelper.h"

namespace game {

namespace {

// The combo label: "combo" and the "x4" picture side by side.
constexpr float kComboGap = 15;
constexpr float kComboNumberScale = 1.2f;
constexpr float kComboNumberRaise = 17;
constexpr float kComboPopTime = 0.2f;
constexpr float kComboHoldTime = 1.0f;
constexpr float kComboDriftTime = 2.0f;

int32_t comboCounter() {
  return DataManager::getInstance().getContinueClearRound();
}

void setComboCounter(int32_t rounds) {
  DataManager::getInstance().setContinueClearRound(rounds);
}

}  // namespace

FreeBooster* FreeBooster::create() {
  return eng::createAutoreleased<FreeBooster>();
}

bool FreeBooster::init() {
  if (!eng::Node::init()) return false;
  goal_ = kGoal;
  count_ = 0;
  isInUse_ = false;
  clearHitInfo();

  addChild(eng::Sprite::createWithSpriteFrameName("free_booster_bg.png"));

  eng::Sprite* fill = eng::Sprite::createWithSpriteFrameName("free_booster_progress.png");
  touchRadius_ = fill->getContentSize().width * 0.5f;
  bar_ = eng::ProgressTimer::create(fill);
  bar_->setType(eng::ProgressTimer::Type::Bar);
  // Changes the bar in height only and anchors it at the bottom edge, so it fills upwards.
  bar_->setBarChangeRate({0, 1});
  bar_->setMidpoint({0, 0});
  bar_->setPercentage(0);
  addChild(bar_);

  ring_ = eng::Sprite::createWithSpriteFrameName("free_booster_round.png");
  addChild(ring_);
  addChild(eng::Sprite::createWithSpriteFrameName("free_booster_glass.png"));

  armature_ = ArmatureHelper::createAmature(kArmatureName);
  ArmatureHelper::playWithIndex(armature_, 0);
  addChild(armature_);

  streakLabel_ = eng::Label::createWithTTF("", kFont, kFontSize);
  streakLabel_->setVisible(false);
  addChild(streakLabel_);
  comboLabel_ = eng::Label::createWithTTF("", kFont, kFontSize);
  comboLabel_->setPosition(0, 100);
  comboLabel_->setVisible(false);
  addChild(comboLabel_);

  // Both calls use the children created above, so they must come last.
  updateProgress();
  onShowShineEffect();
  return true;
}

void FreeBooster::clearHitInfo() {
  isIncrease_ = false;
  isKeep_ = false;
  isIgnore_ = false;
}

// Ignore outranks increase, and increase outranks keep. A shot without marks counts as a miss:
// count 3 and combo 5 both drop to 0, while a full orb keeps its 7 and loses only the combo. The
// marks are cleared on every path so that none carries over to the next shot.
void FreeBooster::dealWithIncrease() {
  if (!isIgnore_) {
    if (isIncrease_) {
      increaseProgress();
      setComboCounter(comboCounter() + 1);
    } else if (!isKeep_) {
      // A miss ends the combo even when the orb is full.
      clearProgress();
      setComboCounter(0);
    }
  }
  updateProgress();
  clearHitInfo();
}

void FreeBooster::increaseProgress() {
  if (isFull()) return;
  const int32_t before = count_++;
  // Uses the count before the step, so 3, 4 and 5 show x4, x5 and x6; the step that fills the orb
  // shows no label.
  if (before >= 3 && before <= 5) showComboLabel(count_);
}

void FreeBooster::showComboLabel(int32_t count) {
  eng::Node* parent = getParent();
  // The count has already moved by now; without a parent only the label is left out.
  if (!parent) return;
  eng::Node* label = eng::Node::create();
  eng::Sprite* combo = eng::Sprite::createWithSpriteFrameName("free_booster_label_combo.png");
  eng::Sprite* times = eng::Sprite::createWithSpriteFrameName("free_booster_label_x" +
                                                              std::to_string(count) + ".png");
  times->setScale(kComboNumberScale);
  // The pair, with the gap between, centred on the label's origin.
  const float left = combo->getContentSize().width;
  const float right = times->getContentSize().width * kComboNumberScale;
  // Widths of 100 and a scaled 60 with the gap of 15 total 175, so the pair starts at -87.5. The
  // centres land at -37.5 and 57.5, and the right edge at 87.5.
  const float start = -(left + kComboGap + right) * 0.5f;
  combo->setPosition(start + left * 0.5f, 0);
  times->setPosition(start + left + kComboGap + right * 0.5f, kComboNumberRaise);
  label->addChild(combo);
  label->addChild(times);

  label->setPosition(convertToWorldSpace({0, kComboLabelRise}));
  label->setScale(0);
  parent->addChild(label);
  // Popping in, holding and shrinking take 0.2 + 1.0 + 0.2 = 1.4 seconds, but the drift takes 2.
  // The spawn ends with its longest part, so the label is removed after 2 seconds.
  label->runAction(eng::Sequence::create(
      {eng::Spawn::create(
           {eng::Sequence::create(
                {eng::EaseBackOut::create(eng::ScaleTo::create(kComboPopTime, 1.0f)),
                 eng::DelayTime::create(kComboHoldTime),
                 eng::EaseBackIn::create(eng::ScaleTo::create(kComboPopTime, 0.0f))}),
            eng::MoveBy::create(kComboDriftTime, {0, kComboLabelMove})}),
       eng::RemoveSelf::create()}));
}

void FreeBooster::clearProgress() {
  if (!isFull()) count_ = 0;
}

void FreeBooster::updateProgress() {
  // Stops the previous run so that two do not drive the bar at once. The same tag serves the bar,
  // the ring and the orb because each node looks only among its own actions.
  bar_->stopActionByTag(kActionTag);
  eng::Action* run = eng::ProgressTo::create(
      kBarTime, static_cast<float>(count_) / static_cast<float>(goal_) * 100.0f);
  run->setTag(kActionTag);
  bar_->runAction(run);

  comboLabel_->setString("Round " + std::to_string(comboCounter()));
  streakLabel_->setString("Move " + std::to_string(count_));

  // Stopping first keeps repeated updates of a full orb from stacking turns, and halts the ring
  // once the orb is emptied.
  ring_->stopActionByTag(kActionTag);
  if (isFull()) {
    eng::Action* turn = eng::RepeatForever::create(eng::RotateBy::create(kRingTurnTime, 360.0f));
    turn->setTag(kActionTag);
    ring_->runAction(turn);
  }
  armature_->setVisible(isFull());
}

bool FreeBooster::isTouchInArea(const eng::Vec2& worldPos) const {
  const eng::Vec2 at =
      getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
  return at.distance(worldPos) <= touchRadius_;
}

void FreeBooster::setIsInUse(bool inUse) {
  // Ignoring an unchanged value keeps a second pulse from starting on top of the first.
  if (inUse == isInUse_) return;
  isInUse_ = inUse;
  updateInUseState();
}

void FreeBooster::updateInUseState() {
  if (isInUse_) {
    eng::Action* pulse = eng::RepeatForever::create(eng::Sequence::create(
        {eng::ScaleTo::create(kPulseStep, kPulseScale), eng::ScaleTo::create(kPulseStep, 1.0f)}));
    pulse->setTag(kActionTag);
    runAction(pulse);
  } else {
    stopActionByTag(kActionTag);
    // The pulse may be stopped halfway, so the scale is put back by hand.
    setScale(1);
  }
}

void FreeBooster::useBall() {
  setIsInUse(false);
  // Set directly because clearProgress leaves a full orb alone; the combo counter is not touched.
  count_ = 0;
  updateProgress();
}

// Each call queues the next after 5 to 8 seconds, so one call keeps the loop going; a further
// outside call would start a second loop beside it.
void FreeBooster::onShowShineEffect() {
  ArmatureHelper::playWithIndex(armature_, 0);
  const float wait =
      kShineWait + kShineWaitRandom * static_cast<float>(eng::Random::global().fraction());
  runAction(eng::Sequence::create(
      {eng::DelayTime::create(wait), eng::CallFunc::create([this] { onShowShineEffect(); })}));
}

}  // namespace game
