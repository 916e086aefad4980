// The ball's look by kind.
#include <string>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionIntervalTransform.h"
#include "engine/base/Log.h"
#include "game/balls/BallEffects.h"
#include "game/balls/BaseBall.h"
#include "game/balls/LookParts.h"
#include "game/ui/ArmatureHelper.h"

namespace game {

namespace {

// Builds a ball's picture once, when initNode first needs it, from a plain sprite, an armature
// over an empty sprite or a small group of sprites. buildMainLook chooses by kind and also leaves
// armature_ and specialNode_ behind for the animation, counter and clearing code. Colours and
// counts are read while building, so they should be set beforehand, and a wheel should already be
// on its parent, because its plate is placed there. Later changes go to the finished look through
// the setters.
constexpr const char* kEmptySprite = "empty_sprite.png";
constexpr float kToolScale = 0.7f;
constexpr float kColorBombTurn = 25.0f;       // degrees per second
constexpr float kFreeBoosterTurnTime = 3.0f;  // seconds per turn
constexpr float kFlameFrameTime = 0.05f;
constexpr int kWheelPlateZ = 0;

bool isPlainColour(ColorType c) {
  return c >= kColorFirst && c <= kColorLast;
}

eng::Action* turnForever(float seconds, float degrees) {
  // The speed is degrees divided by seconds: (1, 25) needs 14.4 seconds for a full circle, (3,
  // 360) needs 3.
  return eng::RepeatForever::create(eng::RotateBy::create(seconds, degrees));
}

eng::Node* toolSprite(const char* frame) {
  eng::Node* sprite = LookParts::createSprite(frame);
  sprite->setScale(kToolScale);
  return sprite;
}

// The armature each armature-drawn kind shows over an empty sprite.
const char* armatureOf(BallType kind) {
  switch (kind) {
    case BallType::RootRescue:
      return "jiejiumowu";
    case BallType::RootMachine:
      return "huimiejiqi";
    case BallType::LineClearer:
      return "hengxiaonew";
    case BallType::ThreeEye:
      return "sanyanguai_";
    case BallType::PlusThree:
      return "jia3qiu";
    case BallType::Mud:
      return "wuniqiu3";
    case BallType::WheelClockwise:
      return "xuanzhuan2";
    case BallType::WheelCounter:
      return "xuanzhuanni";
    case BallType::MinusThree:
      return "jian3qiu_";
    case BallType::AreaColor:
      return "bianseqiu";
    case BallType::Ice:
      return "bingkuai2";
    case BallType::Wood:
      return "mutousui2";
    default:
      return nullptr;
  }
}

eng::Node* colorBombLook() {
  eng::Node* look = eng::Node::create();
  eng::Node* core = LookParts::createSprite("special_ball_20.png");
  core->runAction(turnForever(1.0f, kColorBombTurn));
  look->addChild(core);
  eng::Node* ring = LookParts::createSprite("special_ball_20_1.png");
  ring->runAction(turnForever(1.0f, kColorBombTurn));
  // The negative order draws the ring behind the core. Both turn at the same speed, so they keep
  // their position to each other, while the other two sprites stand still.
  look->addChild(ring, -1);
  eng::Node* glow = LookParts::createSprite("special_ball_20_2.png");
  glow->setScale(1.05f);
  look->addChild(glow);
  look->addChild(LookParts::createSprite("special_ball_20_3.png"), -1);
  return look;
}

eng::Node* doubleColorLook(const std::vector<ColorType>& colors) {
  eng::Node* look = eng::Node::create();
  for (size_t i = 0; i < colors.size(); ++i) {
    // A colour without a picture ends the loop, so later halves are left out as well. Colours 2
    // and 4, if both are plain, give double_color_0_2.png with tag 1 and double_color_1_4.png with
    // tag 2.
    if (!isPlainColour(colors[i])) break;
    const int index = static_cast<int>(i);
    eng::Node* half =
        LookParts::createSprite(LookParts::name("double_color_%d_%d.png", index, colors[i]));
    look->addChild(half, 0, index + 1);
  }
  return look;
}

eng::Node* freeBoosterLook() {
  eng::Node* look = LookParts::createSprite("free_booster_progress_small.png");
  const eng::Vec2 centre = LookParts::centreOf(look);
  eng::Node* round = LookParts::createSprite("free_booster_round_small.png");
  round->setPosition(centre);
  // The turning is put on this child alone, so the frame around it and the glass added after it
  // stay still.
  round->runAction(turnForever(kFreeBoosterTurnTime, 360.0f));
  look->addChild(round);
  eng::Node* glass = LookParts::createSprite("free_booster_glass_small.png");
  glass->setPosition(centre);
  look->addChild(glass);
  return look;
}

}  // namespace

void BaseBall::initNode() {
  // The ball counts as in view even when no look can be built below.
  setIsInView(true);
  if (mainLook_) return;
  // mainLook_ stays null here, so a later call can still build the look once the ball has a real
  // colour.
  if (ballType_ == BallType::Normal && !isPlainColour(colorType_)) return;  // no picture
  eng::Node* look = buildMainLook();
  if (!look) return;
  // The field must be set before addVortexExtras, which measures the look and adds its parts to
  // it.
  mainLook_ = look;
  addChild(look);
  if (ballType_ == BallType::Vortex) addVortexExtras();
  // This comes last because idle needs armature_; without it a mud ball would just wait and retry.
  idle();
}

eng::Node* BaseBall::createWithArmature(const std::string& armature, const std::string& frame) {
  eng::Node* sprite = LookParts::createSprite(frame);
  eng::Node* arm = ArmatureHelper::createAmature(armature);
  arm->setPosition(LookParts::centreOf(sprite));
  sprite->addChild(arm);
  ArmatureHelper::playWithIndex(arm, 0);
  // The latest armature built here is the one that counters, special actions and breaks will play.
  armature_ = arm;
  return sprite;
}

eng::Node* BaseBall::buildMainLook() {
  const int kind = static_cast<int>(ballType_);
  switch (ballType_) {
    case BallType::Normal:
      return LookParts::createSprite(LookParts::name("base_ball_%d.png", colorType_));
    case BallType::Animal3:
    case BallType::Animal4:
    case BallType::Animal5:
    case BallType::Animal6:
    case BallType::Witch:
    case BallType::BombCreator:
      return LookParts::createSprite(kEmptySprite);  // the extra ball draws the object
    case BallType::RectBomb:
      return BallEffects::createRectBombLook();
    case BallType::WheelClockwise:
    case BallType::WheelCounter:
      // The plate goes on the ball's parent, not into the look, so that doSpecialAction can turn
      // it by itself.
      addWheelPlate();
      return createWithArmature(armatureOf(ballType_), kEmptySprite);
    case BallType::ColorChanger: {
      eng::Node* look =
          createWithArmature("BBSQ2", LookParts::name("base_ball_%d.png", colorType_));
      // The glow is made without createWithArmature, so armature_ still means "BBSQ2", the one
      // doSpecialAction flashes.
      eng::Node* glow = ArmatureHelper::createAmature("BBSQ");
      glow->setPosition(LookParts::centreOf(look));
      look->addChild(glow);
      ArmatureHelper::playWithIndex(glow, 0);
      armature_->setVisible(false);  // "BBSQ2" only shows for its flash
      return look;
    }
    case BallType::Dragon:
      return LookParts::createSprite("special_ball_18_0.png");
    case BallType::ColorBomb:
      return colorBombLook();
    case BallType::DoubleColor:
      return doubleColorLook(colors_);
    case BallType::FireBall:
      return toolSprite("play_tool_fire.png");
    case BallType::RainbowBall:
      return toolSprite("play_tool_color.png");
    case BallType::BombBall:
    case BallType::LineBombBall:
      return toolSprite("play_tool_bomb.png");
    case BallType::FreeBoosterBall:
      return freeBoosterLook();
    default:
      break;
  }
  // Kinds with no case above are looked up in the armature table first; a null there leads to the
  // numbered picture. A new kind therefore needs a case, a table entry or a special_ball picture
  // with its number.
  if (const char* armature = armatureOf(ballType_)) {
    return createWithArmature(armature, kEmptySprite);
  }
  return LookParts::createSprite(LookParts::name("special_ball_%d.png", kind));
}

void BaseBall::addWheelPlate() {
  eng::Node* plate = LookParts::createSprite("ball_wheel_down.png");
  // Stored before the parent check, so the plate is kept even when it cannot be shown; fall can
  // still attach it to the wheel.
  specialNode_ = plate;
  if (!getParent()) {
    ENG_LOGW("BaseBall", "wheel at (%d, %d) built off the board: its plate is not shown", col_,
             row_);
    return;
  }
  // The place is copied once. If the ball is moved afterwards, the plate does not follow.
  plate->setPosition(getPosition());
  getParent()->addChild(plate, kWheelPlateZ);
}

void BaseBall::addVortexExtras() {
  const eng::Size size = mainLook_->getContentSize();
  eng::Node* flame = LookParts::createSprite("fireCrackerFire_0.png");
  // Places are fractions of the picture's size: on one of 104 by 104 the flame sits at (78, 41.6)
  // and the label at (41.6, 52).
  flame->setPosition(size.width * 0.75f, size.height * 0.4f);
  flame->runAction(eng::RepeatForever::create(
      LookParts::createFrameAnimation("fireCrackerFire_%d.png", 0, 3, kFlameFrameTime)));
  mainLook_->addChild(flame);

  // The text starts from the count stored so far, 3 for a new vortex.
  eng::Node* label = LookParts::createAtlasLabel(std::to_string(influenceCount_),
                                                 "number_vortex_bomb.png", 38, 50, '0');
  label->setAnchorPoint({0.5f, 0.5f});
  label->setPosition(size.width * 0.4f, size.height * 0.5f);
  mainLook_->addChild(label);
  // From here on updateInfluenceLabel finds the label through this field and rewrites its text on
  // each new count.
  specialNode_ = label;
}

}  // namespace game
