#pragma once
// Actions change a node over time. The manager advances each running action with
// `step(dt)`, which hands back the time left over once the action has finished, so that
// sequences and repeats carry the remainder into the next action and never drift.

#include "engine/base/Ref.h"

namespace eng {

class Node;

class Action : public Ref {
 public:
  static constexpr int kInvalidTag = -1;

  // Called when the action starts on `target` (again for every repeat).
  virtual void startWithTarget(Node* target);
  // Called when the action finishes or is stopped.
  virtual void stop();
  virtual bool isDone() const = 0;
  // Advances by dt seconds; returns the part of dt not used because the action finished
  // (0 while it is still running).
  virtual float step(float dt) = 0;
  // Sets the action to progress t (0 start, 1 end; eases may pass values outside).
  virtual void update(float t) { (void)t; }
  // A fresh copy, not started.
  virtual Action* clone() const = 0;

  Node* getTarget() const { return target_; }
  Node* getOriginalTarget() const { return originalTarget_; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  Action() = default;
  Node* target_ = nullptr;  // not retained: the action manager keeps the target alive
  Node* originalTarget_ = nullptr;
  int tag_ = kInvalidTag;
};

// An action with a known duration.
class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return duration_; }
  void setDuration(float d) { duration_ = d; }

 protected:
  float duration_ = 0;
};

// An action that runs over `duration` seconds, updated with its progress.
class ActionInterval : public FiniteTimeAction {
 public:
  // Time within which an action counts as finished, so that frame times summed in
  // single precision end a 0.3 s action on frame 18 at 60 frames per second.
  static constexpr float kTimeEpsilon = 1e-5f;

  bool initWithDuration(float duration);
  void startWithTarget(Node* target) override;
  bool isDone() const override { return elapsed_ + kTimeEpsilon >= duration_; }
  float step(float dt) override;
  float getElapsed() const { return elapsed_; }

 protected:
  float elapsed_ = 0;
};

// An action that happens at once: `update(1)` on its first step, using none of dt.
class ActionInstant : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  bool isDone() const override { return done_; }
  float step(float dt) override;

 protected:
  bool done_ = false;
};

}  // namespace eng
