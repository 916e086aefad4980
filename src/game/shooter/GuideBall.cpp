/*
 * Stores the corners of a traced shot and, while shown, lays pooled dots along them afresh on
 * every update. Each path begins with clearState, which leaves the start point alone in the list,
 * and setPosInBoard then appends corners in order. Phase and lock time advance even while the line
 * is hidden. Hiding the line also resets the path.
 */
#include "game/shooter/GuideBall.h"

#include <cmath>

#include "game/balls/LookParts.h"

namespace game {

GuideBall* GuideBall::create() {
  return eng::createAutoreleased<GuideBall>();
}

bool GuideBall::init() {
  if (!BaseBall::init(BallType::Normal)) return false;
  setColorType(kColorNone);
  ignoreLength_ = false;
  lockTime_ = 0;
  scheduleUpdate();
  return true;
}

void GuideBall::setPosInBoard(const eng::Vec2& point) {
  points_.push_back(point);
  setPosition(getParent() ? getParent()->convertToNodeSpace(point) : point);
}

void GuideBall::setStartPos(const eng::Vec2& point) {
  startPos_ = point;
  setPosInBoard(point);
}

void GuideBall::clearState() {
  setIsMoving(true);
  clearLogedPos();
  setPosInBoard(startPos_);
}

void GuideBall::showLine(ColorType color, BallType kind) {
  if (showing_) return;  // the dots keep their colour until the line is hidden
  changeGuideColorType(color, kind);
  showing_ = true;
}

void GuideBall::hideLine() {
  if (!showing_) return;
  showing_ = false;
  for (eng::Node* dot : dots_) dot->setVisible(false);
  clearState();
}

std::string GuideBall::getGuideNodeNameByColor(ColorType color, BallType kind) {
  (void)kind;  // booster balls have colour 0 and get the colourless dots
  return LookParts::name("guide_ball_%d.png", color);
}

void GuideBall::changeGuideColorType(ColorType color, BallType kind) {
  // Existing dots are reframed only on a change of colour; dots made later take the current colour
  // in createNode.
  if (color == getColorType()) return;
  setColorType(color);
  const std::string frame = getGuideNodeNameByColor(color, kind);
  for (eng::Node* dot : dots_) LookParts::setFrame(dot, frame);
}

eng::Node* GuideBall::createNode() {
  eng::Node* dot = LookParts::createSprite(getGuideNodeNameByColor(getColorType(), getBallType()));
  addChild(dot);
  dots_.push_back(dot);
  return dot;
}

void GuideBall::lockForTime(float seconds) {
  // The longer lock wins: asking for 2 seconds with 3 left keeps the 3.
  if (seconds > lockTime_) lockTime_ = seconds;
}

void GuideBall::showDot(size_t index, const eng::Vec2& worldPos) {
  while (dots_.size() <= index) createNode();
  eng::Node* dot = dots_[index];
  dot->setPosition(convertToNodeSpace(worldPos));
  dot->setVisible(true);
}

void GuideBall::update(float dt) {
  lockTime_ -= dt;
  phase_ += dt;
  if (!showing_) return;
  // Hides the whole pool first, so a path shorter than the last one leaves no stray dots.
  for (eng::Node* dot : dots_) dot->setVisible(false);
  if (points_.size() < 2) return;
  // One period moves the dots 0.5494505 * 145.6, about 80 units or one spacing, so the wrap does
  // not show.
  if (phase_ > kPhasePeriod) phase_ = std::fmod(phase_, kPhasePeriod);

  // Dots sit kDotSpacing apart and crawl forward with the phase. Without the long line they
  // cover the first segment up to its budget and a short stub past the first bounce.
  eng::Vec2 a = points_[0];
  size_t next = 1;
  float gap = phase_ * kDotSpeed;
  float budget = kFirstSegmentBudget;
  size_t dot = 0;
  for (;;) {
    const eng::Vec2 b = points_[next];
    const float toB = a.distance(b);
    // The gap never goes below zero here, so passing this test means toB is above zero and the
    // division holds, even with coinciding corners.
    if (toB > gap) {
      a = a + (b - a) * (gap / toB);
      showDot(dot++, a);
      budget -= gap;
      gap = kDotSpacing;
      if (!(budget > 0) && !ignoreLength_) break;
      continue;
    }
    if (next + 1 >= points_.size()) break;
    budget -= toB;
    // The rest of the gap carries round the corner. With a gap of 30 and a first segment of 100, a
    // dot sits at 30, 70 units remain, and the next dot falls 10 past the corner.
    gap -= toB;
    a = b;
    ++next;
    // Past a corner at most 50 units of budget remain. In that example the dot at 10 leaves 40 and
    // the one at 90 uses it up, ending the line if the second segment is long enough.
    if (budget > kPastBounceBudget) {
      budget = kPastBounceBudget;
    } else if (!(budget > 0) && !ignoreLength_) {
      break;
    }
  }
}

}  // namespace game
