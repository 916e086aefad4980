/*
 * Keeps time for actions: an interval turns summed frame time into progress and returns what it
 * did not need, while an instant updates once and returns all of dt.
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace eng {

void Action::startWithTarget(Node* target) {
  originalTarget_ = target_ = target;
}

void Action::stop() {
  target_ = nullptr;
}

bool ActionInterval::initWithDuration(float duration) {
  // A zero duration would divide by zero; such an action finishes on its first step.
  duration_ = std::max(duration, 0.f);
  elapsed_ = 0;
  return true;
}

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  elapsed_ = 0;
}

float ActionInterval::step(float dt) {
  elapsed_ += dt;
  // The qualified call keeps to the time test even where a subclass overrides isDone.
  if (ActionInterval::isDone()) {
    update(1);
    // At 0.35 s of a 0.3 s action, 0.05 s goes back; the max covers an end reached within the
    // epsilon, where the difference is negative.
    return std::max(0.f, elapsed_ - duration_);
  }
  update(duration_ > 0 ? std::clamp(elapsed_ / duration_, 0.f, 1.f) : 1.f);
  return 0;
}

void ActionInstant::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  done_ = false;
}

float ActionInstant::step(float dt) {
  if (!done_) {
    done_ = true;
    update(1);
  }
  return dt;
}

}  // namespace eng
