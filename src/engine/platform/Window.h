#pragma once
// The desktop window the game is drawn in, with its renderer.
//
// Opening it sets the view's frame size and attaches the renderer to the director. The
// default size is a 9:16 portrait window that fits the screen. The window can be resized
// and made full screen (F11); the picture keeps the aspect ratio it started with (the
// window's, or the shape the options choose for it), centred with bars of the surround
// colour, so the design fit chosen at start-up never crops more than it did then (the view's
// frame is the letterboxed area, not the whole window).

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/platform/InputBridge.h"
#include "engine/render/SdlRenderer.h"

namespace eng {

struct WindowOptions {
  int width = 0, height = 0;  // 0: the default portrait size for the screen
  bool vsync = true;
  bool resizable = true;
  // The picture's shape (width ÷ height) for a window first opened at `windowAspect`; the
  // window's own shape when unset. The picture keeps it through resizing and full screen.
  std::function<double(double windowAspect)> pictureAspect;
  // Around the picture, where the window is not of its shape.
  Color3B surroundColor{0, 0, 0};
};

// The largest rectangle of aspect `aspect` (width ÷ height) inside `outW` × `outH`,
// centred.
SDL_Rect letterboxRect(int outW, int outH, double aspect);
// The default window size: 9:16 and at most 90 % of the usable screen height and width.
SDL_Point defaultWindowSize(int screenW, int screenH);

class Window {
 public:
  // Opens the one window (a second call hands back the first). Null, with a log line,
  // when SDL cannot make a window or a renderer.
  static Window* open(const std::string& title, const WindowOptions& options = {});
  static Window* getCurrent();
  // Closes the window and detaches its renderer.
  static void close();
  ~Window();

  SDL_Window* getSdlWindow() const { return window_; }
  SdlRenderer& getRenderer() { return *renderer_; }
  InputBridge& getInput() { return input_; }
  std::string getTitle() const;

  // Handles window events (resize, F11) and input; true when the event was used.
  bool handleEvent(const SDL_Event& event);
  void toggleFullscreen();
  bool isFullscreen() const;
  // Re-reads the drawable size and lays the frame out in it.
  void updateLayout();
  const SDL_Rect& getFrameRect() const { return frameRect_; }
  void present();
  // Draws the running scene and writes it as a PNG.
  bool saveScreenshot(const std::string& path) { return renderer_->saveScreenshot(path); }

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  InputBridge input_;
  double aspect_ = 9.0 / 16.0;
  SDL_Rect frameRect_{0, 0, 0, 0};
};

}  // namespace eng
