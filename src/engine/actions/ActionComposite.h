#pragma once
// Actions made of actions: one after another, side by side, and repeated. Each carries
// the time its finished parts leave over into the next part, so a chain never drifts.

#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"

namespace eng {

// Runs its actions one after another.
class Sequence : public ActionInterval {
 public:
  // Null entries are skipped.
  static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
  static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
  bool init(const std::vector<FiniteTimeAction*>& actions);

  void startWithTarget(Node* target) override;
  void stop() override;
  bool isDone() const override { return current_ >= actions_.size(); }
  float step(float dt) override;
  void update(float t) override;
  Sequence* clone() const override;

 private:
  void finishCurrent(bool runToEnd);
  RefVector<FiniteTimeAction> actions_;
  std::vector<float> starts_;
  size_t current_ = 0;
  bool currentStarted_ = false;
};

// Runs its actions at the same time; it lasts as long as the longest.
class Spawn : public ActionInterval {
 public:
  static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
  static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
  bool init(const std::vector<FiniteTimeAction*>& actions);

  void startWithTarget(Node* target) override;
  void stop() override;
  bool isDone() const override;
  float step(float dt) override;
  void update(float t) override;
  Spawn* clone() const override;

 private:
  RefVector<FiniteTimeAction> actions_;
  std::vector<bool> done_;
};

// Runs an action `times` times.
class Repeat : public ActionInterval {
 public:
  static Repeat* create(FiniteTimeAction* action, unsigned times);
  bool init(FiniteTimeAction* action, unsigned times);

  void startWithTarget(Node* target) override;
  void stop() override;
  bool isDone() const override { return count_ >= times_; }
  float step(float dt) override;
  void update(float t) override;
  Repeat* clone() const override;
  FiniteTimeAction* getInnerAction() const { return inner_.get(); }

 private:
  RefPtr<FiniteTimeAction> inner_;
  unsigned times_ = 1;
  unsigned count_ = 0;
};

// Runs an action again and again until stopped.
class RepeatForever : public ActionInterval {
 public:
  static RepeatForever* create(FiniteTimeAction* action);
  bool init(FiniteTimeAction* action);

  void startWithTarget(Node* target) override;
  void stop() override;
  bool isDone() const override { return false; }
  float step(float dt) override;
  RepeatForever* clone() const override;
  FiniteTimeAction* getInnerAction() const { return inner_.get(); }

 private:
  RefPtr<FiniteTimeAction> inner_;
};

}  // namespace eng
