#pragma once
// Delivers touches, keys and mouse-wheel turns to listeners in priority order. Listeners added or
// removed while an event is being delivered take effect once that delivery is over.

#include <map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"

namespace eng {

class Node;

class EventDispatcher {
 public:
  EventDispatcher() = default;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;
  ~EventDispatcher();

  // Asked in drawing order of `node`, topmost first.
  void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
  // Asked by priority (lower first); 0 is reserved for node listeners.
  void addEventListenerWithFixedPriority(EventListener* listener, int priority);
  void removeEventListener(EventListener* listener);
  void removeEventListenersForTarget(Node* node);
  void removeAllEventListeners();
  void pauseEventListenersForTarget(Node* node);
  void resumeEventListenersForTarget(Node* node);
  size_t listenerCount() const;

  // Touch events in design units. Ids tell fingers apart.
  void dispatchTouchBegan(int id, const Vec2& location);
  void dispatchTouchMoved(int id, const Vec2& location);
  void dispatchTouchEnded(int id, const Vec2& location);
  void dispatchTouchCancelled(int id, const Vec2& location);
  // Cancels every touch in progress (a scene change, the app going to the background).
  void cancelAllTouches();
  // A key with the modifier keys held with it, which the listeners read while it is sent.
  void dispatchKeyPressed(KeyCode key, KeyModifiers modifiers = {});
  void dispatchKeyReleased(KeyCode key, KeyModifiers modifiers = {});
  const KeyModifiers& getKeyModifiers() const { return keyModifiers_; }
  // A turn of the mouse wheel by `dy` notches (see EventListenerMouse).
  void dispatchMouseScroll(float dy);

  bool isDispatching() const { return depth_ > 0; }

 private:
  enum class Phase { Moved, Ended, Cancelled };
  std::vector<EventListener*> orderedListeners(EventListener::Kind kind);
  void dispatchClaimed(Touch* touch, Phase phase);
  void addListener(EventListener* listener);
  void flushPending();

  KeyModifiers keyModifiers_;
  RefVector<EventListener> listeners_;
  RefVector<EventListener> pendingAdds_;
  std::map<int, RefPtr<Touch>> touches_;
  uint64_t registrationOrder_ = 0;
  std::map<const EventListener*, uint64_t> order_;
  int depth_ = 0;
};

}  // namespace eng
