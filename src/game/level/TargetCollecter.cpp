/*
 * Tracks how many target objects have been collected and animates each one to the symbol. Two
 * counters carry the state: collected_ changes as soon as an object is freed and decides the win,
 * while shownCollected_ follows when its picture lands and drives the label. A message passes from
 * postMessage through the notification centre to onUpdateCollection, which filters it, launches a
 * picture and counts it. The flight's last steps then call onPictureArrived.
 */
#include "game/level/TargetCollecter.h"

#include "game/balls/BaseBall.h"

#include <cstdio>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionIntervalMove.h"
#include "engine/actions/ActionIntervalTransform.h"
#include "engine/base/Log.h"
#include "engine/label/LabelAtlas.h"
#include "engine/notify/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "game/balls/TopStar.h"
#include "game/data/DataManager.h"
#include "game/level/CollectSymbol.h"

namespace game {

namespace {

constexpr float kLabelScale = 1.2f;
constexpr int kGlyphWidth = 34;
constexpr int kGlyphHeight = 44;
// The slash comes directly before the digit 0 in ASCII, so one glyph strip starting there covers
// both the digits and the "2/5" form of the label.
constexpr int kFirstGlyph = '/';

// The star climbs from the board, swells and lands on the symbol.
constexpr float kStarFlight = 1.0f;
constexpr float kStarRise = 700.0f;
constexpr float kStarSwell = 4.0f;
// Swelling and shrinking take 1.0 + 0.5 = 1.5 seconds, longer than the one-second flight, so the
// star shrinks in place after landing and the label changes only then.
constexpr float kStarSwellTime = 1.0f;
constexpr float kStarShrinkTime = 0.5f;
// Other objects drift across at constant speed and drop in with an ease.
constexpr float kObjectFlight = 0.8f;
constexpr float kObjectDropRate = 2.0f;

constexpr const char* kStarSound = "goal-update-star.mp3";
constexpr const char* kObjectSound = "goal_update.mp3";

const char* flyingFrameOf(CollectMessage msg) {
  switch (msg) {
    case CollectMessage::Animal3:
      return "fly_animal_one.png";
    case CollectMessage::Animal4:
      return "fly_animal_down.png";
    case CollectMessage::Animal5:
      return "fly_animal_up.png";
    case CollectMessage::Animal6:
      return "fly_animal_six.png";
    case CollectMessage::Witch:
      return "fly_animal_witch.png";
    default:
      return nullptr;
  }
}

}  // namespace

TargetCollecter* TargetCollecter::createWithDic(const eng::Value& level, int style) {
  if (!level.isMap()) {
    ENG_LOGW("target", "level is not a dictionary; no target to show");
    return nullptr;
  }
  const int type = level["gamemode"].asInt();
  // The type is read first because it decides what is counted in the grid.
  return create(type, countTargets(type, level["tile_grid"]), style);
}

TargetCollecter* TargetCollecter::create(int targetType, int count, int style) {
  return eng::createAutoreleased<TargetCollecter>(targetType, count, style);
}

bool TargetCollecter::init(int targetType, int count, int style) {
  targetType_ = targetType;
  targetCount_ = count;
  displayStyle_ = style;
  collected_ = 0;
  shownCollected_ = 0;

  symbol_ = createSymbol(targetType);
  label_ = eng::LabelAtlas::create("0", "number_play_target.png", kGlyphWidth, kGlyphHeight,
                                   kFirstGlyph);
  doneMark_ = eng::Sprite::createWithSpriteFrameName("button_right.png");
  if (!symbol_ || !label_ || !doneMark_) return false;
  label_->setScale(kLabelScale);
  if (style == kStylePlay) {
    symbol_->setPosition(0, 20);
    label_->setAnchorPoint({0.5f, 0.5f});
    label_->setPosition(0, -48);
    // The mark shares the label's place, since updateLabel swaps one for the other.
    doneMark_->setPosition(0, -48);
  } else {
    symbol_->setPosition(-50, 0);
    label_->setAnchorPoint({0.0f, 0.5f});
    label_->setPosition(25, 0);
    doneMark_->setPosition(25, 0);
  }
  addChild(symbol_);
  addChild(label_);
  addChild(doneMark_);
  // Hidden before updateLabel runs, which shows it again at once when the target count is 0.
  doneMark_->setVisible(false);
  updateLabel();
  return true;
}

TargetCollecter::~TargetCollecter() {
  // A collector that never entered a scene gets no onExit; it must not stay observed.
  eng::NotificationCenter::getInstance().removeAllObservers(this);
}

CollectSymbol* TargetCollecter::createSymbol(int targetType) {
  return CollectSymbol::create(targetType);
}

void TargetCollecter::postMessage(CollectMessage msg, const eng::Vec2& worldPos) {
  eng::ValueMap payload;
  payload["msg"] = eng::Value(static_cast<int32_t>(msg));
  payload["posX"] = eng::Value(static_cast<double>(worldPos.x));
  payload["posY"] = eng::Value(static_cast<double>(worldPos.y));
  eng::NotificationCenter::getInstance().postNotification(kMessageName,
                                                          eng::Value(std::move(payload)));
}

void TargetCollecter::postMessage(CollectMessage msg, const eng::Node* node) {
  if (!node || !node->getParent()) return;
  postMessage(msg, node->getParent()->convertToWorldSpace(node->getPosition()));
}

int TargetCollecter::getTargetTypeByMessage(CollectMessage msg) {
  switch (msg) {
    case CollectMessage::TopStarFree:
    case CollectMessage::TopStarCovered:
      return static_cast<int>(GameType::TopStars);
    case CollectMessage::Animal3:
    case CollectMessage::Animal4:
    case CollectMessage::Animal5:
    case CollectMessage::Animal6:
      return static_cast<int>(GameType::Animals);
    case CollectMessage::RootRescue:
      return static_cast<int>(GameType::Rescue);
    case CollectMessage::RootMachine:
      return static_cast<int>(GameType::Machines);
    case CollectMessage::Witch:
      return static_cast<int>(GameType::Witches);
  }
  // A number outside the enum, such as 2, ends up here.
  return -1;
}

void TargetCollecter::addObserver() {
  eng::NotificationCenter::getInstance().addObserver(
      this, kMessageName, [this](const eng::Value& payload) { onUpdateCollection(payload); });
}

void TargetCollecter::onExit() {
  eng::NotificationCenter::getInstance().removeAllObservers(this);
  eng::Node::onExit();
}

void TargetCollecter::onUpdateCollection(const eng::Value& payload) {
  // Once the target is met, later messages are ignored, covered stars included, so a win cannot be
  // undone. Pictures already in flight still land and update the label.
  if (isCollectOver()) return;
  if (!payload.isMap() || !payload["msg"].isNumber()) {
    ENG_LOGW("target", "collection message without a \"msg\" number ignored");
    return;
  }
  const auto msg = static_cast<CollectMessage>(payload["msg"].asInt());
  const eng::Vec2 worldPos(payload["posX"].asFloat(), payload["posY"].asFloat());
  if (getTargetTypeByMessage(msg) != targetType_) return;

  // A covered star takes back an earlier count from both counters at once, with no flight. With a
  // target of 5, 2 collected and 1 shown, they become 1 and 0; the picture still in the air then
  // brings the shown count to 1.
  if (msg == CollectMessage::TopStarCovered) {
    --collected_;
    --shownCollected_;
    updateLabel();
    return;
  }

  eng::Node* picture = createFlyingPicture(msg);
  // The picture becomes a child of this node, so the world position has to be brought into this
  // node's space.
  const eng::Vec2 start = convertToNodeSpace(worldPos);
  picture->setPosition(start);
  addChild(picture);
  if (msg == CollectMessage::TopStarFree) {
    flyStar(picture, start, worldPos.y);
  } else {
    flyObject(picture, start);
  }
  // Counted at launch, not on landing: when the third of 3 objects is freed, isCollectOver is true
  // at once while the label still shows 1.
  ++collected_;
}

eng::Node* TargetCollecter::createFlyingPicture(CollectMessage msg) const {
  if (msg == CollectMessage::TopStarFree) return TopStar::create();
  if (const char* frame = flyingFrameOf(msg)) return eng::Sprite::createWithSpriteFrameName(frame);
  // Only the two root messages get this far, as the star and the kinds with a frame have returned
  // above.
  const BallType kind =
      msg == CollectMessage::RootRescue ? BallType::RootRescue : BallType::RootMachine;
  BaseBall* ball = BaseBall::create(kind);
  // An empty node takes the ball's place, so the flight still runs and the shown count still
  // catches up.
  if (!ball) return eng::Node::create();
  ball->initNode();
  return ball;
}

void TargetCollecter::flyStar(eng::Node* picture, const eng::Vec2& start, float messageY) {
  const eng::Director& director = eng::Director::getInstance();
  const float centreX = director.getVisibleOrigin().x + 0.5f * director.getVisibleSize().width;
  eng::BezierConfig path;
  // The first control point equals the start, so only the second one bends the path.
  path.controlPoint1 = start;
  path.controlPoint2 = convertToNodeSpace(eng::Vec2(centreX, messageY - kStarRise));
  // The flight ends at this node's origin, not at the symbol's own offset.
  path.endPosition = eng::Vec2(0, 0);
  auto* motion =
      eng::Spawn::create({eng::BezierTo::create(kStarFlight, path),
                          eng::Sequence::create({eng::ScaleTo::create(kStarSwellTime, kStarSwell),
                                                 eng::ScaleTo::create(kStarShrinkTime, 1.0f)})});
  picture->runAction(eng::Sequence::create(
      {motion, eng::CallFunc::create([this] { onPictureArrived(kStarSound); }),
       eng::RemoveSelf::create()}));
}

// The two axes move separately, and because both moves are relative they add up. From (200, -400),
// halfway through the 0.8 seconds, x has covered half its way and y, eased at rate 2, a quarter,
// which puts the picture at (100, -300).
void TargetCollecter::flyObject(eng::Node* picture, const eng::Vec2& start) {
  auto* motion = eng::Spawn::create(
      {eng::MoveBy::create(kObjectFlight, eng::Vec2(-start.x, 0)),
       eng::EaseIn::create(eng::MoveBy::create(kObjectFlight, eng::Vec2(0, -start.y)),
                           kObjectDropRate)});
  picture->runAction(eng::Sequence::create(
      {motion, eng::CallFunc::create([this] { onPictureArrived(kObjectSound); }),
       eng::RemoveSelf::create()}));
}

void TargetCollecter::onPictureArrived(const char* sound) {
  DataManager::getInstance().playEffect(sound);
  ++shownCollected_;
  updateLabel();
}

// Both counters rise together because no picture will land later to raise the shown one.
void TargetCollecter::increaseCollected() {
  ++collected_;
  ++shownCollected_;
  updateLabel();
}

void TargetCollecter::updateLabel() {
  int remaining = targetCount_ - shownCollected_;
  // The swap to the mark needs no way back: the shown count never passes the collected one, and a
  // met target blocks any decrease.
  if (remaining <= 0) {
    doneMark_->setVisible(true);
    label_->setVisible(false);
    remaining = 0;
  }
  char text[32];
  // With 2 of 5 shown, these two styles print what is left, "3", and any other style prints "2/5".
  if (displayStyle_ == kStylePlay || displayStyle_ == kStyleGoal) {
    std::snprintf(text, sizeof text, "%d", remaining);
  } else {
    std::snprintf(text, sizeof text, "%d/%d", shownCollected_, targetCount_);
  }
  label_->setString(text);
}

}  // namespace game
