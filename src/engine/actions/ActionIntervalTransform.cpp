/*
 * Scales and rotates a node by blending from values captured in startWithTarget. ScaleTo and
 * RotateTo write the blended value outright, so changes made by others during the run are
 * overwritten. ScaleBy and RotateBy first add the difference between the node's value and their
 * last write to a drift, then write the blend plus that drift, which lets several of them run on
 * one node.
 */
#include "engine/actions/ActionIntervalTransform.h"

#include <cmath>

#include "engine/actions/Lerp.h"
#include "engine/scene/Node.h"

namespace eng {

// --- ScaleTo / ScaleBy -----------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) {
  return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
  return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
  endX_ = scaleX;
  endY_ = scaleY;
  return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
  if (!target_) return;
  target_->setScaleX(lerpExact(startX_, endX_, t));
  target_->setScaleY(lerpExact(startY_, endY_, t));
}

ScaleBy* ScaleBy::create(float duration, float scale) {
  return create(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
  return createAutoreleased<ScaleBy>(duration, scaleX, scaleY);
}

bool ScaleBy::init(float duration, float scaleX, float scaleY) {
  byX_ = scaleX;
  byY_ = scaleY;
  return initWithDuration(duration);
}

void ScaleBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = lastX_ = target->getScaleX();
  startY_ = lastY_ = target->getScaleY();
  // The factor applies to the scale at start: 2 with a factor of 1.5 ends at 3, and a factor of 1
  // leaves the axis as it is.
  endX_ = startX_ * byX_;
  endY_ = startY_ * byY_;
  driftX_ = driftY_ = 0;
}

void ScaleBy::update(float t) {
  if (!target_) return;
  // Foreign changes are added, not multiplied: if another action raises the scale by 0.5 during a
  // run from 2 to 3, this one ends at 3.5.
  driftX_ += target_->getScaleX() - lastX_;
  driftY_ += target_->getScaleY() - lastY_;
  lastX_ = lerpExact(startX_, endX_, t) + driftX_;
  lastY_ = lerpExact(startY_, endY_, t) + driftY_;
  target_->setScaleX(lastX_);
  target_->setScaleY(lastY_);
}

// --- RotateBy / RotateTo ---------------------------------------------------------------

RotateBy* RotateBy::create(float duration, float deltaDegrees) {
  return createAutoreleased<RotateBy>(duration, deltaDegrees);
}

bool RotateBy::init(float duration, float deltaDegrees) {
  delta_ = deltaDegrees;
  return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = last_ = target->getRotation();
  // The delta is not reduced to one turn, so 720 spins the node twice.
  end_ = start_ + delta_;
  drift_ = 0;
}

void RotateBy::update(float t) {
  if (!target_) return;
  // Must be read before last_ is overwritten, since it measures what happened since the previous
  // write.
  drift_ += target_->getRotation() - last_;
  last_ = lerpExact(start_, end_, t) + drift_;
  target_->setRotation(last_);
}

RotateTo* RotateTo::create(float duration, float degrees) {
  return createAutoreleased<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees) {
  destination_ = degrees;
  return initWithDuration(duration);
}

float RotateTo::shortestTurn(float from, float to) {
  // fmod drops whole turns first, so one correction of 360 is enough afterwards. From 350 to 10
  // the difference is -340, which becomes 20; from 10 to 350 it is 340, which becomes -20. Exactly
  // 180 or -180 is kept, so a half turn goes the way the difference points.
  float diff = std::fmod(to - from, 360.0f);  // (-360, 360)
  if (diff > 180) diff -= 360;
  if (diff < -180) diff += 360;
  return diff;
}

void RotateTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
  // Fixed once at the start; later changes to the node's rotation do not alter the chosen
  // direction.
  diff_ = shortestTurn(start_, destination_);
}

void RotateTo::update(float t) {
  if (!target_) return;
  // start + diff is the destination give or take whole turns; at the end use the
  // destination itself so the node's angle reads as asked.
  target_->setRotation(t == 1 ? destination_ : start_ + diff_ * t);
}

}  // namespace eng
