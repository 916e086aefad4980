// The ball's state: creation, colours, counters, overlay and flight geometry.
#include "game/balls/BaseBall.h"

#include <cmath>
#include <numbers>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionIntervalDelay.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "game/balls/BallBuff.h"
#include "game/balls/DragonBall.h"
#include "game/balls/LookParts.h"
#include "game/board/GameRuler.h"
#include "game/data/DataManager.h"
#include "game/ui/ArmatureHelper.h"

namespace game {

namespace {

// init accepts kinds from 0 up to this one, so a kind added after it is refused until this
// constant is moved.
constexpr int32_t kLastKind = static_cast<int32_t>(BallType::FreeBoosterBall);
constexpr int32_t kVortexStartCount = 3;
constexpr float kThreeEyeSecondStage = 1.5f;
constexpr float kChangerColourDelay = 0.5f;
constexpr int kOverlayZ = 2;

}  // namespace

// Dragons have a class of their own, so code that only knows a kind should create its ball here.
BaseBall* BaseBall::create(BallType type) {
  if (type == BallType::Dragon) return DragonBall::create(type);
  return eng::createAutoreleased<BaseBall>(type);
}

BaseBall* BaseBall::createWithNum(int32_t number) {
  BaseBall* ball = create(BallType::Normal);
  if (ball) ball->setColorType(getColorTypeByNum(number));
  return ball;
}

// Each decimal digit of the number is a possible colour, and one is picked at random. 352 is
// gathered as 2, 5, 3, so pick 0 reads index 2 and gives 3. A repeated digit is likelier: 115
// gives 1 twice as often as 5. Zero gives 0, and a negative number gives its negative last digit.
ColorType BaseBall::getColorTypeByNum(int32_t number) {
  if (number <= 0) return number % 10;
  std::vector<ColorType> digits;
  for (int32_t rest = number; rest > 0; rest /= 10) digits.push_back(rest % 10);
  const int32_t pick = eng::Random::global().below(static_cast<int32_t>(digits.size()));
  // Digits were gathered lowest first; positions count from the highest.
  return digits[digits.size() - 1 - static_cast<size_t>(pick)];
}

bool BaseBall::init(BallType type) {
  const auto kind = static_cast<int32_t>(type);
  if (kind < 0 || kind > kLastKind) {
    ENG_LOGW("BaseBall", "no ball of kind %d", kind);
    return false;
  }
  isMoving_ = isInView_ = isAwake_ = isRemoveMove_ = isIncreasing_ = false;
  col_ = row_ = -1;
  flyingTime_ = 0;
  updateScore_ = 0;
  influenceCount_ = 0;
  buffType_ = BuffType::None;
  baseExtraBall_ = nullptr;
  mainLook_ = nullptr;
  ballType_ = type;

  const std::vector<ColorType> possible = DataManager::getInstance().getPossibleColors();
  switch (type) {
    case BallType::Normal:
      colorType_ = kColorFirst;  // the caller gives the real colour
      break;
    case BallType::ColorChanger:
      colorType_ = GameRuler::getRandomColor(kColorNone, possible);
      break;
    case BallType::DoubleColor: {
      colorType_ = kColorNone;
      // The pair in colors_ is what isSameColor compares, so colorType_ stays none. The first
      // colour is passed to the second draw.
      const ColorType first = GameRuler::getRandomColor(kColorNone, possible);
      colors_ = {first, GameRuler::getRandomColor(first, possible)};
      break;
    }
    case BallType::Mud:
      colorType_ = kColorMud;
      break;
    default:
      colorType_ = kColorNone;
      break;
  }
  // Has to follow the setting of ballType_, because setInfluenceCount chooses what to do by the
  // kind.
  if (type == BallType::Vortex) setInfluenceCount(kVortexStartCount);
  if (type == BallType::AreaColorCreator || type == BallType::BombCreator) setInfluenceCount(0);
  return true;
}

// Not a plain question: for a ball with a colour list it also records the match in colorToClear_.
// With colours 2 and 5, asking for 5 gives true and stores 5, and asking for 3 gives false and
// stores none, so a later call overwrites the answer of an earlier one. A ball without a list
// leaves colorToClear_ alone, and there kColorNone matches nothing.
bool BaseBall::isSameColor(ColorType c) {
  if (colors_.empty()) return colorType_ != kColorNone && colorType_ == c;
  for (ColorType own : colors_) {
    if (own == c) {
      colorToClear_ = c;
      return true;
    }
  }
  colorToClear_ = kColorNone;
  return false;
}

void BaseBall::changeColorType(ColorType c) {
  if (c == colorType_) return;
  if (!mainLook_) initNode();  // built with the old colour, then turned
  // The rules see the new colour at once, even where the picture follows later. Kinds other than
  // the two below only store it.
  colorType_ = c;
  if (ballType_ == BallType::Normal) {
    showColorFrame();
  } else if (ballType_ == BallType::ColorChanger) {
    // Drops a change still waiting, so a second call within the half second restarts the delay.
    // The callback reads colorType_ when it fires and so shows the latest colour.
    stopActionByTag(kTagChangerColour);
    eng::Action* later =
        runAction(eng::Sequence::create({eng::DelayTime::create(kChangerColourDelay),
                                         eng::CallFunc::create([this] { showColorFrame(); })}));
    later->setTag(kTagChangerColour);
  }
}

void BaseBall::showColorFrame() {
  if (mainLook_) LookParts::setFrame(mainLook_, LookParts::name("base_ball_%d.png", colorType_));
}

// A root machine plays its animation on every call, whatever the number. Kinds not listed just
// store the count.
void BaseBall::setInfluenceCount(int32_t n) {
  influenceCount_ = n;
  switch (ballType_) {
    case BallType::RootMachine:
      ArmatureHelper::playWithIndex(armature_, 1);
      break;
    case BallType::BlackHole:
    case BallType::ThreeEye:
    case BallType::Vortex:
    case BallType::AreaColorCreator:
    case BallType::BombCreator:
      updateInfluenceLabel();
      break;
    default:
      break;
  }
}

// For a three-eye ball, count 2 plays animation 3 and then 4 after 1.5 s, count 1 plays 1 and then
// 2, and count 0 plays 5 alone; above 2 the armature is left as it is. A vortex shows the number
// itself once its label node exists. The other kinds change nothing here.
void BaseBall::updateInfluenceLabel() {
  if (ballType_ == BallType::ThreeEye && armature_ && influenceCount_ <= 2) {
    // Without this, going from 2 to 1 within 1.5 s would let the waiting animation 4 cut into the
    // new stage.
    stopActionByTag(kTagThreeEyeStage);
    if (influenceCount_ == 0) {
      ArmatureHelper::playWithIndex(armature_, 5);
    } else if (influenceCount_ > 0) {
      const int stage = influenceCount_;
      ArmatureHelper::playWithIndex(armature_, 2 * stage - 1);
      eng::Action* second = runAction(eng::Sequence::create(
          {eng::DelayTime::create(kThreeEyeSecondStage), eng::CallFunc::create([this, stage] {
             ArmatureHelper::playWithIndex(armature_, 2 * stage);
           })}));
      second->setTag(kTagThreeEyeStage);
    }
  } else if (ballType_ == BallType::Vortex && specialNode_) {
    LookParts::setLabelText(specialNode_.get(), std::to_string(influenceCount_));
  }
}

void BaseBall::setBuffType(BuffType t) {
  if (t == buffType_) return;
  buffType_ = t;
  if (ballBuff_) {
    // The member is cleared before the overlay plays its break, so the ball no longer refers to a
    // node that is taking itself away.
    BallBuff* old = ballBuff_;
    ballBuff_ = nullptr;
    old->disappear(getParent());
  }
  if (t == BuffType::None) return;
  if (!mainLook_) {
    // Nothing to draw the overlay on; the rules still read the stored buff.
    ENG_LOGD("BaseBall", "buff %d on a ball without a look is not drawn", static_cast<int>(t));
    return;
  }
  BallBuff* buff = BallBuff::create(t);
  if (!buff) return;
  buff->setPosition(LookParts::centreOf(mainLook_));
  mainLook_->addChild(buff, kOverlayZ);
  ballBuff_ = buff;
  // Raises the ball among its siblings too, so that neighbours at a lower order do not cover the
  // overlay.
  setLocalZOrder(kOverlayZ);
}

// Only nextPos_ changes; the ball itself is not moved. direction_ must have length 1 for
// kFlightSpeed to be the true speed, and a flyingTime_ of 0 gives the present position.
void BaseBall::updateNextPos() {
  nextPos_ = getPosition() + direction_ * (kFlightSpeed * flyingTime_);
}

// The centres of the six touching neighbours, one diameter away at 0, 60, up to 300 degrees,
// starting on the positive x side. They are worked out in the parent's coordinates and returned in
// world coordinates. A ball without a parent gives an empty list, so callers must not count on six
// entries.
std::vector<eng::Vec2> BaseBall::getSixPos() const {
  std::vector<eng::Vec2> slots;
  const eng::Node* parent = getParent();
  if (!parent) return slots;
  const eng::AffineTransform toWorld = parent->getNodeToWorldTransform();
  for (int i = 0; i < 6; ++i) {
    const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 3.0f;
    const eng::Vec2 local = getPosition() + eng::Vec2(kDiameter, 0).rotated(angle);
    slots.push_back(toWorld.apply(local));
  }
  return slots;
}

}  // namespace game
