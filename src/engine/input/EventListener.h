#pragma once
// Listeners for touches, keys and the mouse wheel. A listener belongs either to a node (asked in
// the order nodes are drawn, top first, and only while the node is in the running scene) or to a
// fixed priority (lower asked first; negative before every node, positive after).

#include <functional>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/input/Touch.h"

namespace eng {

class Node;

class EventListener : public Ref {
 public:
  enum class Kind { TouchOneByOne, Keyboard, Mouse };

  Kind getKind() const { return kind_; }
  Node* getNode() const { return node_; }
  int getFixedPriority() const { return fixedPriority_; }
  bool isRegistered() const { return registered_; }
  void setEnabled(bool on) { enabled_ = on; }
  bool isEnabled() const { return enabled_; }
  bool isPaused() const { return paused_; }

 protected:
  explicit EventListener(Kind kind) : kind_(kind) {}

 private:
  friend class EventDispatcher;
  Kind kind_;
  Node* node_ = nullptr;  // not retained: the node removes its listeners when cleaned up
  int fixedPriority_ = 0;
  bool registered_ = false;
  bool enabled_ = true;
  bool paused_ = false;
};

class EventListenerTouchOneByOne : public EventListener {
 public:
  static EventListenerTouchOneByOne* create();

  // Answer true to claim the touch: only a claimer hears its moves and end.
  std::function<bool(Touch*)> onTouchBegan;
  std::function<void(Touch*)> onTouchMoved;
  std::function<void(Touch*)> onTouchEnded;
  std::function<void(Touch*)> onTouchCancelled;

  // A swallowing listener that claims a touch hides it from every listener after it.
  void setSwallowTouches(bool on) { swallow_ = on; }
  bool isSwallowTouches() const { return swallow_; }
  const std::vector<Touch*>& getClaimedTouches() const { return claimed_; }

 private:
  EventListenerTouchOneByOne() : EventListener(Kind::TouchOneByOne) {}
  bool init() { return true; }
  template <typename T, typename... A>
  friend T* createAutoreleased(A&&...);
  friend class EventDispatcher;

  bool swallow_ = false;
  std::vector<Touch*> claimed_;  // not retained; the dispatcher keeps live touches
};

class EventListenerKeyboard : public EventListener {
 public:
  static EventListenerKeyboard* create();

  std::function<void(KeyCode)> onKeyPressed;
  std::function<void(KeyCode)> onKeyReleased;

 private:
  EventListenerKeyboard() : EventListener(Kind::Keyboard) {}
  bool init() { return true; }
  template <typename T, typename... A>
  friend T* createAutoreleased(A&&...);
};

// The mouse wheel (desktop runs). Every mouse listener hears every turn, in listener order.
class EventListenerMouse : public EventListener {
 public:
  static EventListenerMouse* create();

  // `dy` in wheel notches (fractions from smooth wheels): positive when the wheel is turned
  // away from the player, as to scroll a page toward its top.
  std::function<void(float dy)> onScroll;

 private:
  EventListenerMouse() : EventListener(Kind::Mouse) {}
  bool init() { return true; }
  template <typename T, typename... A>
  friend T* createAutoreleased(A&&...);
};

}  // namespace eng
