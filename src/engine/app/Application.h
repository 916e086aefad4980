#pragma once
// The application base: the game derives from it and the host calls run().
//
// run() starts SDL, calls applicationDidFinishLaunching() (where the game opens its window
// with eng::Window::open and runs its first scene), then runs frames at the director's
// animation interval until the window is closed or the director ends. A minimised or
// hidden window sends the app to the background: applicationDidEnterBackground() is
// called, touches in progress are cancelled and no frames run until the window comes back
// (applicationWillEnterForeground()). On the way out applicationWillTerminate() is
// called once, before the scene, the window and SDL go.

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
  // Ends run() after `frames` frames (0: no limit), for smoke runs and screenshots.
  void setFrameLimit(unsigned long frames) { frameLimit_ = frames; }
  // Runs frames back to back, each one animation interval long, without waiting for the
  // clock: a run then depends only on its inputs (headless smoke runs and benchmarks).
  void setFixedTimeStep(bool on) { fixedTimeStep_ = on; }
  // Asks run() to return after the current frame.
  void quit() { quitRequested_ = true; }
  bool isInBackground() const { return background_; }

 private:
  void pumpEvents(bool wait);
  void enterBackground();
  void enterForeground();
  void shutdown();

  unsigned long frameLimit_ = 0;
  bool fixedTimeStep_ = false;
  bool quitRequested_ = false;
  bool background_ = false;
};

}  // namespace eng
