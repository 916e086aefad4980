/*
 * Keeps one list of observers and calls the matching ones when a name is posted. Removal only
 * marks an entry, and compact() erases the marked ones once postDepth_ is back to zero. This lets
 * callbacks add, remove or post without shifting the indexes a running loop uses.
 */
#include "engine/notify/NotificationCenter.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace eng {

NotificationCenter& NotificationCenter::getInstance() {
  static NotificationCenter* center = new NotificationCenter();
  return *center;
}

void NotificationCenter::addObserver(const void* target, const std::string& name,
                                     NotificationCallback callback) {
  if (!callback) {
    ENG_LOGW("notify", "observer for \"%s\" has no callback; ignored", name.c_str());
    return;
  }
  for (const auto& o : observers_) {
    // A marked entry is no duplicate, so a target removed during a post can be added again at
    // once.
    if (!o->removed && o->target == target && o->name == name) return;
  }
  // Each observer has its own heap block, so a callback that adds observers can make the vector
  // grow without moving the function being run.
  observers_.push_back(
      std::make_unique<Observer>(Observer{target, name, std::move(callback), false}));
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
  for (const auto& o : observers_) {
    if (o->target == target && o->name == name) o->removed = true;
  }
  compact();
}

int NotificationCenter::removeAllObservers(const void* target) {
  int count = 0;
  for (const auto& o : observers_) {
    if (!o->removed && o->target == target) {
      o->removed = true;
      ++count;
    }
  }
  compact();
  return count;
}

void NotificationCenter::postNotification(const std::string& name, const Value& object) {
  // Keeps the depth right even when a callback throws.
  struct Depth {
    NotificationCenter& c;
    explicit Depth(NotificationCenter& center) : c(center) { ++c.postDepth_; }
    ~Depth() {
      // A nested post goes from 2 to 1 here and erases nothing; the outermost one does.
      if (--c.postDepth_ == 0) c.compact();
    }
  } depth(*this);

  // Observers added from here on sit past `count`; the list only grows during a post.
  const size_t count = observers_.size();
  for (size_t i = 0; i < count; ++i) {
    Observer* o = observers_[i].get();
    if (!o->removed && o->name == name) o->callback(object);
  }
}

// Marked entries stay in the list while a post runs, so its size would count too many.
size_t NotificationCenter::observerCount() const {
  return static_cast<size_t>(std::count_if(observers_.begin(), observers_.end(),
                                           [](const auto& o) { return !o->removed; }));
}

void NotificationCenter::compact() {
  if (postDepth_ > 0) return;
  std::erase_if(observers_, [](const auto& o) { return o->removed; });
}

}  // namespace eng
