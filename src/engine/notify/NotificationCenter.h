#pragma once
// The notification centre: observers register for a name and are called with the
// posted object, in the order they were added. Delivery stays correct when an observer
// adds or removes observers (itself included) or posts again while a post is delivered:
// a removed observer is not called afterwards, and one added during a post waits for the
// next post. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Value.h"

namespace eng {

using NotificationCallback = std::function<void(const Value& object)>;

class NotificationCenter {
 public:
  static NotificationCenter& getInstance();

  // `target` identifies the observer for removal; it is not retained. Adding the same
  // target for the same name again is ignored, so a callback never runs twice per post.
  void addObserver(const void* target, const std::string& name, NotificationCallback callback);
  void removeObserver(const void* target, const std::string& name);
  // Removes every observation of `target`; returns how many were removed.
  int removeAllObservers(const void* target);
  void postNotification(const std::string& name, const Value& object = Value());

  size_t observerCount() const;

 private:
  struct Observer {
    const void* target;
    std::string name;
    NotificationCallback callback;
    bool removed = false;
  };
  NotificationCenter() = default;
  // Frees removed observers; only while no post is running, since a running post may
  // still be inside one of their callbacks.
  void compact();

  std::vector<std::unique_ptr<Observer>> observers_;
  int postDepth_ = 0;
};

}  // namespace eng
