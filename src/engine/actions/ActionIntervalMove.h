#pragma once
// Moves along a path: straight (MoveBy / MoveTo), in hops (JumpBy / JumpTo) and along a
// cubic curve (BezierBy / BezierTo).
//
// These actions stack: each frame the node keeps whatever moved it since this action's
// last write (another move, a user setPosition), so two moves on one node add up. A move
// left alone ends exactly on its end point.

#include "engine/actions/Action.h"
#include "engine/actions/Lerp.h"
#include "engine/math/Vec2.h"

namespace eng {

// The shared part: where the node started, and the foreign motion picked up so far.
class PathAction : public ActionInterval {
 public:
  void startWithTarget(Node* target) override;

 protected:
  // Puts the node at `pathPoint` plus the motion others gave it meanwhile.
  void moveAlong(const Vec2& pathPoint);
  Vec2 start_;
  Vec2 last_;   // the position this action last set
  Vec2 drift_;  // the sum of what others changed in between
};

class MoveBy : public PathAction {
 public:
  static MoveBy* create(float duration, const Vec2& delta);
  bool init(float duration, const Vec2& delta);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  MoveBy* clone() const override { return create(duration_, delta_); }

 protected:
  Vec2 delta_;
  Vec2 end_;
};

class MoveTo : public MoveBy {
 public:
  static MoveTo* create(float duration, const Vec2& position);
  bool init(float duration, const Vec2& position);
  void startWithTarget(Node* target) override;
  MoveTo* clone() const override { return create(duration_, destination_); }

 private:
  Vec2 destination_;
};

// `jumps` hops of `height` on the way by `delta`.
class JumpBy : public PathAction {
 public:
  static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
  bool init(float duration, const Vec2& delta, float height, int jumps);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  JumpBy* clone() const override { return create(duration_, delta_, height_, jumps_); }

 protected:
  Vec2 delta_;
  Vec2 end_;
  float height_ = 0;
  int jumps_ = 1;
};

class JumpTo : public JumpBy {
 public:
  static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
  bool init(float duration, const Vec2& position, float height, int jumps);
  void startWithTarget(Node* target) override;
  JumpTo* clone() const override { return create(duration_, destination_, height_, jumps_); }

 private:
  Vec2 destination_;
};

// A cubic curve from the start through two control points to the end point.
struct BezierConfig {
  Vec2 controlPoint1;
  Vec2 controlPoint2;
  Vec2 endPosition;
};

// The points are relative to where the node starts.
class BezierBy : public PathAction {
 public:
  static BezierBy* create(float duration, const BezierConfig& config);
  bool init(float duration, const BezierConfig& config);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  BezierBy* clone() const override { return create(duration_, config_); }

 protected:
  BezierConfig config_;
  Vec2 p1_, p2_, p3_;  // the curve's points in the parent's space
};

// The points are in the parent's space.
class BezierTo : public BezierBy {
 public:
  static BezierTo* create(float duration, const BezierConfig& config);
  void startWithTarget(Node* target) override;
  BezierTo* clone() const override { return create(duration_, config_); }
};

}  // namespace eng
