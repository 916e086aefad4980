#pragma once
// The scheduler: per-frame updates ordered by priority, and timed callbacks with an
// interval, a repeat count and a first delay. Work scheduled for a target is paused and
// resumed with it (a node pauses its work when it leaves the running scene).

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

using UpdateCallback = std::function<void(float dt)>;

class Scheduler {
 public:
  // Repeat count meaning "until unscheduled".
  static constexpr unsigned kRepeatForever = std::numeric_limits<unsigned>::max() - 1;
  // Priority of system updates (the action manager) that run before every other update.
  static constexpr int kPrioritySystem = std::numeric_limits<int>::min();

  Scheduler() = default;
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Calls `callback` every frame; lower priorities first, ties in order of scheduling.
  // Scheduling a target's update again changes nothing until it is unscheduled.
  void scheduleUpdate(void* target, int priority, bool paused, UpdateCallback callback);
  void unscheduleUpdate(void* target);

  // Calls `callback` after `delay`, then every `interval` seconds, `repeat` more times
  // (kRepeatForever: until unscheduled). Rescheduling a key of a target replaces its timing.
  void schedule(UpdateCallback callback, void* target, float interval, unsigned repeat, float delay,
                bool paused, const std::string& key);
  void unschedule(const std::string& key, void* target);
  bool isScheduled(const std::string& key, void* target) const;
  void unscheduleAllForTarget(void* target);

  void pauseTarget(void* target);
  void resumeTarget(void* target);
  bool isTargetPaused(void* target) const;

  // Runs one frame: updates by priority, then timers. Work removed during the frame is
  // dropped at the end of it; work added during the frame first runs next frame.
  void update(float dt);

  void setTimeScale(float scale) { timeScale_ = scale; }
  float getTimeScale() const { return timeScale_; }

  // Functions to run on the main thread at the start of the next frame (posted from any thread).
  void performInNextFrame(std::function<void()> fn);

 private:
  struct UpdateEntry {
    void* target;
    int priority;
    uint64_t order;
    UpdateCallback callback;
    bool removed = false;
  };
  struct Timer {
    void* target;
    std::string key;
    UpdateCallback callback;
    float interval;
    unsigned repeat;
    float delay;
    float elapsed = 0;
    unsigned timesFired = 0;
    bool delayDone = false;
    bool removed = false;
    bool addedThisFrame = false;
  };
  struct TargetState {
    bool paused = false;
    int users = 0;
  };

  void retainTarget(void* target, bool paused);
  void releaseTarget(void* target);
  bool pausedTarget(void* target) const;
  void runTimer(Timer& t, float dt);
  void compact();

  std::vector<UpdateEntry> updates_;
  std::vector<UpdateEntry> pendingUpdates_;
  std::vector<std::unique_ptr<Timer>> timers_;
  std::unordered_map<void*, TargetState> targets_;
  std::vector<std::function<void()>> nextFrame_;
  uint64_t nextOrder_ = 0;
  float timeScale_ = 1.0f;
  bool updating_ = false;
  bool dirty_ = false;
};

}  // namespace eng
