#pragma once
// Scaling and turning over time. Rotations are in degrees, clockwise positive.
// The "By" actions stack like the moves: what others change meanwhile is kept.

#include "engine/actions/Action.h"

namespace eng {

class ScaleTo : public ActionInterval {
 public:
  static ScaleTo* create(float duration, float scale);
  static ScaleTo* create(float duration, float scaleX, float scaleY);
  bool init(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  ScaleTo* clone() const override { return create(duration_, endX_, endY_); }

 protected:
  float startX_ = 1, startY_ = 1;
  float endX_ = 1, endY_ = 1;
};

// Multiplies the scale the node has when the action starts.
class ScaleBy : public ActionInterval {
 public:
  static ScaleBy* create(float duration, float scale);
  static ScaleBy* create(float duration, float scaleX, float scaleY);
  bool init(float duration, float scaleX, float scaleY);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  ScaleBy* clone() const override { return create(duration_, byX_, byY_); }

 private:
  float byX_ = 1, byY_ = 1;
  float startX_ = 1, startY_ = 1;
  float endX_ = 1, endY_ = 1;
  float lastX_ = 1, lastY_ = 1;
  float driftX_ = 0, driftY_ = 0;
};

class RotateBy : public ActionInterval {
 public:
  static RotateBy* create(float duration, float deltaDegrees);
  bool init(float duration, float deltaDegrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  RotateBy* clone() const override { return create(duration_, delta_); }

 private:
  float delta_ = 0;
  float start_ = 0, end_ = 0;
  float last_ = 0, drift_ = 0;
};

// Turns the shortest way round (at most half a turn) and ends on exactly the given angle.
class RotateTo : public ActionInterval {
 public:
  static RotateTo* create(float duration, float degrees);
  bool init(float duration, float degrees);
  void startWithTarget(Node* target) override;
  void update(float t) override;
  RotateTo* clone() const override { return create(duration_, destination_); }
  // The turn from `from` to `to` reduced to [-180, 180] degrees.
  static float shortestTurn(float from, float to);

 private:
  float destination_ = 0;
  float start_ = 0, diff_ = 0;
};

}  // namespace eng
