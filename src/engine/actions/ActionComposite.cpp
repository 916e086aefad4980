/*
 * Combines actions into chains, groups and loops that are themselves actions, so they nest. Each
 * can be driven in two ways: step feeds real time to the parts and passes on what they leave over,
 * while update places the parts by overall progress, as when an ease wraps the whole. Any part may
 * stop the composite while it runs, which clears target_, so the loops test target_ after running
 * a part and leave if it is null. Every part that was started is due one stop, and the indexes,
 * flags and counters record which parts still need it.
 */
#include "engine/actions/ActionComposite.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
// Bound on the repeats of zero-length work within one step, so it cannot hang a frame.
constexpr int kMaxLoopsPerStep = 10000;
}  // namespace

// --- Sequence --------------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
  return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
  return createAutoreleased<Sequence>(actions);
}

// starts_ runs parallel to actions_ and holds the time at which each part begins: durations 0.25,
// 0 and 0.25 give starts 0, 0.25 and 0.25 and a total of 0.5. Null entries are left out of both,
// so the indexes stay in line.
bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
  float total = 0;
  for (FiniteTimeAction* a : actions) {
    if (!a) continue;
    starts_.push_back(total);
    actions_.pushBack(a);
    total += a->getDuration();
  }
  return initWithDuration(total);
}

void Sequence::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  current_ = 0;
  currentStarted_ = false;
}

void Sequence::stop() {
  // Only the part under way needs stopping; earlier ones were stopped by finishCurrent and later
  // ones have not started.
  if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
  currentStarted_ = false;
  ActionInterval::stop();
}

void Sequence::finishCurrent(bool runToEnd) {
  FiniteTimeAction* a = actions_[current_];
  // A part that a large jump in progress skips over is still started, so that its update(1) has a
  // target and fresh state to work from.
  if (!currentStarted_) a->startWithTarget(target_);
  if (runToEnd) a->update(1);
  a->stop();
  ++current_;
  currentStarted_ = false;
}

float Sequence::step(float dt) {
  elapsed_ += dt;
  while (current_ < actions_.size()) {
    FiniteTimeAction* a = actions_[current_];
    if (!currentStarted_) {
      a->startWithTarget(target_);
      currentStarted_ = true;
    }
    // If a part needs 0.04 s of a 0.1 s step, it returns 0.06 s, which the next part gets in the
    // same frame. Instant parts return dt whole and so take no time.
    dt = a->step(dt);
    if (!target_) return 0;  // stopped by what the part did
    if (!a->isDone()) return 0;
    finishCurrent(false);
  }
  return dt;
}

void Sequence::update(float t) {
  if (actions_.empty()) return;
  float time = t * duration_;
  // Picks the last part whose start is not after time. With starts 0, 0.25 and 0.25 and a total of
  // 0.5, t = 0.5 gives time 0.25 and index 2, and the loop below then finishes parts 0 and 1 in
  // order, so the zero-length part is not lost. A negative time stays on part 0.
  size_t index = 0;
  for (size_t i = 0; i < starts_.size(); ++i)
    if (starts_[i] <= time) index = i;
  if (current_ >= actions_.size()) {
    if (time >= duration_) return;  // already at the end
    current_ = index;               // an ease swung back from the end
    currentStarted_ = false;
  } else if (index < current_) {  // an ease swung back into an earlier part: restart there
    if (currentStarted_) actions_[current_]->stop();
    current_ = index;
    currentStarted_ = false;
  }
  while (current_ < index) {
    finishCurrent(true);
    if (!target_) return;
  }
  FiniteTimeAction* a = actions_[current_];
  if (!currentStarted_) {
    a->startWithTarget(target_);
    currentStarted_ = true;
  }
  float d = a->getDuration();
  // The progress is not clamped, so an overshoot past 1 reaches the last part and one below 0 the
  // first. A timed last part stays started even at 1, and is ended by stop.
  a->update(d > 0 ? (time - starts_[current_]) / d : 1.f);
  if (d <= 0 && target_) finishCurrent(false);  // instant parts happen once
}

Sequence* Sequence::clone() const {
  std::vector<FiniteTimeAction*> copies;
  // The parts are cloned rather than shared, because each keeps its own target and elapsed time.
  for (FiniteTimeAction* a : actions_) copies.push_back(static_cast<FiniteTimeAction*>(a->clone()));
  return create(copies);
}

// --- Spawn -----------------------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
  return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
  return createAutoreleased<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
  float longest = 0;
  for (FiniteTimeAction* a : actions) {
    if (!a) continue;
    actions_.pushBack(a);
    longest = std::max(longest, a->getDuration());
  }
  done_.assign(actions_.size(), false);
  return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  done_.assign(actions_.size(), false);
  for (FiniteTimeAction* a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
  // Parts marked done were already stopped in step and must not be stopped again.
  for (size_t i = 0; i < actions_.size(); ++i)
    if (!done_[i]) actions_[i]->stop();
  ActionInterval::stop();
}

bool Spawn::isDone() const {
  // A spawn with no parts is done at once, and step then returns all of dt.
  return std::all_of(done_.begin(), done_.end(), [](bool d) { return d; });
}

float Spawn::step(float dt) {
  elapsed_ += dt;
  // Starts again from dt on each step, so only parts ending in this step count. With 0.1 s and
  // 0.04 s to go and a dt of 0.12, they leave 0.02 and 0.08, and the spawn returns 0.02.
  float leftover = dt;
  for (size_t i = 0; i < actions_.size(); ++i) {
    if (done_[i]) continue;
    float left = actions_[i]->step(dt);
    if (!target_) return 0;
    if (actions_[i]->isDone()) {
      actions_[i]->stop();
      done_[i] = true;
      leftover = std::min(leftover, left);  // the part that ends last leaves the least
    }
  }
  return isDone() ? leftover : 0;
}

void Spawn::update(float t) {
  float time = t * duration_;
  for (size_t i = 0; i < actions_.size(); ++i) {
    if (done_[i]) continue;
    // In a 1 s spawn, a 0.5 s part is halfway at t = 0.25 and stays at 1 from t = 0.5 on.
    float d = actions_[i]->getDuration();
    // The longest part follows the progress as it is (eases may overshoot); shorter
    // parts stay at their end once they reach it.
    actions_[i]->update(d >= duration_ ? t : d > 0 ? std::min(time / d, 1.f) : 1.f);
    if (!target_) return;
  }
}

Spawn* Spawn::clone() const {
  std::vector<FiniteTimeAction*> copies;
  for (FiniteTimeAction* a : actions_) copies.push_back(static_cast<FiniteTimeAction*>(a->clone()));
  return create(copies);
}

// --- Repeat ----------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
  return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
  if (!action) return false;
  inner_ = action;
  times_ = times;
  return initWithDuration(action->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  count_ = 0;
  if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
  // After the last repeat the inner action has already been stopped.
  if (count_ < times_) inner_->stop();
  ActionInterval::stop();
}

float Repeat::step(float dt) {
  elapsed_ += dt;
  // Zero-length work beyond the bound waits for the next frame: 25000 such repeats take three
  // steps, of 10000, 10000 and 5000.
  for (int loop = 0; loop < kMaxLoopsPerStep && count_ < times_; ++loop) {
    float left = inner_->step(dt);
    if (!target_) return 0;
    if (!inner_->isDone()) return 0;
    inner_->stop();
    if (++count_ >= times_) return left;
    inner_->startWithTarget(target_);
    dt = left;
    // With no time left, a timed inner action waits for the next frame, while a zero-length one
    // goes on to its next repeat now.
    if (dt <= 0 && inner_->getDuration() > 0) return 0;
  }
  return count_ >= times_ ? dt : 0;
}

void Repeat::update(float t) {
  if (times_ == 0) return;
  float time = t * static_cast<float>(times_);
  // For 3 repeats, t = 0.5 gives time 1.5: one whole repeat is finished and the next gets 0.5. The
  // clamp keeps an overshooting ease from asking for fewer than 0 or more than times_ repeats.
  unsigned whole = static_cast<unsigned>(std::clamp(std::floor(time), 0.f, float(times_)));
  while (count_ < whole) {
    inner_->update(1);
    inner_->stop();
    if (++count_ < times_) inner_->startWithTarget(target_);
    if (!target_) return;
  }
  if (count_ < times_) inner_->update(time - static_cast<float>(count_));
}

Repeat* Repeat::clone() const {
  return create(static_cast<FiniteTimeAction*>(inner_->clone()), times_);
}

// --- RepeatForever ---------------------------------------------------------------------

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
  return createAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(FiniteTimeAction* action) {
  if (!action) return false;
  inner_ = action;
  // The duration is that of a single round, although isDone never turns true.
  return initWithDuration(action->getDuration());
}

void RepeatForever::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  inner_->startWithTarget(target);
}

void RepeatForever::stop() {
  inner_->stop();
  ActionInterval::stop();
}

float RepeatForever::step(float dt) {
  elapsed_ += dt;
  for (int loop = 0; loop < kMaxLoopsPerStep; ++loop) {
    float left = inner_->step(dt);
    if (!target_ || !inner_->isDone()) return 0;
    inner_->stop();
    // Restarting right away leaves the inner action running between frames, which is why stop can
    // end it without a check.
    inner_->startWithTarget(target_);
    // Zero-length work runs once a frame; timed work carries the remainder on.
    if (inner_->getDuration() <= 0 || left <= 0) return 0;
    dt = left;
  }
  return 0;
}

RepeatForever* RepeatForever::clone() const {
  return create(static_cast<FiniteTimeAction*>(inner_->clone()));
}

}  // namespace eng
