/*
 * Builds an animal under glass, claims the cells its kind covers, and plays its rescue. initParts
 * turns the anchor cell into a shape of one, three or seven cells through addPart. disappear
 * leaves the clearing, scoring and message to the base class, which asks departure for the
 * details, and then adds the visual effects.
 */
#include "game/balls/ExtraBallAnimal.h"

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionIntervalLook.h"
#include "game/balls/LookParts.h"
#include "game/board/MyTile.h"
#include "game/ui/ArmatureHelper.h"

namespace game {

namespace {
constexpr float kOneCellScale = 0.35f;
constexpr float kGlassFade = 0.3f;
constexpr float kExplodeFrameTime = 0.05f;
const eng::Vec2 kExplodeAt{-20.0f, -20.0f};

const char* armatureFor(BallType type) {
  switch (type) {
    case BallType::Animal4:
      return "cat_down";
    case BallType::Animal5:
      return "cat_up";
    default:
      return "cat";
  }
}
}  // namespace

ExtraBallAnimal* ExtraBallAnimal::create(BallType type) {
  return eng::createAutoreleased<ExtraBallAnimal>(type);
}

bool ExtraBallAnimal::init(BallType type) {
  if (!initWithType(type)) return false;
  eng::Armature* armature = ArmatureHelper::createAmature(armatureFor(type));
  armature->setAnchorPoint({0.5f, 0.5f});
  // Only the one-cell kind shrinks its armature; the glass picture is chosen by kind and not
  // scaled.
  if (type == BallType::Animal3) armature->setScale(kOneCellScale);
  addChild(armature);
  ArmatureHelper::playWithIndex(armature, 0);
  armature_ = armature;

  glass_ = LookParts::createSprite(LookParts::name("special_glass_%d.png", static_cast<int>(type)));
  addChild(glass_);
  return true;
}

void ExtraBallAnimal::initParts(MyTile* anchor) {
  if (!anchor) return;
  switch (ballType_) {
    case BallType::Animal3:
      addPart(anchor);
      break;
    // The anchor is the top cell, with two cells below it.
    case BallType::Animal4:
      addPart(anchor);
      addPart(anchor->getNearTile(MyTile::kLowerLeft));
      addPart(anchor->getNearTile(MyTile::kLowerRight));
      break;
    // The anchor is the upper left cell, with one beside it and one below between them. A
    // neighbour off the board comes as null, which addPart ignores.
    case BallType::Animal5:
      addPart(anchor);
      addPart(anchor->getNearTile(MyTile::kRight));
      addPart(anchor->getNearTile(MyTile::kLowerRight));
      break;
    default:
      addSevenParts(anchor);
      break;
  }
}

BaseExtraBall::Departure ExtraBallAnimal::departure() const {
  // The kind's number doubles as the collect message, so kind 4 posts message 4.
  return {static_cast<int>(ballType_), "animal_rescue.mp3", 1.0f};
}

BaseBall* ExtraBallAnimal::disappear(BaseBall* part) {
  // Read before the base call, which sets cleared_; read afterwards, the effects would never play.
  // Later calls skip them.
  const bool first = !cleared_;
  BaseBall* left = BaseExtraBall::disappear(part);
  if (!first) return left;

  armature_->setVisible(false);
  glass_->runAction(eng::FadeTo::create(kGlassFade, 0));
  eng::Node* boom = LookParts::createSprite("animal_explode_0.png");
  boom->setPosition(kExplodeAt);
  boom->setScale(ballType_ == BallType::Animal3 ? 1.0f : 2.0f);
  addChild(boom);
  // Even ten frames of 0.05 s take 0.5 s, and the glass fades in 0.3 s, so both end before the
  // node goes after 1 s.
  boom->runAction(eng::Sequence::create(
      {LookParts::createFrameAnimation("animal_explode_%d.png", 0, 9, kExplodeFrameTime),
       eng::RemoveSelf::create()}));
  return left;
}

}  // namespace game
