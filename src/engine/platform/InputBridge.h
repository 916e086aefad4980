#pragma once
// Turns a desktop's SDL input into the game's touches, keys and wheel turns: the left mouse
// button as touch 0 (press, drag, release), real touch-screen fingers as touches of their
// own, Escape and the Android back key as KeyCode::Back, the vertical mouse wheel in notches
// (positive away from the player, whatever scroll direction the system is set to). Points
// are taken from window coordinates to the view's frame pixels, then to design units with
// View::frameToDesign, and dispatched through the director's event dispatcher.

#include <SDL.h>

#include <map>

#include "engine/input/Touch.h"
#include "engine/math/Vec2.h"

namespace eng {

// Where the view's frame sits in a window.
struct FrameMapping {
  Size window{1, 1};       // window coordinates, as SDL reports mouse positions
  Size output{1, 1};       // drawable pixels (larger on high-density screens)
  Rect frame{0, 0, 1, 1};  // the frame in drawable pixels, origin top left

  Vec2 windowToFrame(float x, float y) const {
    return {x * output.width / window.width - frame.origin.x,
            y * output.height / window.height - frame.origin.y};
  }
};

// The key a keyboard key stands for in the game (KeyCode::Unknown for the rest).
KeyCode keyCodeFor(SDL_Keycode key);
// The modifier keys of an SDL key event's modifier state.
KeyModifiers keyModifiersFor(Uint16 mod);

class InputBridge {
 public:
  void setMapping(const FrameMapping& m) { mapping_ = m; }
  const FrameMapping& getMapping() const { return mapping_; }
  // Dispatches `event` when it is input; true when it was.
  bool handleEvent(const SDL_Event& event);
  // Cancels every touch in progress (the window lost focus or went to the background).
  void cancelAll();

 private:
  Vec2 toDesign(float windowX, float windowY) const;
  int idForFinger(SDL_FingerID finger, bool allocate);

  FrameMapping mapping_;
  bool mouseDown_ = false;
  Vec2 lastMouse_;
  std::map<SDL_FingerID, int> fingers_;
  std::map<SDL_FingerID, Vec2> lastFinger_;
};

}  // namespace eng
