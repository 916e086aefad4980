/*
 * Drives per-frame updates and keyed timers for opaque target pointers. Each frame runs posted
 * functions first, then updates by priority, then timers. While callbacks run, updating_ is set:
 * new updates wait in pendingUpdates_, new timers are flagged, and removals just mark entries, so
 * the lists being walked keep their positions. The end of the frame merges the pending updates and
 * compacts. Pause state is held per target and shared by its update and all its timers.
 */
#include "engine/sched/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace eng {
namespace {
// One mutex serves every Scheduler and guards nextFrame_ alone; the other members are used without
// a lock.
std::mutex& nextFrameMutex() {
  static std::mutex m;
  return m;
}
}  // namespace

// Counts one user per live update or timer. The paused argument counts for the first user alone;
// later ones join the target's current state.
void Scheduler::retainTarget(void* target, bool paused) {
  auto [it, inserted] = targets_.try_emplace(target);
  if (inserted) it->second.paused = paused;
  ++it->second.users;
}

void Scheduler::releaseTarget(void* target) {
  auto it = targets_.find(target);
  // When the last user goes, the pause flag goes too, so the next schedule call sets it afresh.
  if (it != targets_.end() && --it->second.users <= 0) targets_.erase(it);
}

bool Scheduler::pausedTarget(void* target) const {
  auto it = targets_.find(target);
  return it != targets_.end() && it->second.paused;
}

void Scheduler::scheduleUpdate(void* target, int priority, bool paused, UpdateCallback callback) {
  // Pending entries are checked as well, so scheduling twice within one frame still leaves a
  // single update. A removed entry does not count, which lets a callback unschedule and reschedule
  // its target.
  auto live = [&](const UpdateEntry& e) { return e.target == target && !e.removed; };
  if (std::any_of(updates_.begin(), updates_.end(), live) ||
      std::any_of(pendingUpdates_.begin(), pendingUpdates_.end(), live))
    return;
  retainTarget(target, paused);
  UpdateEntry entry{target, priority, nextOrder_++, std::move(callback)};
  if (updating_) {
    pendingUpdates_.push_back(std::move(entry));
  } else {
    // upper_bound places the entry after those of equal priority: adding 0 to priorities 0, 0, 5
    // puts it third, which keeps ties in scheduling order.
    auto pos = std::upper_bound(
        updates_.begin(), updates_.end(), entry,
        [](const UpdateEntry& a, const UpdateEntry& b) { return a.priority < b.priority; });
    updates_.insert(pos, std::move(entry));
  }
}

void Scheduler::unscheduleUpdate(void* target) {
  for (auto* list : {&updates_, &pendingUpdates_}) {
    for (auto& e : *list) {
      if (e.target == target && !e.removed) {
        e.removed = true;
        dirty_ = true;
        // Released at marking time, not in compact. The removed flag keeps a second unschedule
        // from releasing the same entry twice.
        releaseTarget(target);
      }
    }
  }
  if (!updating_) compact();
}

void Scheduler::schedule(UpdateCallback callback, void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
  for (auto& t : timers_) {
    if (t->target == target && t->key == key && !t->removed) {
      // A live timer keeps its elapsed time, delay and count of calls made; the delay and paused
      // arguments are ignored here.
      t->interval = std::max(0.f, interval);
      t->repeat = repeat;
      t->callback = std::move(callback);
      return;
    }
  }
  retainTarget(target, paused);
  auto t = std::make_unique<Timer>(Timer{target, key, std::move(callback), std::max(0.f, interval),
                                         repeat, std::max(0.f, delay)});
  // With no delay the first call comes after one full interval; with a delay, it comes when the
  // delay ends.
  t->delayDone = t->delay <= 0;
  t->addedThisFrame = updating_;
  timers_.push_back(std::move(t));
}

void Scheduler::unschedule(const std::string& key, void* target) {
  for (auto& t : timers_) {
    if (t->target == target && t->key == key && !t->removed) {
      t->removed = true;
      dirty_ = true;
      releaseTarget(target);
    }
  }
  if (!updating_) compact();
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
  return std::any_of(timers_.begin(), timers_.end(), [&](const std::unique_ptr<Timer>& t) {
    return t->target == target && t->key == key && !t->removed;
  });
}

void Scheduler::unscheduleAllForTarget(void* target) {
  unscheduleUpdate(target);
  for (auto& t : timers_) {
    if (t->target == target && !t->removed) {
      t->removed = true;
      dirty_ = true;
      releaseTarget(target);
    }
  }
  if (!updating_) compact();
}

void Scheduler::pauseTarget(void* target) {
  // Affects targets that have scheduled work; for others nothing is remembered.
  auto it = targets_.find(target);
  if (it != targets_.end()) it->second.paused = true;
}

void Scheduler::resumeTarget(void* target) {
  auto it = targets_.find(target);
  if (it != targets_.end()) it->second.paused = false;
}

bool Scheduler::isTargetPaused(void* target) const {
  return pausedTarget(target);
}

void Scheduler::performInNextFrame(std::function<void()> fn) {
  std::lock_guard lock(nextFrameMutex());
  nextFrame_.push_back(std::move(fn));
}

void Scheduler::runTimer(Timer& t, float dt) {
  t.elapsed += dt;
  if (!t.delayDone) {
    if (t.elapsed < t.delay) return;
    // Time past the delay counts towards the first interval: a delay of 1 reached at 1.2 leaves
    // 0.2.
    t.elapsed -= t.delay;
    t.delayDone = true;
    ++t.timesFired;
    UpdateCallback cb = t.callback;  // the timer may be rescheduled while it runs
    cb(t.delay);
    // The callback may have unscheduled its own timer, which already released the target; going on
    // could release it again.
    if (t.removed) return;
    // The delayed call counts too, so a repeat of 2 ends after three calls.
    if (t.repeat != kRepeatForever && t.timesFired > t.repeat) {
      t.removed = dirty_ = true;
      releaseTarget(t.target);
    }
    return;
  }
  if (t.elapsed < t.interval) return;
  // One call per frame; the time beyond the interval carries over so the rhythm holds.
  float passed = t.interval > 0 ? t.interval : t.elapsed;
  t.elapsed -= passed;
  // Whole intervals missed in a long frame are dropped. With interval 0.5 and elapsed 1.7, the
  // callback gets 0.5, 1.2 remains, and fmod cuts that to 0.2.
  if (t.interval > 0 && t.elapsed >= t.interval) t.elapsed = std::fmod(t.elapsed, t.interval);
  ++t.timesFired;
  UpdateCallback cb = t.callback;
  cb(passed);
  if (t.removed) return;
  if (t.repeat != kRepeatForever && t.timesFired > t.repeat) {
    t.removed = dirty_ = true;
    releaseTarget(t.target);
  }
}

void Scheduler::update(float dt) {
  std::vector<std::function<void()>> posted;
  {
    std::lock_guard lock(nextFrameMutex());
    // Swapping out the list lets the functions run without the lock, so one may post another,
    // which then waits for the next frame. They run before updating_ is set, so work they schedule
    // can run in this same frame.
    posted.swap(nextFrame_);
  }
  for (auto& fn : posted) fn();

  dt *= timeScale_;
  updating_ = true;
  for (size_t i = 0; i < updates_.size(); ++i) {
    UpdateEntry& e = updates_[i];
    // Checked just before each call, so a callback that removes or pauses a later target takes
    // effect at once.
    if (e.removed || pausedTarget(e.target)) continue;
    UpdateCallback cb = e.callback;  // the entry may be removed while it runs
    cb(dt);
  }
  const size_t timerCount = timers_.size();
  for (size_t i = 0; i < timerCount; ++i) {
    Timer& t = *timers_[i];  // stable: timers live on the heap while the list grows
    if (t.removed || t.addedThisFrame || pausedTarget(t.target)) continue;
    runTimer(t, dt);
  }
  updating_ = false;
  for (auto& t : timers_) t->addedThisFrame = false;
  // Entries cancelled while pending are merged as well; their removal set dirty_, so compact drops
  // them.
  for (auto& e : pendingUpdates_) {
    auto pos = std::upper_bound(
        updates_.begin(), updates_.end(), e,
        [](const UpdateEntry& a, const UpdateEntry& b) { return a.priority < b.priority; });
    updates_.insert(pos, std::move(e));
  }
  pendingUpdates_.clear();
  compact();
}

// Erasing shifts positions, so callers run this when updating_ is false.
void Scheduler::compact() {
  if (!dirty_) return;
  updates_.erase(std::remove_if(updates_.begin(), updates_.end(),
                                [](const UpdateEntry& e) { return e.removed; }),
                 updates_.end());
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                               [](const std::unique_ptr<Timer>& t) { return t->removed; }),
                timers_.end());
  dirty_ = false;
}

}  // namespace eng
