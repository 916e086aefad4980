#pragma once
// The notification centre: observers register for a name and are called with the
// posted object. Delivery stays correct when an observer removes itself or another
// observer while a post is being delivered.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Value.h"

namespace eng {

using NotificationCallback = std::function<void(const Value& object)>;

class NotificationCenter {
 public:
  static NotificationCenter& getInstance();

  // `target` identifies the observer for removal; it is not retained.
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
  void compact();

  std::vector<Observer*> observers_;
  int postDepth_ = 0;
};

}  // namespace eng
