// The launcher: its pieces, its links, the balls in its slots and its locks. Aiming and
// firing are in ShooterAim.cpp, boosters and swapping in ShooterTools.cpp, moves and the
// win in ShooterMoves.cpp.
#include "game/shooter/Shooter.h"

#include <algorithm>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionIntervalDelay.h"
#include "engine/actions/ActionIntervalLook.h"
#include "engine/actions/ActionIntervalMove.h"
#include "engine/actions/ActionIntervalTransform.h"
#include "engine/base/Value.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "game/balls/BaseBall.h"
#include "game/balls/LookParts.h"
#include "game/board/ChessLayout.h"
#include "game/board/GameRuler.h"
#include "game/data/DataManager.h"
#include "game/shooter/ColorCollector.h"
#include "game/shooter/GuideBall.h"
#include "game/shooter/ShooterLinks.h"
#include "game/shooter/ToolBallEffect.h"
#include "game/ui/GuideLayer.h"

namespace game {

namespace {
constexpr float kSwapArrowTurnTime = 3.0f;
// The base and the aim arrow have negative orders so that they draw behind children added at the
// default order, such as the swap arrow.
constexpr int kBaseZ = -2;
constexpr int kArrowZ = -1;
constexpr int kLabelZ = 6;
constexpr int kGlowZ = 3;
constexpr float kOpeningFadeTime = 0.3f;
constexpr int kStartEffectZ = 7;
constexpr int kGuideLayerZ = 5;  // the tutorial clip, over the play scene
}  // namespace

Shooter* Shooter::create() {
  return eng::createAutoreleased<Shooter>();
}

Shooter::~Shooter() = default;

// Builds the fixed pieces and input but no balls: those wait for showStartEffect, because
// updateBall does nothing until started_ is set.
bool Shooter::init() {
  if (!eng::Node::init()) return false;

  aimArrow_ = LookParts::createSprite("shoot_arrow.png");
  // Anchored at the middle of its bottom edge, so a rotation pivots on the launcher's origin.
  aimArrow_->setAnchorPoint({0.5f, 0});
  aimArrow_->setPosition(0, 0);
  aimArrow_->setVisible(false);
  addChild(aimArrow_, kArrowZ);

  const eng::Value* level = DataManager::getInstance().getCurLevelConfig();
  const int limit = level ? (*level)["Limit"].asInt() : 0;
  // Two counters start at the level's limit: shownPending_ feeds the label and toMake_ limits how
  // many balls may be created. createNewBall lowers both together. Without a level dictionary both
  // are 0.
  shownPending_ = limit;
  toMake_ = limit;

  movesLabel_ = LookParts::createAtlasLabel("0", "number_shooter.png", 40, 60, '0');
  movesLabel_->setAnchorPoint({0.5f, 0.5f});
  movesLabel_->setPosition(kLabelPos);
  movesLabel_->setScale(kLabelScale);
  addChild(movesLabel_, kLabelZ);

  baseSprite_ = LookParts::createSprite("play_shooter_bg.png");
  baseSprite_->setPosition(kBasePos);
  addChild(baseSprite_, kBaseZ);

  swapArrow_ = LookParts::createSprite("swap_arrow.png");
  swapArrow_->setPosition(kSlotAnchors[1]);
  // The turn repeats for good, even while the arrow is hidden; update only switches its
  // visibility.
  swapArrow_->runAction(
      eng::RepeatForever::create(eng::RotateBy::create(kSwapArrowTurnTime, 360.0f)));
  swapArrow_->setVisible(false);
  addChild(swapArrow_);

  glow_ = ToolBallEffect::create();
  glow_->setPosition(kSlotAnchors[0]);
  addChild(glow_, kGlowZ);

  moveTime_ = kMoveTime;
  updateLabel();

  touchListener_ = eng::EventListenerTouchOneByOne::create();
  touchListener_->setSwallowTouches(true);
  touchListener_->onTouchBegan = [this](eng::Touch* t) { return onTouchBegan(t); };
  touchListener_->onTouchMoved = [this](eng::Touch* t) { onTouchMoved(t); };
  touchListener_->onTouchEnded = [this](eng::Touch* t) { onTouchEnded(t); };
  touchListener_->onTouchCancelled = [this](eng::Touch* t) { onTouchCancelled(t); };
  eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
      touchListener_, this);
  initKeys();

  scheduleUpdate();
  return true;
}

// --- links --------------------------------------------------------------------------------

void Shooter::setChessLayout(ChessLayout* board) {
  board_ = board;
  // The guide is a child of the board it was made for, so a new board needs a new one. Passing
  // null just unlinks: getIsLock then reports true and createNewBall returns null.
  if (guide_) {
    guide_->removeFromParent();
    guide_ = nullptr;
  }
  if (!board) return;
  guide_ = GuideBall::create();
  board->addChild(guide_.get());
  // The position is taken once, in world coordinates, so the launcher should be placed and have
  // its parent before this call. Without a parent its own position is used as it is.
  const eng::Vec2 world =
      getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
  guide_->setStartPos(world);
}

void Shooter::setPlayScene(ShooterSceneLink* scene) {
  scene_ = scene;
  // The glow is created in init, so init must have run before a scene is linked.
  glow_->setPlayScene(scene);
}

// --- start of play ------------------------------------------------------------------------

void Shooter::showStartEffect() {
  // Set at once, because the updateBall call 0.8 seconds later returns early without it.
  started_ = true;
  for (const eng::Vec2& anchor : kSlotAnchors) {
    eng::Node* flash = LookParts::createSprite("start_show_ball_effect.png");
    flash->setPosition(anchor);
    flash->setScale(0);
    addChild(flash, kStartEffectZ);
    // Both sequences last one second: the flash grows throughout, fades during the last 0.2
    // seconds and is removed as the growth ends.
    flash->runAction(eng::Spawn::create(
        {eng::Sequence::create({eng::ScaleTo::create(1.0f, 2.0f), eng::RemoveSelf::create()}),
         eng::Sequence::create({eng::DelayTime::create(0.8f), eng::FadeTo::create(0.2f, 0)})}));

    eng::Node* sparks = LookParts::createParticle("buttonEf.plist");
    sparks->setPosition(anchor);
    addChild(sparks, kStartEffectZ);
    eng::Node* self = this;
    // The stars are added to the launcher and not to the sparks, which remove themselves half a
    // second after the stars appear.
    sparks->runAction(
        eng::Sequence::create({eng::DelayTime::create(0.5f), eng::CallFunc::create([self, anchor] {
                                 eng::Node* stars = LookParts::createParticle("BigGoldStar2.plist");
                                 stars->setPosition(anchor);
                                 self->addChild(stars, kStartEffectZ);
                               }),
                               eng::DelayTime::create(0.5f), eng::RemoveSelf::create()}));
  }
  runAfter(0.8f, [this] {
    updateBall();
    if (scene_) GuideLayer::checkAddGuideLayer(scene_->getSceneNode(), kGuideLayerZ);
  });
  lockForTime(kStartLockTime);
}

// --- balls --------------------------------------------------------------------------------

BaseBall* Shooter::createNewBall(ColorType color) {
  if (!board_) return nullptr;
  // Stashed balls go first, the last one stashed before the others, and the requested colour is
  // ignored for them. The counters stay as they are because getBallRealCount adds the stash
  // separately. The raw pointer outlives pop_back, as the launcher still holds the ball as its
  // child.
  if (!stash_.empty()) {
    // Still a child of the launcher, hidden where it was.
    BaseBall* ball = stash_.back().get();
    stash_.pop_back();
    return ball;
  }
  if (toMake_ <= 0) return nullptr;
  --toMake_;
  --shownPending_;

  BaseBall* ball = nullptr;
  if (celebrating_) {
    // The digits name all five colours in the form getColorNum uses, so a celebration ball does
    // not depend on the colours left on the board.
    ball = BaseBall::createWithNum(12345);
  } else if (color != kColorNone) {
    ball = BaseBall::create(BallType::Normal);
    if (ball) ball->setColorType(color);
  } else {
    const ColorCollector* colors = board_->getColorCollecter();
    ball = BaseBall::createWithNum(colors ? colors->getColorNum() : kColorFirst);
  }
  if (!ball) return nullptr;
  ball->initNode();
  addChild(ball);
  // New balls start at the next slot's anchor. One meant for the current slot is therefore off its
  // anchor, and updateBallPos slides it across.
  ball->setPosition(kSlotAnchors[1]);
  return ball;
}

void Shooter::revealLater(BaseBall* ball) {
  ball->setVisible(false);
  // The captured reference keeps the ball alive until the callback, even if it has left its slot
  // by then.
  eng::RefPtr<BaseBall> keep(ball);
  // Run on the launcher: moving the ball to its slot stops the ball's own actions.
  runAfter(moveTime_ * 0.5f, [keep] { keep->setVisible(true); });
  lockForTime(moveTime_ * 0.5f);
}

void Shooter::updateBall() {
  // Fills the slots in one of three ways: the waiting ball moves up, an opening pair is dealt, or
  // a single ball goes to the empty current slot. Apart from the opening pair, the next slot is
  // then refilled and updateBallPos animates whatever is off its anchor.
  if (!started_) return;

  bool fillNext = true;
  // The ball that moves up is still at the next slot's anchor and at its small scale;
  // updateBallPos below moves it and scales it to full size.
  if (!slots_[0] && slots_[1]) {
    slots_[0] = slots_[1];
    slots_[1] = nullptr;
  } else if (!slots_[0] && !slots_[1] && toMake_ > 1) {
    // The opening pair (also after a continue): "Bubbles" may fix their colours.
    const eng::Value* level = DataManager::getInstance().getCurLevelConfig();
    const eng::Value& bubbles = level ? (*level)["Bubbles"] : eng::Value::null();
    // A list with fewer than two entries is ignored as a whole, and both balls then take colours
    // from the board.
    const bool useBubbles = bubbles.isVector() && bubbles.size() >= 2;
    for (int i = 0; i < kSlotCount; ++i) {
      const int32_t entry = useBubbles ? bubbles.at(static_cast<size_t>(i)).asInt() : 0;
      // The tens digit carries the colour, so an entry of 30 asks for colour 3. An entry of 0 or
      // less leaves the choice to the colours on the board.
      BaseBall* ball = createNewBall(entry > 0 ? entry / 10 : kColorNone);
      slots_[i] = ball;
      if (!ball) continue;
      ball->setPosition(kSlotAnchors[i]);
      ball->setVisible(true);
      // These balls are put straight on their anchors and fade in, so this branch needs no slide
      // and returns before updateBallPos.
      ball->setOpacity(0);
      ball->runAction(eng::FadeTo::create(kOpeningFadeTime, 255));
      ball->setLocalZOrder(i == 0 ? kCurrentBallZ : kNextBallZ);
    }
    if (slots_[1]) slots_[1]->setScale(kNextBallScale);
    updateLabel();
    return;
  } else if (!slots_[0]) {
    // Here both slots are empty and at most one ball is left to make, though the stash may hold
    // more.
    BaseBall* ball = createNewBall(kColorNone);
    if (ball) {
      slots_[0] = ball;
      revealLater(ball);
    } else {
      // With nothing left for the current slot, a second attempt for the next slot would fail as
      // well.
      fillNext = false;
    }
  }

  if (fillNext && !slots_[1]) {
    if (BaseBall* ball = createNewBall(kColorNone)) {
      slots_[1] = ball;
      revealLater(ball);
    }
  }

  // Set here because a new ball already stands on its anchor, and updateBallPos scales only the
  // balls it has to move.
  if (slots_[1]) slots_[1]->setScale(kNextBallScale);
  updateBallPos();
  updateLabel();
}

bool Shooter::isBoosterBall(const BaseBall* ball) {
  // FreeBoosterBall is tested separately so that it counts as a booster whatever isToolBall says
  // about it.
  return ball && (GameRuler::isToolBall(ball->getBallType()) ||
                  ball->getBallType() == BallType::FreeBoosterBall);
}

bool Shooter::isAtAnchor(int slot) const {
  const BaseBall* ball = slots_[slot].get();
  // An exact comparison: a ball that is still sliding is not at its anchor, and an empty slot
  // gives false.
  return ball && ball->getPosition() == kSlotAnchors[slot];
}

void Shooter::updateBallPos() {
  // Sends each ball that is off its anchor to its place and locks the launcher for the longest of
  // those movements. Balls already in place only get their drawing order refreshed.
  float longest = 0;
  for (int i = 0; i < kSlotCount; ++i) {
    BaseBall* ball = slots_[i].get();
    if (!ball) continue;
    if (!isAtAnchor(i)) {
      // MoveBy is relative, so a slide still running would add to the new one and carry the ball
      // past its anchor.
      ball->stopAllActions();
      float duration;
      if (isBoosterBall(ball)) {
        // A booster ball does not slide: it jumps to the anchor, and the glow and showToolBall
        // present it there.
        ball->setPosition(kSlotAnchors[i]);
        glow_->showEffect();
        showToolBall(ball);
        duration = kToolBallPopTime;
      } else {
        const float scale = i == 0 ? 1.0f : kNextBallScale;
        ball->runAction(eng::Spawn::create(
            {eng::MoveBy::create(moveTime_, kSlotAnchors[i] - ball->getPosition()),
             eng::ScaleTo::create(moveTime_, scale)}));
        duration = moveTime_;
      }
      longest = std::max(longest, duration);
    }
    ball->setLocalZOrder(i == 0 ? kCurrentBallZ : kNextBallZ);
  }
  if (longest > 0) lockForTime(longest);
}

void Shooter::updateLabel() {
  LookParts::setLabelText(movesLabel_, std::to_string(getBallRealCount()));
}

// Recolours the two slot balls only; stashed balls keep their colours for now.
void Shooter::updateBallColor(ColorCollector* collector) {
  if (!collector) return;
  collector->changeBallColor(slots_[0].get());
  collector->changeBallColor(slots_[1].get());
}

int Shooter::getBallRealCount() const {
  // With a limit of 30, the opening pair leaves 28 pending plus two in the slots, still 30. The
  // number falls when a slot is emptied, not when a ball is made or taken from the stash into a
  // slot.
  return shownPending_ + (slots_[0] ? 1 : 0) + (slots_[1] ? 1 : 0) +
         static_cast<int>(stash_.size());
}

bool Shooter::hasBall() const {
  return shownPending_ > 0 || toMake_ > 0 || !stash_.empty() || slots_[0] || slots_[1];
}

BallType Shooter::getBallTypeInUse() const {
  // The waiting ball stands in while the current slot is empty, before updateBall has moved it up.
  if (slots_[0]) return slots_[0]->getBallType();
  if (slots_[1]) return slots_[1]->getBallType();
  return BallType::Normal;
}

ColorType Shooter::getColorTypeInUse() const {
  if (slots_[0]) return slots_[0]->getColorType();
  if (slots_[1]) return slots_[1]->getColorType();
  return kColorNone;
}

void Shooter::removeSlotBall(int slot) {
  BaseBall* ball = slots_[slot].get();
  if (!ball) return;
  // Only a booster in the current slot clears the flag. The type has to be read before the slot
  // lets go of the ball.
  if (slot == 0 && isBoosterBall(ball)) toolLoaded_ = false;
  ball->removeFromParent();
  slots_[slot] = nullptr;
}

// --- locks and the frame ------------------------------------------------------------------

void Shooter::lockForTime(float seconds) {
  // A new lock can lengthen the wait but not shorten it: with 0.5 seconds left, a request for 0.2
  // keeps 0.5 and one for 0.8 gives 0.8.
  lockTime_ = std::max(lockTime_, seconds);
}

void Shooter::lockForShootTime(float seconds) {
  // Kept apart from lockTime_ because getIsLock does not look at it; update tests it separately.
  shootLock_ = std::max(shootLock_, seconds);
}

bool Shooter::getIsLock() const {
  // The board is tested for null here, before the next line uses it.
  if (lockTime_ > 0 || !started_ || !board_) return true;
  return board_->getIsLock() || board_->getGameState() != GameState::Playing;
}

void Shooter::runAfter(float seconds, std::function<void()> fn) {
  runAction(eng::Sequence::create(
      {eng::DelayTime::create(seconds), eng::CallFunc::create(std::move(fn))}));
}

void Shooter::update(float dt) {
  // Both timers may run below zero. That does no harm, as they are only compared with 0 and a new
  // lock takes the larger value.
  lockTime_ -= dt;
  shootLock_ -= dt;

  // A first answer: the arrow shows when there is a ball to swap with. Below, a loaded booster
  // that has settled shows it even with the next slot empty.
  swapArrow_->setVisible(static_cast<bool>(slots_[1]));
  BaseBall* current = slots_[0].get();
  if (current && current->isVisible() && isAtAnchor(0)) {
    if (toolLoaded_) {
      swapArrow_->setVisible(true);
    } else {
      glow_->hide();
    }
  } else {
    // No glow while the current ball is missing, hidden or still on its way.
    glow_->hide();
  }

  // Runs before the lock test, so a held aim key is stepped even while the launcher is locked; the
  // guide line and the arrow wait until both locks are over.
  stepHeldAimKey(dt);
  if (getIsLock() || shootLock_ > 0) return;
  if (touching_ || keyAiming_) showLine();
  updateArrow();
}

}  // namespace game
