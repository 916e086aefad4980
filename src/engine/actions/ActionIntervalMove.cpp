/*
 * Moves a node by computing a point on a path from t and handing it to moveAlong, which adds the
 * motion that came from elsewhere. Every startWithTarget first runs PathAction's, which records
 * the start position and clears the drift, and then derives the end or control points from it. The
 * "To" variants reuse the update of their "By" base and differ only in how those points are set.
 */
#include "engine/actions/ActionIntervalMove.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace eng {

void PathAction::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  // last_ must equal the current position here, or the first moveAlong would count the gap between
  // them as foreign motion.
  start_ = last_ = target->getPosition();
  drift_ = {};
}

void PathAction::moveAlong(const Vec2& pathPoint) {
  if (!target_) return;
  // If this action last wrote x = 10 and something pushed the node to 15, drift grows by 5; a path
  // point of 20 then puts the node at 25. Without interference the drift stays zero and the node
  // follows the path itself.
  drift_ += target_->getPosition() - last_;
  last_ = pathPoint + drift_;
  target_->setPosition(last_);
}

// --- MoveBy / MoveTo -------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
  return createAutoreleased<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta) {
  delta_ = delta;
  return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
  PathAction::startWithTarget(target);
  end_ = start_ + delta_;
}

void MoveBy::update(float t) {
  moveAlong(lerpExact(start_, end_, t));
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
  return createAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
  destination_ = position;
  return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
  // Skips MoveBy's version, which would derive the end from delta_. Here the end is fixed and
  // delta_ follows from it.
  PathAction::startWithTarget(target);
  end_ = destination_;
  delta_ = end_ - start_;
}

// --- JumpBy / JumpTo -------------------------------------------------------------------

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
  return createAutoreleased<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
  delta_ = delta;
  height_ = height;
  // A negative count becomes 0, which makes frac 0 in update and leaves a straight move without
  // lift.
  jumps_ = std::max(jumps, 0);
  return initWithDuration(duration);
}

void JumpBy::startWithTarget(Node* target) {
  PathAction::startWithTarget(target);
  end_ = start_ + delta_;
}

void JumpBy::update(float t) {
  // Each hop is a parabola over its share of the time; whole hops end on the ground.
  float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
  // The factor 4 makes the peak equal height_, since 0.5 * 0.5 * 4 is 1. With two jumps, t = 0.25
  // gives frac 0.5 and the full height, while t = 0.5 and t = 1 give frac 0 and no lift.
  float lift = height_ * 4 * frac * (1 - frac);
  moveAlong(lerpExact(start_, end_, t) + Vec2(0, lift));
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
  return createAutoreleased<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::init(float duration, const Vec2& position, float height, int jumps) {
  destination_ = position;
  // The delta depends on where the node will be, so it stays zero until startWithTarget fills it
  // in.
  return JumpBy::init(duration, {}, height, jumps);
}

void JumpTo::startWithTarget(Node* target) {
  PathAction::startWithTarget(target);
  end_ = destination_;
  delta_ = end_ - start_;
}

// --- BezierBy / BezierTo ---------------------------------------------------------------

namespace {
// Exactly p0 at t = 0 and p3 at t = 1.
float cubic(float p0, float p1, float p2, float p3, float t) {
  // The four weights add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
  float u = 1 - t;
  return u * u * u * p0 + 3 * t * u * u * p1 + 3 * t * t * u * p2 + t * t * t * p3;
}
}  // namespace

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
  return createAutoreleased<BezierBy>(duration, config);
}

bool BezierBy::init(float duration, const BezierConfig& config) {
  config_ = config;
  return initWithDuration(duration);
}

void BezierBy::startWithTarget(Node* target) {
  PathAction::startWithTarget(target);
  // The offsets are resolved into separate fields, leaving config_ as given so that clone and a
  // later start still work from relative points.
  p1_ = start_ + config_.controlPoint1;
  p2_ = start_ + config_.controlPoint2;
  p3_ = start_ + config_.endPosition;
}

void BezierBy::update(float t) {
  moveAlong({cubic(start_.x, p1_.x, p2_.x, p3_.x, t), cubic(start_.y, p1_.y, p2_.y, p3_.y, t)});
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
  return createAutoreleased<BezierTo>(duration, config);
}

void BezierTo::startWithTarget(Node* target) {
  PathAction::startWithTarget(target);
  // The points are used as they are, so the curve begins at start_ only because the inherited
  // update passes that as its first point.
  p1_ = config_.controlPoint1;
  p2_ = config_.controlPoint2;
  p3_ = config_.endPosition;
}

}  // namespace eng
