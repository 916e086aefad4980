#pragma once
// One finger (or the mouse) on the screen, in design units with the origin bottom left.

#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"

namespace eng {

class Touch : public Ref {
 public:
  static Touch* create(int id, const Vec2& location);

  int getId() const { return id_; }
  Vec2 getLocation() const { return location_; }
  Vec2 getPreviousLocation() const { return previous_; }
  Vec2 getStartLocation() const { return start_; }
  Vec2 getDelta() const { return location_ - previous_; }
  // Moves the touch to a new point, remembering the old one.
  void moveTo(const Vec2& location) {
    previous_ = location_;
    location_ = location;
  }

 private:
  Touch() = default;
  bool init(int id, const Vec2& location) {
    id_ = id;
    location_ = previous_ = start_ = location;
    return true;
  }
  template <typename T, typename... A>
  friend T* createAutoreleased(A&&...);

  int id_ = 0;
  Vec2 location_, previous_, start_;
};

enum class KeyCode {
  Unknown,
  Back,  // the phone's back key; Escape on a desktop
  Enter,
  Space,
  Left,
  Right,
  Up,
  Down,
  F11,
  Tab,
  A,  // the letter keys a desktop player aims with
  D,
  Z,  // the letters of a desktop editor's shortcuts (undo, redo, save, open)
  Y,
  S,
  O,
};

// The modifier keys held with a key (desktop keyboards).
struct KeyModifiers {
  bool shift = false;
  bool ctrl = false;  // Command on a Mac keyboard
  bool operator==(const KeyModifiers&) const = default;
};

}  // namespace eng
