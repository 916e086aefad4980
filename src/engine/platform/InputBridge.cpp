/*
 * Translates SDL events into touch, scroll and key calls on the director's event dispatcher.
 * Points go through toDesign(), so setMapping() must match the window's present layout. A press or
 * a finger landing opens a touch, whose last point is kept until release or cancelAll(). Moves and
 * releases that belong to no open touch are swallowed: handleEvent() returns true even for input
 * it drops.
 */
#include "engine/platform/InputBridge.h"

#include <set>

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace eng {
namespace {
EventDispatcher& events() {
  return Director::getInstance().getEventDispatcher();
}
constexpr int kMouseTouchId = 0;
}  // namespace

// A key not listed becomes Unknown, which handleEvent() drops, so a new shortcut needs its case
// here.
KeyCode keyCodeFor(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::Back;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Enter;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_LEFT:
      return KeyCode::Left;
    case SDLK_RIGHT:
      return KeyCode::Right;
    case SDLK_UP:
      return KeyCode::Up;
    case SDLK_DOWN:
      return KeyCode::Down;
    case SDLK_F11:
      return KeyCode::F11;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_a:
      return KeyCode::A;
    case SDLK_d:
      return KeyCode::D;
    case SDLK_z:
      return KeyCode::Z;
    case SDLK_y:
      return KeyCode::Y;
    case SDLK_s:
      return KeyCode::S;
    case SDLK_o:
      return KeyCode::O;
    default:
      return KeyCode::Unknown;
  }
}

KeyModifiers keyModifiersFor(Uint16 mod) {
#ifdef __APPLE__
  const Uint16 ctrl = KMOD_CTRL | KMOD_GUI;  // Command is the shortcut key there
#else
  const Uint16 ctrl = KMOD_CTRL;
#endif
  return {(mod & KMOD_SHIFT) != 0, (mod & ctrl) != 0};
}

Vec2 InputBridge::toDesign(float x, float y) const {
  // With a window 800 wide, an output of 1600 and a frame starting at 100, x 400 becomes 800 - 100
  // = 700 before frameToDesign().
  return Director::getInstance().getView().frameToDesign(mapping_.windowToFrame(x, y));
}

int InputBridge::idForFinger(SDL_FingerID finger, bool allocate) {
  auto it = fingers_.find(finger);
  if (it != fingers_.end()) return it->second;
  // Only a landing opens a touch. After cancelAll() a finger still on the glass gets -1 for its
  // moves until it lands again.
  if (!allocate) return -1;
  // The lowest id not held by another finger or the mouse, so the first finger is 0
  // as on a phone.
  std::set<int> used;
  for (auto& f : fingers_) used.insert(f.second);
  if (mouseDown_) used.insert(kMouseTouchId);
  // With 0 and 2 taken, the new finger gets 1.
  int id = 0;
  while (used.count(id)) ++id;
  fingers_[finger] = id;
  return id;
}

bool InputBridge::handleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // Touch screens also send made-up mouse events; their fingers are handled below.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      if (mouseDown_) return true;
      mouseDown_ = true;
      lastMouse_ = toDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      events().dispatchTouchBegan(kMouseTouchId, lastMouse_);
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return true;
      lastMouse_ = toDesign(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      events().dispatchTouchMoved(kMouseTouchId, lastMouse_);
      return true;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      // The press was never seen or was already cancelled, so there is no touch to end.
      if (!mouseDown_) return true;
      mouseDown_ = false;
      lastMouse_ = toDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      events().dispatchTouchEnded(kMouseTouchId, lastMouse_);
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives finger points as fractions of the window: 0.5 of 800 is 400, the unit toDesign()
      // takes.
      Vec2 p = toDesign(e.tfinger.x * mapping_.window.width, e.tfinger.y * mapping_.window.height);
      int id = idForFinger(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) return true;
      lastFinger_[e.tfinger.fingerId] = p;
      if (e.type == SDL_FINGERDOWN) {
        events().dispatchTouchBegan(id, p);
      } else if (e.type == SDL_FINGERMOTION) {
        events().dispatchTouchMoved(id, p);
      } else {
        events().dispatchTouchEnded(id, p);
        // Forgotten only after the dispatch; the id is then free for the next finger.
        fingers_.erase(e.tfinger.fingerId);
        lastFinger_.erase(e.tfinger.fingerId);
      }
      return true;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
      float dy = e.wheel.preciseY;
      // SDL reports the values with the opposite sign under flipped scrolling; this turns them
      // back.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
      if (dy != 0) events().dispatchMouseScroll(dy);  // sideways turns are not used
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      KeyCode k = keyCodeFor(e.key.keysym.sym);
      // A held key gives one press, not one for each auto-repeat.
      if (k == KeyCode::Unknown || e.key.repeat) return true;
      const KeyModifiers mods = keyModifiersFor(e.key.keysym.mod);
      if (e.type == SDL_KEYDOWN)
        events().dispatchKeyPressed(k, mods);
      else
        events().dispatchKeyReleased(k, mods);
      return true;
    }
    default:
      return false;
  }
}

void InputBridge::cancelAll() {
  // No event carries a point here, so each touch is cancelled where it was last seen.
  if (mouseDown_) events().dispatchTouchCancelled(kMouseTouchId, lastMouse_);
  mouseDown_ = false;
  // Each finger here has a last point, as handleEvent() stores one right after getting the id.
  for (auto& [finger, id] : fingers_) events().dispatchTouchCancelled(id, lastFinger_[finger]);
  fingers_.clear();
  lastFinger_.clear();
}

}  // namespace eng
