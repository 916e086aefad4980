#pragma once
// The application base: the game derives from it and the host calls run().
//
// run() starts SDL, calls applicationDidFinishLaunching() (where the game opens its window
// with eng::Window::open and runs its first scene), then runs until the window is closed or
// the director ends. The game steps in whole frames of the director's animation interval
// (a FrameClock says how many are due) and one picture is drawn after each pass. A minimised or
// hidden window sends the app to the background: applicationDidEnterBackground() is
// called, touches in progress are cancelled and no frames run until the window comes back
// (applicationWillEnterForeground()). On the way out applicationWillTerminate() is
// called once, before the scene, the window and SDL go.
//
// A host whose platform owns the frame loop (a browser calls back once per display frame)
// uses start(), runDisplayFrame() and finish() instead of run(); its frames are whole fixed
// steps of the animation interval, so the game logic runs as it does everywhere else.

#include <functional>

#include "engine/app/FrameClock.h"

namespace eng {

class Application {
 public:
  Application();
  virtual ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  // The application object alive now (the newest made), or null.
  static Application* getInstance();

  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() {}
  virtual void applicationWillEnterForeground() {}
  // The shutdown hook: the game saves what must survive here.
  virtual void applicationWillTerminate() {}

  // Runs the application; returns the process exit code (non-zero when start-up failed).
  int run();

  // run() in parts. start(): the start-up (false when it failed; everything is shut down
  // again). runDisplayFrame(): handles the pending events, then runs the whole steps that
  // `elapsed` seconds of wall time make due, drawing and presenting only the last (a frame
  // with no step due draws nothing); false once the game has ended or the frame limit is
  // reached. finish(): the shutdown, once, after the last frame.
  bool start();
  bool runDisplayFrame(double elapsed);
  void finish();
  // Ends run() after `frames` game frames (0: no limit), for smoke runs and screenshots.
  void setFrameLimit(unsigned long frames) { frameLimit_ = frames; }
  // Runs one frame per pass, back to back, without waiting for the clock (headless smoke
  // runs and benchmarks); the frames are one interval long either way.
  void setFixedTimeStep(bool on) { fixedTimeStep_ = on; }
  // Asks run() to return after the current frame.
  void quit() { quitRequested_ = true; }
  bool isInBackground() const { return background_; }
  // Called once a frame has been drawn and shown (the host times its first pictures here).
  void setAfterPresentHook(std::function<void()> hook) { afterPresent_ = std::move(hook); }

 private:
  void pumpEvents(bool wait);
  void enterBackground();
  void enterForeground();
  void shutdown();
  void present();

  std::function<void()> afterPresent_;
  unsigned long frameLimit_ = 0;
  unsigned long framesRun_ = 0;
  FrameClock displayClock_;
  bool fixedTimeStep_ = false;
  bool quitRequested_ = false;
  bool background_ = false;
};

}  // namespace eng
